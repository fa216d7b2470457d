/*
 * Turns a key release, a mouse press or a touch into a Confirm or Cancel on the open passage;
 * Update watches the key, pointer messages go straight to Activate, and both routes end there.
 */
#include "interaction/doors/InteractKeyRelay.h"

#include "engine/input/Input.h"
#include "interaction/Required.h"
#include "interaction/doors/ScriptedSequenceA.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/KeyBindingsController.h"

namespace interaction {

using progress::KeyBindingsController;

namespace {

// The key is looked up on each call, so a changed binding works at once.
bool Released(int slot) { return engine::Input::GetKeyUp(KeyBindingsController::keys[static_cast<size_t>(slot)]); }

}  // namespace

void InteractKeyRelay::Update() {
  if (!ScriptedSequenceA::currentSequence) return;
  if ((relayMode == kConfirm && Released(KeyBindingsController::kSequenceEnterSlot)) ||
      (relayMode == kCancel && Released(KeyBindingsController::kSequenceLeaveSlot)))
    Activate();
}

void InteractKeyRelay::Activate() {
  // Tested here again because pointer messages arrive without passing through Update.
  if (!ScriptedSequenceA::currentSequence) return;
  auto& passage = Required(ScriptedSequenceA::currentSequence->GetComponent<ScriptedSequenceA>());
  if (relayMode == kConfirm)
    passage.Confirm();
  else if (relayMode == kCancel)
    passage.Cancel();
}

LANTERN_REGISTER(InteractKeyRelay) {
  LANTERN_FIELD(relayMode);
  LANTERN_CALLABLE(Activate);
  // Both pointer messages are bound to the same method, so mouse and touch behave alike.
  t.Method<&InteractKeyRelay::Activate>(InteractionVocabulary::kMouseDown);
  t.Method<&InteractKeyRelay::Activate>(InteractionVocabulary::kTouchBegan);
}

}  // namespace interaction
