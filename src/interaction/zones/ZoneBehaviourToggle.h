#pragma once
// Switches the effect behaviour on `behaviourObject` and shows `zoneObject` while the player is
// inside the zone.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace interaction {

class ZoneBehaviourToggle : public engine::Behaviour {
  LANTERN_OBJECT(ZoneBehaviourToggle, engine::Behaviour)

  engine::Ref<engine::GameObject> behaviourObject;
  engine::Ref<engine::GameObject> zoneObject;

  bool inside = false;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Switch(engine::Collider* other, bool in);
};

}  // namespace interaction
