#pragma once
// The relays that start a dialogue: each sends `BeginDialogue` (a receiver is required) to the
// object of its target, a component on the dialogue's object, and records its own object as the
// dialogue's owner, so a relay sits on the dialogue's object. The use message reaches
// MessageRelay's Relay; MessageRelayOnStart relays when it starts, even over a running dialogue;
// MessageRelayOnTrigger relays while the player enters or stays in its trigger. Without a target
// nothing happens.

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace interaction {

// The relays' one body. `guarded`: nothing happens while a dialogue runs.
void RelayDialogue(const engine::Ref<engine::Component>& target, engine::GameObject& owner, bool guarded);
bool IsPlayer(const engine::Collider* other);

class MessageRelay : public engine::Behaviour {
  LANTERN_OBJECT(MessageRelay, engine::Behaviour)

  engine::Ref<engine::Component> target;

  void Relay();
};

class MessageRelayOnStart : public engine::Behaviour {
  LANTERN_OBJECT(MessageRelayOnStart, engine::Behaviour)

  engine::Ref<engine::Component> target;

  void Start() override { Relay(); }
  void Relay();
};

class MessageRelayOnTrigger : public engine::Behaviour {
  LANTERN_OBJECT(MessageRelayOnTrigger, engine::Behaviour)

  engine::Ref<engine::Component> target;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
};

}  // namespace interaction
