/*
 * Three relays share one function and differ in what calls it and in whether a running dialogue
 * holds them back. The function sends the message first and then stores the relay's object in
 * DialogueNode's static owner.
 */
#include "interaction/relays/MessageRelay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "interaction/dialogue/DialogueNode.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/GameTags.h"

namespace interaction {

void RelayDialogue(const engine::Ref<engine::Component>& target, engine::GameObject& owner, bool guarded) {
  if (!target || (guarded && DialogueNode::dialogueActive)) return;
  target->SendMessage(DialogueNode::kBeginDialogue, {}, engine::SendMessageOptions::RequireReceiver);
  // Written after the send, so this object replaces an owner recorded earlier.
  DialogueNode::dialogueOwner = &owner;
}

bool IsPlayer(const engine::Collider* other) {
  return other != nullptr && other->gameObject()->CompareTag(progress::GameTags::kPlayer);
}

void MessageRelay::Relay() { RelayDialogue(target, *gameObject(), true); }

void MessageRelayOnStart::Relay() { RelayDialogue(target, *gameObject(), false); }

void MessageRelayOnTrigger::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other)) RelayDialogue(target, *gameObject(), true);
}

// Repeats the enter attempt, so a player who came in during a dialogue still sets this one off
// once `dialogueActive` is false.
void MessageRelayOnTrigger::OnTriggerStay(engine::Collider* other) { OnTriggerEnter(other); }

LANTERN_REGISTER(MessageRelay) {
  LANTERN_FIELD(target);
  LANTERN_CALLABLE(Relay);
  LANTERN_CALLABLE_ALIAS(Relay, InteractionVocabulary::kUse);
}

LANTERN_REGISTER(MessageRelayOnStart) {
  LANTERN_FIELD(target);
  LANTERN_CALLABLE(Relay);
}

LANTERN_REGISTER(MessageRelayOnTrigger) { LANTERN_FIELD(target); }

}  // namespace interaction
