#pragma once
// A passage that takes the player elsewhere (tag D). Used, it asks its question on a panel; the
// player confirms or cancels with two keys or the panel's two buttons (InteractKeyRelay).
// Confirming, or walking into its trigger when it is set to pass on contact, fades the screen out
// with the scene's ScreenFader and, once the screen is fully covered, loads a scene or moves the
// player and fades back in. It also answers an inspect request. The interaction raycaster reads
// `usable`.
//
// The fader object (kFaderObject, carrying a ScreenFader) and the panel are parts of the scene
// that the passage does not test for, also when it is entered by its trigger.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "interaction/LanguageTexts.h"
#include "interaction/examine/ExamineScheme.h"
#include "progress/levels/ScreenFader.h"

#include <string>
#include <vector>

namespace interaction {

class ScriptedSequenceA : public engine::Behaviour {
  LANTERN_OBJECT(ScriptedSequenceA, engine::Behaviour)

  static constexpr const char* kFaderObject = "FaderCamera";
  static constexpr const char* kArrivalRoutine = "ArrivalRoutine";
  static constexpr const char* kLoadSceneLabel = "Load a scene";
  static constexpr const char* kMovePlayerLabel = "Move the player";
  static constexpr const char* kPanelEntryLabel = "Through the question panel";
  static constexpr const char* kTriggerEntryLabel = "On touching the trigger";
  static constexpr int kLoadScene = 0;
  static constexpr int kMovePlayer = 1;
  static constexpr int kTriggerEntry = 1;
  // Seconds between the start of the fade-in and play coming back.
  static constexpr float kArrivalTime = 1.0f;

  // The passage whose question panel is open; none while no panel is open.
  static inline engine::Ref<engine::GameObject> currentSequence;

  ExamineScheme inspect;
  // Editor labels; not read at run time.
  std::vector<std::string> destinationLabels{kLoadSceneLabel, kMovePlayerLabel};
  // kLoadScene: sceneName; kMovePlayer: arrivalPosition.
  int destination = kLoadScene;
  std::vector<std::string> entryLabels{kPanelEntryLabel, kTriggerEntryLabel};
  // kTriggerEntry: the player passes on touching the trigger; any other value: only through
  // the panel.
  int entryMode = 0;
  // The player object's local position on arrival.
  engine::Vector3 arrivalPosition;
  // With its confirm and cancel controls.
  engine::Ref<engine::GameObject> questionPanel;
  std::string sceneName;
  // Shown on the message line while the panel is open.
  LanguageTexts panelTexts;
  // Set by the scene only; the component itself never reads it.
  bool usable = false;
  // False: the panel's question never touches the message line.
  bool usePromptLabel = true;
  // Found at start unless the scene set one.
  engine::Ref<progress::ScreenFader> fader;
  // A pass was confirmed and the fade-out is awaited.
  bool waitingForFade = false;

  void Start() override;
  // The arrival, in the first frame in which the fader covers the screen exactly.
  void Update() override;
  // The player keeps control during a fade entered by the trigger.
  void OnTriggerEnter(engine::Collider* other) override;

  // The use message reaches it.
  void OpenPanel();
  void Confirm();
  void Cancel();
  engine::Coroutine ArrivalRoutine();

  // The passage's action message reaches it.
  void Inspect() { inspect.Inspect(*this); }
  engine::Coroutine InspectRoutineA() { return inspect.RoutineA(); }
  engine::Coroutine InspectRoutineB() { return inspect.RoutineB(); }

 private:
  void ClosePanel();
  void ClearQuestion() const;
};

}  // namespace interaction
