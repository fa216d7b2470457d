/*
 * Fires projectiles from this object's transform while the tagged player has health left. Start
 * finds the player once, Update copies its health and reads the pointer button, and Fire builds
 * one shot. Fire adds whatever components the prefab lacks before it fills them in, and sets the
 * velocity last.
 */
#include "creatures/ProjectileLauncher.h"

#include "creatures/DamageProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/DamageableHealth.h"

namespace creatures {

LANTERN_REGISTER(ProjectileLauncher) {
  LANTERN_FIELD(projectilePrefab);
  LANTERN_FIELD(speed);
  LANTERN_FIELD(damage);
  LANTERN_FIELD(decalLifetime);
  LANTERN_FIELD(impactLinger);
  LANTERN_FIELD(player);
  LANTERN_FIELD(playerHealth);
  LANTERN_FIELD(impactEffectPrefab);
  LANTERN_FIELD(decalTexture);
  LANTERN_FIELD(impactSound);
}

void ProjectileLauncher::Start() { player = engine::GameObject::FindWithTag(kPlayerTag); }

void ProjectileLauncher::Update() {
  if (!player) return;
  // Without a health component the old value stays, and at its default of 0 the launcher does not
  // fire.
  if (auto* health = player->GetComponent<player::DamageableHealth>()) playerHealth = health->Health;
  if (playerHealth > 0 && engine::Input::GetPointerButtonDown()) Fire();  // the first touch fires too
}

void ProjectileLauncher::Fire() {
  if (!projectilePrefab) return;
  engine::GameObject* shot = Instantiate(projectilePrefab.get(), transform()->position(), transform()->rotation());
  auto* projectile = shot->GetComponent<DamageProjectile>();
  if (projectile == nullptr) projectile = shot->AddComponent<DamageProjectile>();
  auto* body = shot->GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = shot->AddComponent<engine::Rigidbody>();

  auto* own = shot->GetComponent<engine::Collider>();
  auto* players = player->GetComponent<engine::Collider>();
  // The shot may appear inside the player's own collider, so contact between the two is ignored.
  if (own != nullptr && players != nullptr) engine::Physics::IgnoreCollision(own, players);
  body->SetUseGravity(false);

  projectile->damage = damage;
  // The optional settings are copied only when set here; otherwise the shot keeps those of its
  // prefab, the matching lifetime included.
  if (decalTexture) {
    projectile->decalTexture = decalTexture;
    projectile->decalLifetime = decalLifetime;
  }
  if (impactEffectPrefab) {
    projectile->impactEffectPrefab = impactEffectPrefab;
    projectile->impactLinger = impactLinger;
  }
  if (impactSound) projectile->impactSound = impactSound;
  body->SetVelocity(transform()->forward() * speed);
}

}  // namespace creatures
