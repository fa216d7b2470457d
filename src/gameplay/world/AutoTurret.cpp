/*
 * Alternates between holding a target and holding none. Update schedules a scan whenever none is
 * pending, so the first one comes a full ScanInterval after the first update. Scan sets or clears
 * Target, and while it is set EngageTarget turns the gun and tries to fire on every update.
 */
#include "gameplay/world/AutoTurret.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "framework/TimerScheduler.h"
#include "framework/Utility3D.h"

#include <cmath>

namespace gameplay {

using engine::Vector3;

LANTERN_REGISTER(AutoTurret) {
  LANTERN_FIELD(DetectRadius);
  LANTERN_FIELD(TurnRate);
  LANTERN_FIELD(ScanInterval);
  LANTERN_FIELD(FireConeAngle);
  LANTERN_FIELD(emitter_, Private);
  LANTERN_FIELD(transform_, Private);
  LANTERN_FIELD(Target);
  LANTERN_CALLABLE(FindTarget);
  LANTERN_CALLABLE(EngageTarget);
  LANTERN_CALLABLE(Scan);
}

void AutoTurret::Awake() {
  emitter_ = GetComponent<ProjectileEmitter>();
  transform_ = transform();
}

void AutoTurret::Update() {
  if (!ScanTimer.Active())
    framework::TimerScheduler::Schedule(ScanInterval, framework::TimerCallback::Bind<&AutoTurret::Scan>(this, "Scan"),
                                        &ScanTimer);
  if (Target) EngageTarget();
}

void AutoTurret::Scan() {
  if (!Target)
    Target = FindTarget();
  else
    Target = nullptr;
}

engine::Transform* AutoTurret::FindTarget() {
  const Vector3 eye = transform_->position();
  // The mask has only bit 30 set. Candidates are tried in the order the overlap returns them, so
  // the one chosen need not be the nearest.
  for (engine::Collider* candidate : engine::Physics::OverlapSphere(eye, DetectRadius, 1 << kTargetLayer)) {
    engine::RaycastHit hit;
    const Vector3 sight = candidate->transform()->position() + Vector3::up() * kSightRaise;
    if (!engine::Physics::Linecast(eye, sight, hit) || hit.collider() == candidate) return candidate->transform();
  }
  return nullptr;
}

void AutoTurret::EngageTarget() {
  // A target that lost its collider since the scan has nothing left to aim at.
  auto* collider = Target->GetComponent<engine::Collider>();
  if (collider == nullptr) return;
  const Vector3 aim = collider->bounds().center;
  // The step is capped: at 50 degrees per second, a frame of 0.02 seconds turns the gun by at most
  // 1 degree.
  transform_->SetRotation(engine::Quaternion::RotateTowards(
      transform_->rotation(), engine::Quaternion::LookRotation(aim - transform_->position()),
      engine::Time::deltaTime() * TurnRate));
  // Measured after the turn above, so this frame's rotation already counts. The absolute value
  // treats left and right alike, and a difference in height does not hold back fire.
  const float off = std::fabs(framework::Utility3D::HorizontalSignedAngleToTarget(
      transform_->position(), transform_->forward(), Target->position()));
  if (FireConeAngle > off && emitter_) emitter_->FireIfReady();
}

}  // namespace gameplay
