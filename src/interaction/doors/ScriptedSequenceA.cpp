/*
 * Takes the player through a passage in stages linked by waitingForFade. OpenPanel suspends play
 * and records this object in the shared currentSequence; Confirm, called for the panel or straight
 * from OnTriggerEnter, raises the flag and starts the fade-out. Update polls the fader and then
 * either loads the scene or moves the player and starts ArrivalRoutine, which lowers the flag and
 * gives play back. Cancel undoes OpenPanel and starts no fade.
 */
#include "interaction/doors/ScriptedSequenceA.h"

#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "interaction/PromptLabel.h"
#include "interaction/Required.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/KeyBindingsController.h"

namespace interaction {

using progress::KeyBindingsController;

void ScriptedSequenceA::Start() {
  if (engine::GameObject* holder = engine::GameObject::Find(kFaderObject)) {
    // A fader set in the scene is kept; the lookup only fills an empty field.
    if (auto* found = holder->GetComponent<progress::ScreenFader>(); found != nullptr && !fader) fader = found;
  }
  waitingForFade = false;
  if (questionPanel) questionPanel->SetActive(false);
}

void ScriptedSequenceA::Update() {
  // The flag is tested first, so the fader is not touched while no pass is pending.
  if (!waitingForFade || fader->alpha != 1.0f) return;
  if (destination == kLoadScene) {
    engine::SceneManager::LoadScene(sceneName);
  } else if (destination == kMovePlayer) {
    Required(engine::GameObject::FindWithTag(progress::GameTags::kPlayer)).transform()->SetLocalPosition(arrivalPosition);
    StartCoroutine(kArrivalRoutine);
  }
}

void ScriptedSequenceA::OnTriggerEnter(engine::Collider* other) {
  if (other->gameObject()->CompareTag(progress::GameTags::kPlayer) && entryMode == kTriggerEntry) Confirm();
}

void ScriptedSequenceA::OpenPanel() {
  questionPanel->SetActive(true);
  KeyBindingsController::cursorLocked = false;
  KeyBindingsController::gameplayActive = false;
  currentSequence = gameObject();
  if (usePromptLabel) PromptLabel::Show(panelTexts);
}

// gameplayActive is left as it was: off after OpenPanel, so play stays suspended under the fade,
// and unchanged when the trigger came here without a panel.
void ScriptedSequenceA::Confirm() {
  questionPanel->SetActive(false);
  KeyBindingsController::cursorLocked = true;
  ClearQuestion();
  waitingForFade = true;
  currentSequence = nullptr;
  fader->FadeOut();
}

void ScriptedSequenceA::Cancel() {
  questionPanel->SetActive(false);
  KeyBindingsController::cursorLocked = true;
  KeyBindingsController::gameplayActive = true;
  waitingForFade = false;
  currentSequence = nullptr;
  ClearQuestion();
}

void ScriptedSequenceA::ClearQuestion() const {
  if (usePromptLabel) PromptLabel::Clear();
}

engine::Coroutine ScriptedSequenceA::ArrivalRoutine() {
  // Lowered before the fade-in starts: while alpha is still 1, a raised flag would make Update
  // move the player and start this routine again.
  waitingForFade = false;
  fader->FadeIn();
  co_await engine::WaitForSeconds(kArrivalTime);
  KeyBindingsController::gameplayActive = true;
}

LANTERN_REGISTER(ScriptedSequenceA) {
  LANTERN_FIELD(inspect);
  LANTERN_FIELD(destinationLabels);
  LANTERN_FIELD(destination);
  LANTERN_FIELD(entryLabels);
  LANTERN_FIELD(entryMode);
  LANTERN_FIELD(arrivalPosition);
  LANTERN_FIELD(questionPanel);
  LANTERN_FIELD(sceneName);
  LANTERN_FIELD(panelTexts);
  LANTERN_FIELD(usable);
  LANTERN_FIELD(usePromptLabel);
  LANTERN_FIELD(fader);
  LANTERN_FIELD(waitingForFade);
  LANTERN_STATIC_FIELD(currentSequence);
  LANTERN_CALLABLE(OpenPanel);
  LANTERN_CALLABLE_ALIAS(OpenPanel, InteractionVocabulary::kUse);
  LANTERN_CALLABLE(Confirm);
  LANTERN_CALLABLE(Cancel);
  LANTERN_CALLABLE(ArrivalRoutine);
  RegisterInspectEntries(t, InteractionVocabulary::kActionD);
}

LANTERN_STATIC_RESET(ScriptedSequenceA) { ScriptedSequenceA::currentSequence = nullptr; }

}  // namespace interaction
