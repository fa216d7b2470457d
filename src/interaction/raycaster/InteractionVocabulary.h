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
//     `Take`, a door's `Interact`, a scene event script's `Play`;
//   - the tag's own action message reaches the `Inspect` of an object that can be inspected
//     (`ActionA` item objects, `ActionD` passages, `ActionH` doors, `ActionE` inspect-only objects);
//   - tag F objects take their own message `ActionF` from the key, but the only on-screen button
//     of tag F sends `Use`: every entry that answers `ActionF` also answers `Use`, or a touch
//     player could never use the object.
// Keys and buttons of close-up views press on `OnMouseDown` and the touch input's `TouchBegan`,
// and release on `OnMouseUp` and `TouchEnded`.

#include "engine/input/PointerMessages.h"
#include "engine/input/UseMessages.h"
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

  // The use and action messages, which lower layers answer too (engine/input/UseMessages.h).
  static constexpr const char* kUse = engine::UseMessages::kUse;
  static constexpr const char* kActionA = engine::UseMessages::kActionA;
  static constexpr const char* kActionC = engine::UseMessages::kActionC;
  static constexpr const char* kActionD = engine::UseMessages::kActionD;
  static constexpr const char* kActionE = engine::UseMessages::kActionE;
  static constexpr const char* kActionF = engine::UseMessages::kActionF;
  static constexpr const char* kActionH = engine::UseMessages::kActionH;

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
    {"ChargeListManager", "Activate", InteractionVocabulary::kUse},
    {"ChargeListManager", "Deactivate", InteractionVocabulary::kActionA},
    {"PlayerControlFreezer", "Freeze", InteractionVocabulary::kUse},
    {"PlayerControlFreezer", "Unfreeze", InteractionVocabulary::kActionA},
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
    // Every scene event script's first entry, Play, is its use.
    {"DualAnimationTimeline", "Play", InteractionVocabulary::kUse},
    {"ActivateAfterDelay", "Play", InteractionVocabulary::kUse},
    {"HideAnimateReaction", "Play", InteractionVocabulary::kUse},
    {"AlternatingClipLoop", "Play", InteractionVocabulary::kUse},
    {"TwoStageClipSequence", "Play", InteractionVocabulary::kUse},
    {"ClipSoundLoop", "Play", InteractionVocabulary::kUse},
    {"ClipSoundSequence", "Play", InteractionVocabulary::kUse},
    {"AnimatorCutscene", "Play", InteractionVocabulary::kUse},
    {"EffectBlackoutSequence", "Play", InteractionVocabulary::kUse},
    {"EffectBlackoutEnding", "Play", InteractionVocabulary::kUse},
    {"CutawaySequence", "Play", InteractionVocabulary::kUse},
    {"FadeStateSwitch", "Play", InteractionVocabulary::kUse},
    {"SwitchAndRevealSequence", "Play", InteractionVocabulary::kUse},
    {"ChainedSwapSequence", "Play", InteractionVocabulary::kUse},
    {"SoundRevealSequence", "Play", InteractionVocabulary::kUse},
    {"FadeCameraSwitch", "Play", InteractionVocabulary::kUse},
    {"SoundCutscene", "Play", InteractionVocabulary::kUse},
    {"CutsceneToBlack", "Play", InteractionVocabulary::kUse},
    {"CutawayTwoCameras", "Play", InteractionVocabulary::kUse},
    {"FadeAnimationScene", "Play", InteractionVocabulary::kUse},
    {"FadeRevealQuick", "Play", InteractionVocabulary::kUse},
    {"SoundFadeSwap", "Play", InteractionVocabulary::kUse},
    {"LateFadeSwap", "Play", InteractionVocabulary::kUse},
    {"FadeOutReveal", "Play", InteractionVocabulary::kUse},
    {"FadeOutSwap", "Play", InteractionVocabulary::kUse},
    {"AnimationClipPlayer", "Play", InteractionVocabulary::kUse},
    {"AnimationClipPlayerTriple", "Play", InteractionVocabulary::kUse},
    {"SoundShowHide", "Play", InteractionVocabulary::kUse},
    {"OneOfFourSelector", "Play", InteractionVocabulary::kUse},
    {"OneOfThreeSelector", "Play", InteractionVocabulary::kUse},
    {"StagedUse", "Play", InteractionVocabulary::kUse},
    {"StageAdvance", "Play", InteractionVocabulary::kUse},
    {"SoundGroupSwitch", "Play", InteractionVocabulary::kUse},
    {"FiveObjectSwitch", "Play", InteractionVocabulary::kUse},
    {"ThreeObjectSwitch", "Play", InteractionVocabulary::kUse},
    {"RevealAndDestroy", "Play", InteractionVocabulary::kUse},
    {"FourActionProp", "Play", InteractionVocabulary::kUse},
    {"AnimatedBehaviourStart", "Play", InteractionVocabulary::kUse},
    {"SpawnThenHide", "Play", InteractionVocabulary::kUse},
    {"TimedSlides", "Play", InteractionVocabulary::kUse},
    {"StaggeredRevealShort", "Play", InteractionVocabulary::kUse},
    {"StaggeredRevealLong", "Play", InteractionVocabulary::kUse},
    {"DelayedTripleReveal", "Play", InteractionVocabulary::kUse},
    {"TimedShow", "Play", InteractionVocabulary::kUse},
    {"TimedShowHide", "Play", InteractionVocabulary::kUse},
    {"SoundSwapReveal", "Play", InteractionVocabulary::kUse},
    {"CaptionSequence", "Play", InteractionVocabulary::kUse},
    {"CaptionSequenceShort", "Play", InteractionVocabulary::kUse},
    {"SwitchAndFinish", "Play", InteractionVocabulary::kUse},
    {"DelayedBehaviourEnable", "Play", InteractionVocabulary::kUse},
    {"WaitThenShow", "Play", InteractionVocabulary::kUse},
    {"TemporaryReveal", "Play", InteractionVocabulary::kUse},
    {"SelfDestroy", "Play", InteractionVocabulary::kUse},
    {"SelfDestroyDelayed", "Play", InteractionVocabulary::kUse},
    {"AnimationPlayToggle", "Play", InteractionVocabulary::kUse},
    {"RecursiveActiveToggle", "Play", InteractionVocabulary::kUse},
    {"SoundObjectSwitch", "Play", InteractionVocabulary::kUse},
    {"SoundObjectSwap", "Play", InteractionVocabulary::kUse},
    {"SoundObjectReveal", "Play", InteractionVocabulary::kUse},
    {"SoundObjectHide", "Play", InteractionVocabulary::kUse},
    {"SoundAnimationPlayer", "Play", InteractionVocabulary::kUse},
    {"SoundAnimationPair", "Play", InteractionVocabulary::kUse},
    {"ObjectStateSwitch", "Play", InteractionVocabulary::kUse},
    {"ObjectSwitchPair", "Play", InteractionVocabulary::kUse},
    {"CameraPairDisabler", "Play", InteractionVocabulary::kUse},
    {"AnimatedToggle", "Play", InteractionVocabulary::kUse},
    {"AnimatedToggleLatch", "Play", InteractionVocabulary::kUse},
    {"AnimatedToggleRelock", "Play", InteractionVocabulary::kUse},
    {"AnimatedToggleSwap", "Play", InteractionVocabulary::kUse},
    // Scene switches that a used object sets off.
    {"ActiveStateSetter", "Apply", InteractionVocabulary::kUse},
    {"MessageSender", "Send", InteractionVocabulary::kUse},
    // Test scripts that answer the pointer directly.
    {"TextureSwapOnTouch", "PointerEnter", engine::PointerMessages::kEnter},
    {"TextureSwapOnTouch", "PointerExit", engine::PointerMessages::kExit},
    {"TextureSwapOnTouch", "Press", InteractionVocabulary::kMouseDown},
    {"TexturePressSwap", "Press", InteractionVocabulary::kMouseDown},
    {"TexturePressSwap", "Release", InteractionVocabulary::kMouseUp},
};

}  // namespace interaction
