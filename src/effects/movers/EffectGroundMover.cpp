/*
 * Moves either the config's transform or this object's parent over the ground, choosing it in Init
 * and stepping it in Update. Each frame drops it to the ground, tests the flat distance to the
 * goal and then takes one step. Start must have found a config before re-enabling can begin a run.
 */
#include "effects/movers/EffectGroundMover.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace effects {

LANTERN_REGISTER(EffectGroundMover) { LANTERN_FIELD(moveConfigObject); }

void EffectGroundMover::Start() {
  config_ = FindEffectConfig(transform());
  if (!config_) {
    engine::Debug::LogWarning(ProjectileEffectConfig::kMissingSettingsGround, this);
    return;
  }
  for (engine::ParticleSystem* s : config_->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
    systems_.emplace_back(s);
  Init();
  started_ = true;
}

void EffectGroundMover::OnEnable() {
  if (started_) Init();
}

void EffectGroundMover::Init() {
  // The particle systems are stopped before the move and played after the snap, so the jump to the
  // start position happens while they are stopped.
  for (auto& s : systems_)
    if (s) s->Stop();
  finished_ = false;
  ProjectileEffectConfig* config = config_.get();
  if (config == nullptr) return;
  engine::GameObject* target = config->target.get();
  target_ = target ? target->transform() : nullptr;
  moved_ = moveConfigObject ? config->transform() : transform()->parent();
  engine::Transform* moved = moved_.get();
  if (moved == nullptr) return;
  if (!moveConfigObject) moved->SetLocalPosition(engine::Vector3::zero());
  // The slide needs a target; without one it stays where it is.
  if (target != nullptr)
    destination_ = moved->position() + (target->transform()->position() - moved->position()).normalized() * config->flightDistance;
  // With the start at (0, 0, 0), the target at (3, 0, 4) and a flight distance of 10, the
  // direction is (0.6, 0, 0.8) and the destination (6, 0, 8), beyond the target.
  SnapToGround(moved->position());
  for (auto& s : systems_)
    if (s) s->Play();
}

// Callers must have checked `moved_`. When the ray finds nothing, the position stays as it was.
void EffectGroundMover::SnapToGround(const engine::Vector3& from) {
  engine::RaycastHit ground;
  if (engine::Physics::Raycast(from, engine::Vector3::down(), ground)) moved_->SetPosition(ground.point());
}

void EffectGroundMover::Update() {
  engine::Transform* target = target_.get();
  engine::Transform* moved = moved_.get();
  if (target == nullptr || moved == nullptr || finished_) return;
  ProjectileEffectConfig* config = config_.get();
  if (config == nullptr) return;
  const engine::Vector3 here = moved->position();
  // The height is absolute, not measured from the object.
  SnapToGround(engine::Vector3(here.x, kSnapHeight, here.z));
  const engine::Vector3 aim = config->moveUntilTargetReached ? target->position() : destination_;
  const engine::Vector3 goal(aim.x, 0, aim.z);
  const engine::Vector3 at = moved->position();
  // Both points are flattened to height 0, so a tall target or a slope does not delay arrival.
  if (engine::Vector3::Distance(engine::Vector3(at.x, 0, at.z), goal) <= config->colliderRadius) {
    config->OnCollision(EffectCollisionInfo{});
    finished_ = true;
  }
  // Its height runs toward 0 too; the next frame's snap puts it back on the ground.
  moved->SetPosition(engine::Vector3::MoveTowards(at, goal, config->speed * engine::Time::deltaTime()));
}

}  // namespace effects
