/*
 * Deals whatever enters the trigger exactly the health it has left, so the blow fits any object.
 * Each early return in OnTriggerEnter leaves the object unharmed.
 */
#include "gameplay/damage/LayerContactDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/damage/TimedRespawn.h"

#include <algorithm>
#include <iterator>

namespace gameplay {

LANTERN_REGISTER(LayerContactDamage) {}

void LayerContactDamage::Awake() { gameObject()->SetLayer(kOwnLayer); }

void LayerContactDamage::OnTriggerEnter(engine::Collider* other) {
  if (other == nullptr) return;
  const int layer = other->gameObject()->layer();
  if (std::find(std::begin(kExemptLayers), std::end(kExemptLayers), layer) != std::end(kExemptLayers)) return;
  receiver_ = DamageReceiver::GetForCollider(other);
  if (!receiver_ || receiver_->RemainingHealth <= 0) return;
  respawner_ = TimedRespawn::GetForCollider(other);
  // Entering at 12.4 seconds after a respawn at 12.0 gives 0.4, below kRespawnGrace, and spares
  // the object. One without a respawner gets no grace.
  if (respawner_ && engine::Time::time() - respawner_->LatestRespawnTime < kRespawnGrace) return;
  engine::Transform* own = receiver_->transform();
  receiver_->Damage(DamageRecord(receiver_->RemainingHealth, own, DamageRecord::kKillVolume));
}

}  // namespace gameplay
