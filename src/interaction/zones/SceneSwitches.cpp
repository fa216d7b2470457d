/*
 * Registers each action both under its own name and under the shared use name, so that callers can
 * reach it by either.
 */
#include "interaction/zones/SceneSwitches.h"

#include "interaction/raycaster/InteractionVocabulary.h"

namespace interaction {

void ActiveStateSetter::Apply() { gameObject()->SetActive(active); }

void MessageSender::Send() {
  // With no receiver set, sending does nothing.
  if (receiver) receiver->SendMessage(messageName, engine::SendMessageOptions::DontRequireReceiver);
}

LANTERN_REGISTER(ActiveStateSetter) {
  LANTERN_FIELD(active);
  LANTERN_CALLABLE(Apply);
  LANTERN_CALLABLE_ALIAS(Apply, InteractionVocabulary::kUse);
}

LANTERN_REGISTER(MessageSender) {
  LANTERN_FIELD(receiver);
  LANTERN_FIELD(messageName);
  LANTERN_CALLABLE(Send);
  LANTERN_CALLABLE_ALIAS(Send, InteractionVocabulary::kUse);
}

}  // namespace interaction
