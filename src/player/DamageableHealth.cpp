/*
 * Damage is only subtracted when it arrives; death is noticed in Update, so a fatal hit takes
 * effect there and not inside ApplyDamage.
 */
#include "player/DamageableHealth.h"

#include "engine/core/GameObject.h"
#include "engine/standard/CharacterMotor.h"

namespace player {

void DamageableHealth::ApplyDamage(float amount) { Health -= amount; }

void DamageableHealth::Update() {
  if (Health > 0) return;
  Health = 0;
  gameObject()->SetLayer(kDeadLayer);
  if (auto* motor = GetComponent<engine::CharacterMotor>()) motor->canControl = false;
}

LANTERN_REGISTER(DamageableHealth) {
  LANTERN_FIELD(Health);
  LANTERN_CALLABLE(ApplyDamage);
}

}  // namespace player
