/*
 * Adds first-person feedback to the player's damage handling. TakeHit passes a hit to
 * ReceiveDamage and, depending on the outcome, flashes the HUD and rolls the head through the hub.
 * Hub, camera and controller are searched for on first use and kept. Start sets started_, which
 * lets later enabling repeat the collision set-up. Dying switches gameplay input off, and a reset
 * during play switches it on again.
 */
#include "gameplay/damage/FirstPersonDamageReceiver.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "framework/TimeScaleControl.h"
#include "framework/Utility3D.h"

#include <cmath>

namespace gameplay {

using engine::Value;

LANTERN_REGISTER(FirstPersonDamageReceiver) {
  LANTERN_FIELD(HitRollForce);
  LANTERN_FIELD(LastHitAngle);
  LANTERN_FIELD(HitFrontFactor);
}

framework::FirstPersonEventHub* FirstPersonDamageReceiver::FirstPersonHub() {
  if (!first_person_hub_) first_person_hub_ = GetComponent<framework::FirstPersonEventHub>();
  return first_person_hub_.get();
}

player::FirstPersonCamera* FirstPersonDamageReceiver::Camera() {
  if (!camera_) camera_ = GetComponentInChildren<player::FirstPersonCamera>();
  return camera_.get();
}

engine::CharacterController* FirstPersonDamageReceiver::Controller() {
  // Searched from the root down, so a controller outside this object's own branch is found as
  // well.
  if (!controller_)
    controller_ = transform()->root()->gameObject()->GetComponentInChildren<engine::CharacterController>();
  return controller_.get();
}

void FirstPersonDamageReceiver::Start() {
  PlayerDamageReceiver::Start();
  started_ = true;
  IgnoreBodyCollisions();
}

// The player's hub is the first-person hub itself: attaching once binds the handlers of both.
void FirstPersonDamageReceiver::OnEnable() {
  PlayerDamageReceiver::OnEnable();
  // While the player is being activated its children are not active yet: the body colliders,
  // collected on first use, would be missed for good. Start comes after the whole player is awake.
  if (started_) IgnoreBodyCollisions();
}

void FirstPersonDamageReceiver::OnDisable() { PlayerDamageReceiver::OnDisable(); }

void FirstPersonDamageReceiver::Update() {
  framework::FirstPersonEventHub* hub = FirstPersonHub();
  if (hub == nullptr || !hub->Dead || !hub->Dead->IsRunning()) return;
  // Only a time scale already below 1 is eased; normal speed is left alone.
  if (engine::Time::timeScale() < 1)
    framework::TimeScaleControl::EaseTimeScale(kDeadTimeScaleTarget, kDeadTimeScaleRate);
}

void FirstPersonDamageReceiver::IgnoreBodyCollisions() {
  engine::CharacterController* controller = Controller();
  // Pairs with a disabled controller or collider are skipped, so enabling and reset run this again
  // to catch those that have been switched on since.
  if (controller == nullptr || !controller->enabled()) return;
  for (const engine::Ref<engine::Collider>& collider : BodyColliders())
    if (collider && collider->enabled()) engine::Physics::IgnoreCollision(controller, collider.get(), true);
}

bool FirstPersonDamageReceiver::TakeHit(const DamageRecord& record) {
  if (!isActiveAndEnabled()) return false;
  const DamageOutcome outcome = ReceiveDamage(record);
  // A hit refused for lack of authority still gets its feedback, although the health does not
  // change here. Ignored hits, hits on the dead and own bullets get none.
  if (outcome != DamageOutcome::Taken && outcome != DamageOutcome::NoAuthority) return false;
  framework::FirstPersonEventHub* hub = FirstPersonHub();
  if (hub == nullptr) return true;
  hub->HudDamageFlash->Send(Value(record));
  player::FirstPersonCamera* camera = Camera();
  // Without a source there is no direction to roll from, so the hit only flashes. Damage(float)
  // then picks a side itself.
  if (!record.Source || camera == nullptr) return true;
  const engine::Transform* view = camera->transform();
  LastHitAngle = framework::Utility3D::HorizontalSignedAngleToTarget(view->position(), view->forward(),
                                                                    record.Source->position());
  const float off = std::fabs(LastHitAngle);
  // The roll grows with the angle to either side: a hit from straight ahead gives 0, and one
  // beyond kFullRollAngle gives the full 1.
  HitFrontFactor = off > kFullRollAngle ? 1.0f : engine::Mathf::Clamp01(off * kFrontFactorPerDegree);
  // Away from the hit: a hit from the left rolls to the right.
  const float side = LastHitAngle < 0 ? 1.0f : -1.0f;
  // For example, damage 2 from the left with HitRollForce 3 and a front factor of 0.5 sends 1 * 2
  // * 3 * 0.5 = 3; the same hit from the right sends -3.
  hub->HeadImpact->Send(side * record.Damage * HitRollForce * HitFrontFactor);
  return true;
}

void FirstPersonDamageReceiver::Damage(const DamageRecord& record) { TakeHit(record); }

void FirstPersonDamageReceiver::Damage(float amount) {
  if (!TakeHit(DamageRecord(amount))) return;
  framework::FirstPersonEventHub* hub = FirstPersonHub();
  if (hub == nullptr) return;
  hub->HudDamageFlash->Send(Value(DamageRecord(amount)));
  // A plain amount has no direction, so either side is equally likely and no front factor applies.
  const float side = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
  hub->HeadImpact->Send(side * HitRollForce * amount);
}

void FirstPersonDamageReceiver::Die() {
  PlayerDamageReceiver::Die();
  if (!isActiveAndEnabled()) return;
  if (framework::FirstPersonEventHub* hub = FirstPersonHub()) hub->AllowGameplayInput->Set(false);
}

void FirstPersonDamageReceiver::Reset() {
  PlayerDamageReceiver::Reset();
  // Outside play only the base reset runs; input, HUD and collisions stay as they are.
  if (!engine::Application::isPlaying()) return;
  if (framework::FirstPersonEventHub* hub = FirstPersonHub()) {
    hub->AllowGameplayInput->Set(true);
    hub->HudDamageFlash->Send(Value());
  }
  IgnoreBodyCollisions();
}

}  // namespace gameplay
