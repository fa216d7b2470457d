#pragma once
// Turns its trigger into a kill volume: whatever hurtable object enters loses all of its health at
// once, except objects on the two exempt layers and objects respawned less than a second ago (a
// respawn inside the volume does not kill again at once).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace gameplay {

class DamageReceiver;
class TimedRespawn;

class LayerContactDamage : public engine::Behaviour {
  LANTERN_OBJECT(LayerContactDamage, engine::Behaviour)

  static constexpr int kOwnLayer = 27;
  // Ejected shells and the other objects that kill volumes leave alone.
  static constexpr int kExemptLayers[] = {29, 26};
  static constexpr float kRespawnGrace = 1.0f;  // seconds

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // The last object that entered.
  engine::Ref<DamageReceiver> receiver_;
  engine::Ref<TimedRespawn> respawner_;
};

}  // namespace gameplay
