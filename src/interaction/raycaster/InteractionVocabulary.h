#pragma once
// The words by which level objects meet the player: the tags the interaction raycaster looks for,
// the messages it sends to the object aimed at, and the pointer and touch messages that reach the
// objects of close-up views. The raycaster's own table says which tag takes which key and sends
// which message.
//
// A receiving component names its entries after what they do (`Enter`, `Take`, `Press` …) and
// registers each entry a second time under every message that is to reach it
// (LANTERN_CALLABLE_ALIAS, or RegisterPressAndRelease for a view control), as the table below
// lists. Three rules fill it:
//   - the use message `Use` reaches the entry that uses the object: a puzzle's `Enter`, a pickup's
//     `Take`, a door's `Interact`;
//   - the tag's own action message reaches the `Inspect` of an object that can be inspected
//     (`ActionA` item objects, `ActionD` passages, `ActionH` doors, `ActionE` inspect-only objects);
//   - tag F objects take their own message `ActionF` from the key, but the only on-screen button
//     of tag F sends `Use`: every entry that answers `ActionF` also answers `Use`, or a touch
//     player could never use the object.
// Keys and buttons of close-up views press on `OnMouseDown` and the touch input's `TouchBegan`,
// and release on `OnMouseUp` and `TouchEnded`.

#include "engine/input/PointerMessages.h"
#include "engine/reflection/Type.h"

namespace interaction {

struct InteractionVocabulary {
  static constexpr const char* kTagA = "InteractTagA";
  static constexpr const char* kTagB = "InteractTagB";
  static constexpr const char* kTagC = "InteractTagC";
  static constexpr const char* kTagD = "InteractTagD";
  static constexpr const char* kTagE = "InteractTagE";
  static constexpr const char* kTagF = "InteractTagF";
  static constexpr const char* kTagG = "InteractTagG";
  static constexpr const char* kTagH = "InteractTagH";

  static constexpr const char* kUse = "Use";
  static constexpr const char* kActionA = "ActionA";
  static constexpr const char* kActionC = "ActionC";
  static constexpr const char* kActionD = "ActionD";
  static constexpr const char* kActionE = "ActionE";
  static constexpr const char* kActionF = "ActionF";
  static constexpr const char* kActionH = "ActionH";

  // Sent by the touch input to the object under a finger.
  static constexpr const char* kTouchBegan = "TouchBegan";
  static constexpr const char* kTouchEnded = "TouchEnded";
  static constexpr const char* kMouseDown = engine::PointerMessages::kDown;
  static constexpr const char* kMouseUp = engine::PointerMessages::kUp;
};

// In a registration block: a view control's press and release entries, registered under their own
// names elsewhere, answer the pointer and touch messages too.
template <auto Press, auto Release, typename C>
void RegisterPressAndRelease(engine::TypeBuilder<C>& t) {
  t.template Method<Press>(InteractionVocabulary::kMouseDown);
  t.template Method<Press>(InteractionVocabulary::kTouchBegan);
  t.template Method<Release>(InteractionVocabulary::kMouseUp);
  t.template Method<Release>(InteractionVocabulary::kTouchEnded);
}

// One entry reached by a message other than its own name.
struct MessageRoute {
  const char* receiver;  // the registered class that declares the entry
  const char* entry;
  const char* message;
};

// Every entry registered under a message; a subclass answers as its base does.
inline constexpr MessageRoute kMessageRoutes[] = {
    {"FlashlightBatteryPickup", "Take", InteractionVocabulary::kUse},
    {"CollectiblePickup", "Take", InteractionVocabulary::kUse},
    // The keypad, the wheel lock and the material puzzle.
    {"PuzzleView", "Enter", InteractionVocabulary::kUse},
    {"KeypadButton", "Press", InteractionVocabulary::kMouseDown},
    {"KeypadButton", "Press", InteractionVocabulary::kTouchBegan},
    {"KeypadButton", "Release", InteractionVocabulary::kMouseUp},
    {"KeypadButton", "Release", InteractionVocabulary::kTouchEnded},
    // Both puzzle leave buttons.
    {"PuzzleLeaveButton", "Press", InteractionVocabulary::kMouseDown},
    {"PuzzleLeaveButton", "Press", InteractionVocabulary::kTouchBegan},
    {"PuzzleLeaveButton", "Release", InteractionVocabulary::kMouseUp},
    {"PuzzleLeaveButton", "Release", InteractionVocabulary::kTouchEnded},
    {"SpriteMaterialButton", "Press", InteractionVocabulary::kMouseDown},
    {"SpriteMaterialButton", "Press", InteractionVocabulary::kTouchBegan},
    {"SpriteMaterialButton", "Release", InteractionVocabulary::kMouseUp},
    {"SpriteMaterialButton", "Release", InteractionVocabulary::kTouchEnded},
    // Item objects, passages, doors and door sequences are used; each tag's action inspects.
    {"ItemUsePuzzle", "Take", InteractionVocabulary::kUse},
    {"ItemUsePuzzle", "Inspect", InteractionVocabulary::kActionA},
    {"ScriptedSequenceA", "OpenPanel", InteractionVocabulary::kUse},
    {"ScriptedSequenceA", "Inspect", InteractionVocabulary::kActionD},
    {"ScriptedEventB", "Interact", InteractionVocabulary::kUse},
    {"ScriptedEventB", "Inspect", InteractionVocabulary::kActionH},
    {"AnimatedDoorSequence", "PlaySequence", InteractionVocabulary::kUse},
    // The item checks TimedSequenceD, E and F, the name display and the inspect-only object.
    {"ItemCheck", "CheckItem", InteractionVocabulary::kUse},
    {"TimedSequenceG", "ShowName", InteractionVocabulary::kUse},
    {"TimedSequenceH", "Inspect", InteractionVocabulary::kActionE},
    // The question panel's confirm and cancel controls.
    {"InteractKeyRelay", "Activate", InteractionVocabulary::kMouseDown},
    {"InteractKeyRelay", "Activate", InteractionVocabulary::kTouchBegan},
    // Used objects start a dialogue, open a close-up view or an info panel; a pointer-facing
    // object turns while it is dragged.
    {"MessageRelay", "Relay", InteractionVocabulary::kUse},
    {"ColliderActivator", "Enter", InteractionVocabulary::kUse},
    {"InfoTextPanel", "Open", InteractionVocabulary::kUse},
    {"CursorFacingRotator", "Turn", engine::PointerMessages::kDrag},
};

}  // namespace interaction
