#pragma once
// Sets the turning direction of a turnable prop while the player enters or stays in its trigger:
// mode 0 turns it with the view, mode 1 against it; any other mode does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "interaction/doors/ScriptedEventC.h"

namespace interaction {

class TagTriggerRelay : public engine::Behaviour {
  LANTERN_OBJECT(TagTriggerRelay, engine::Behaviour)

  int mode = 0;
  engine::Ref<ScriptedEventC> target;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override { OnTriggerEnter(other); }
};

}  // namespace interaction
