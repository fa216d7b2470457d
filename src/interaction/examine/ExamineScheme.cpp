/*
 * Runs an inspection: Inspect picks a routine by mode and starts it by name on the owner, whose
 * methods of those names forward back to the record. Both routines put the description on the
 * shared prompt line and clear it after the message time; the close-up also switches objects and
 * the global play flag around it.
 */
#include "interaction/examine/ExamineScheme.h"

#include "engine/physics/Collider.h"
#include "interaction/PromptLabel.h"
#include "interaction/Required.h"
#include "progress/saved/KeyBindingsController.h"

namespace interaction {

using progress::KeyBindingsController;

void ExamineScheme::Inspect(engine::Behaviour& owner) const {
  if (inspectMode == kTextOnly)
    owner.StartCoroutine(kRoutineA);
  else if (inspectMode == kCloseUp)
    owner.StartCoroutine(kRoutineB);
}

// Leaves the play flag and the objects alone, so the player can move on while the text shows.
engine::Coroutine ExamineScheme::RoutineA() const {
  PromptLabel::Show(inspectTexts);
  co_await engine::WaitForSeconds(messageTime);
  PromptLabel::Clear();
}

// The cursor stays as it is: the close-up is looked at, not clicked.
engine::Coroutine ExamineScheme::RoutineB(bool switchCollider) const {
  inspectPlayerObject->SetActive(false);
  inspectView->SetActive(true);
  // Owners whose record has no collider object pass false, so the empty field isn't dereferenced.
  if (switchCollider) Required(inspectColliderObject->GetComponent<engine::Collider>()).SetEnabled(false);
  KeyBindingsController::gameplayActive = false;
  co_await engine::WaitForSeconds(kSettleTime);
  PromptLabel::Show(inspectTexts);
  co_await engine::WaitForSeconds(messageTime);
  PromptLabel::Clear();
  co_await engine::WaitForSeconds(kLingerTime);
  // Reached 1.7 s after the start with the default message time (0.1 + 1.3 + 0.3). No wait
  // separates the restoring steps, so they all happen in the same frame.
  inspectPlayerObject->SetActive(true);
  KeyBindingsController::gameplayActive = true;
  if (switchCollider) Required(inspectColliderObject->GetComponent<engine::Collider>()).SetEnabled(true);
  inspectView->SetActive(false);
}

LANTERN_RECORD(ExamineScheme) {
  LANTERN_RECORD_FIELD(inspectModeLabels);
  LANTERN_RECORD_FIELD(inspectMode);
  LANTERN_RECORD_FIELD(inspectPlayerObject);
  LANTERN_RECORD_FIELD(inspectView);
  LANTERN_RECORD_FIELD(inspectColliderObject);
  LANTERN_RECORD_FIELD(inspectTexts);
  LANTERN_RECORD_FIELD(messageTime);
}

}  // namespace interaction
