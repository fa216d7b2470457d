#pragma once
// Small switches that the use message reaches: ActiveStateSetter sets its own object's active
// state; MessageSender sends a named message to a receiver, which need not answer it.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace interaction {

class ActiveStateSetter : public engine::Behaviour {
  LANTERN_OBJECT(ActiveStateSetter, engine::Behaviour)

  bool active = false;

  void Apply();
};

class MessageSender : public engine::Behaviour {
  LANTERN_OBJECT(MessageSender, engine::Behaviour)

  engine::Ref<engine::GameObject> receiver;
  std::string messageName;

  void Send();
};

}  // namespace interaction
