/*
 * Flies an effect toward a target or along a motion vector, with an optional wobble, and handles
 * what it meets on the way. Init fixes the start, destination and random wobble for one run;
 * Update advances it and looks ahead with a ray; HandleHit ends it. `hit_` serves twice: first as
 * the predicted impact that the wobble fades toward, then as the real one. Start must find a
 * config before OnEnable can begin further runs.
 */
#include "effects/movers/EffectProjectileMover.h"

#include "effects/surface/EffectSpawnHelper.h"
#include "effects/surface/MaterialOnHit.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <numbers>

namespace effects {

LANTERN_REGISTER(EffectProjectileMover) {
  LANTERN_FIELD(wobbleAmplitude);
  LANTERN_FIELD(wobbleFrequency);
  LANTERN_FIELD(wobbleFrequencySpread);
  LANTERN_FIELD(wobbleAxes);
  LANTERN_FIELD(impactPrefab);
  LANTERN_FIELD(midpointObject);
  LANTERN_FIELD(speedCurve);
  LANTERN_FIELD(speedCurveDuration);
  LANTERN_FIELD(keepMidpoint);
  LANTERN_FIELD(lookAtTarget);
  LANTERN_FIELD(attachToHit);
  LANTERN_FIELD(moveConfigObject);
  LANTERN_FIELD(wobbleOwnTransform);
  LANTERN_FIELD(wobbleFadesWithDistance);
  LANTERN_FIELD(reportCollision);
  LANTERN_FIELD(restoreParentOnDisable);
}

namespace {
// A draw of 1 gives 1, anything else -1.
int RandomSign() { return engine::Random::Range(0, 2) == 1 ? 1 : -1; }
}  // namespace

void EffectProjectileMover::Start() {
  own_ = transform();
  config_ = FindEffectConfig(transform());
  if (!config_) {
    engine::Debug::LogWarning(ProjectileEffectConfig::kMissingSettings, this);
    return;
  }
  // Taken once, before the first move, so OnDisable returns the parent to its original place
  // however many runs there have been.
  if (!moveConfigObject) {
    if (engine::Transform* p = transform()->parent()) parent_start_position_ = p->position();
  }
  if (midpointObject) midpoint_ = midpointObject->transform();
  Init();
  started_ = true;
}

void EffectProjectileMover::OnEnable() {
  if (started_) Init();
}

void EffectProjectileMover::OnDisable() {
  if (!restoreParentOnDisable || !started_ || moveConfigObject) return;
  if (engine::Transform* p = transform()->parent()) p->SetPosition(parent_start_position_);
}

// Resets everything a run changes, then picks the moved transform, the destination and the wobble,
// in that order, as each needs the one before. Without a transform to move it stops early, and
// Update then does nothing.
void EffectProjectileMover::Init() {
  ProjectileEffectConfig* config = config_.get();
  if (config == nullptr) return;
  hit_ = engine::RaycastHit();
  finished_ = false;
  wobble_offset_ = previous_wobble_offset_ = engine::Vector3::zero();
  moving_ = false;
  inner_rate_ = start_time_ = rate_a_ = amplitude_a_ = amplitude_b_ = 0;
  phase_sign_ = sign_a_ = sign_b_ = 0;

  moved_ = moveConfigObject ? config->transform() : transform()->parent();
  engine::Transform* moved = moved_.get();
  if (moved == nullptr) return;
  start_position_ = moved->position();
  target_ = nullptr;
  if (engine::GameObject* target = config->target.get())
    target_ = target->transform();
  else if (!config->useMotionVector)
    engine::Debug::LogWarning(ProjectileEffectConfig::kMissingTarget, this);

  aoe_offset_ = engine::Vector3::zero();
  if (config->aoeRadius > kRadiusEpsilon) {
    // Picks a point on a flat disc round the target: a radius of 2 and a draw of (0.5, -0.25) give
    // an offset of (1, 0, -0.5). It shifts `destination_` only; a mover that follows its target
    // ignores it.
    const engine::Vector2 p = engine::Random::insideUnitCircle() * config->aoeRadius;
    aoe_offset_ = engine::Vector3(p.x, 0, p.y);
  }

  if (config->useMotionVector) {
    // The vector is not normalised, so its length counts: (0, 0, 2) with a flight distance of 10
    // ends 20 units ahead.
    destination_ = start_position_ + config->motionVector * config->flightDistance;
  } else if (engine::Transform* target = target_.get()) {
    const engine::Vector3 aim = target->position() + aoe_offset_;
    const engine::Vector3 direction = (aim - moved->position()).normalized();
    destination_ = start_position_ + direction * config->flightDistance;
    // The predicted impact, which the wobble fades toward.
    if (auto* collider = target->gameObject()->GetComponentInChildren<engine::Collider>()) {
      engine::RaycastHit predicted;
      // Tests the target's collider alone, so obstacles in between do not affect the prediction. A
      // miss leaves `hit_` empty.
      if (collider->Raycast(engine::Ray(moved->position(), direction), predicted, config->flightDistance))
        hit_ = predicted;
    }
  }

  if (lookAtTarget) {
    if (config->useMotionVector)
      moved->LookAt(destination_);
    else if (engine::Transform* target = target_.get())
      moved->LookAt(target);
  }
  DrawWobble();
}

// Draws new wobble values for each run, so effects started together drift apart. `start_time_` is
// also the zero point of the speed curve.
void EffectProjectileMover::DrawWobble() {
  using engine::Random;
  // With a frequency of 2 and a spread of 0.5 the draw lies between 1 and 501, which gives a rate
  // from -0.998 to 0.002.
  inner_rate_ = wobbleFrequency * Random::Range(1.0f, wobbleFrequencySpread * 1000 + 1) / 1000 - 1;
  start_time_ = engine::Time::time();
  // An amplitude of 2 gives a draw from 0.1 to 200, and so a result from 0.001 to 2; the frequency
  // below is scaled in the same way.
  amplitude_a_ = Random::Range(wobbleAmplitude / 20, wobbleAmplitude * 100) / 100;
  amplitude_b_ = Random::Range(wobbleAmplitude / 20, wobbleAmplitude * 100) / 100;
  rate_a_ = Random::Range(wobbleFrequency / 20, wobbleFrequency * 100) / 100;
  phase_sign_ = RandomSign();
  sign_a_ = RandomSign();
  sign_b_ = RandomSign();
}

// Computes the whole offset since the start, not this frame's change. Both sines are 0 at time 0,
// so the wobble begins without a jump. The caller must have checked `moved_` and `config_`.
void EffectProjectileMover::ComputeWobbleOffset() {
  const float t = engine::Time::time() - start_time_;
  const float phase = t * rate_a_;
  float a = static_cast<float>(sign_a_) * std::sin(phase) * amplitude_a_;
  float b = static_cast<float>(sign_b_) *
            std::sin(std::sin(t * inner_rate_) + phase + t * static_cast<float>(phase_sign_) * std::numbers::pi_v<float> * 0.5f) *
            amplitude_b_;
  if (wobbleFadesWithDistance) {
    // An empty hit's point is the origin.
    const float fade = engine::Vector3::Distance(moved_->position(), hit_.point()) / config_->flightDistance;
    a *= fade;
    b *= fade;
  }
  switch (wobbleAxes) {
    case kWobbleXY: wobble_offset_ = {a, b, 0}; break;
    case kWobbleXZ: wobble_offset_ = {a, 0, b}; break;
    case kWobbleYZ: wobble_offset_ = {0, a, b}; break;
    // The third axis takes the mean with the random sign: 0.4 and 0.2 with a sign of -1 give -0.3.
    case kWobbleAll: wobble_offset_ = {a, b, (a + b) * 0.5f * static_cast<float>(phase_sign_)}; break;
    default: break;
  }
}

void EffectProjectileMover::Update() {
  ProjectileEffectConfig* config = config_.get();
  engine::Transform* moved = moved_.get();
  if (config == nullptr || moved == nullptr) return;
  // The first frame after every Init stands still.
  if (!moving_) {
    moving_ = true;
    return;
  }
  engine::Transform* target = target_.get();
  if (!config->useMotionVector && target == nullptr) return;
  if (finished_) return;

  const float dt = engine::Time::deltaTime();
  engine::Vector3 goal = !config->useMotionVector && config->moveUntilTargetReached ? target->position() : destination_;
  const engine::Vector3 position = moved->position();
  const float d = engine::Vector3::Distance(position, goal);
  // Capped at the remaining distance, so the ray below looks past the goal by no more than the
  // collider radius.
  const float step = std::min(config->speed * dt, d);
  if (d <= config->colliderRadius) {
    // Arrival at the goal is reported with an empty hit, so the predicted impact must be cleared
    // first.
    hit_ = engine::RaycastHit();
    HandleHit();
  }
  const engine::Vector3 dir = (goal - position).normalized();
  engine::RaycastHit found;
  // The ray covers this step plus the radius. At speed 20, a frame of 0.02 seconds and a radius of
  // 0.5 it is 0.9 long; a hit at 0.7 moves the goal to 0.2 ahead, where the effect just touches
  // the surface. The rest of the frame still runs to take it there.
  if (engine::Physics::Raycast(position, dir, found, step + config->colliderRadius, config->layerMask)) {
    hit_ = found;
    goal = found.point() - dir * config->colliderRadius;
    HandleHit();
  }
  // Uses the position before this frame's move, so the midpoint trails by one frame.
  if (keepMidpoint)
    if (engine::Transform* midpoint = midpoint_.get()) midpoint->SetPosition((start_position_ + moved->position()) / 2);
  engine::Vector3 delta = engine::Vector3::zero();
  if (wobbleAxes != kNoWobble) {
    ComputeWobbleOffset();
    // Only the change is applied, because the position already holds the earlier wobble: offsets
    // of 0.3 and then 0.5 add 0.2.
    delta = wobble_offset_ - previous_wobble_offset_;
  }
  // The curve is read in fractions of its duration: 1 second into a duration of 2 reads it at 0.5.
  // An empty curve means constant speed.
  const float factor = speedCurve.length() == 0 ? 1.0f : speedCurve.Evaluate((engine::Time::time() - start_time_) / speedCurveDuration);
  const engine::Vector3 next = engine::Vector3::MoveTowards(moved->position(), goal, factor * config->speed * dt);
  // Must come before the move, while the next position still lies ahead.
  if (lookAtTarget && config->moveUntilTargetReached) moved->LookAt(next + delta);
  // Here the config's object keeps the straight path and this object alone carries the wobble, in
  // local space.
  if (wobbleOwnTransform && moveConfigObject) {
    moved->SetPosition(next);
    if (engine::Transform* own = own_.get()) own->SetLocalPosition(own->localPosition() + delta);
  } else {
    moved->SetPosition(next + delta);
  }
  previous_wobble_offset_ = wobble_offset_;
}

// Ends the run for both a surface hit and a plain arrival. On arrival `hit_` is empty, so no
// impact effect is attached, the parent passed on is null and no spawn helper is looked for.
void EffectProjectileMover::HandleHit() {
  engine::Transform* hit_transform = hit_.transform();
  if (impactPrefab && hit_transform != nullptr) AttachImpactEffect(hit_, impactPrefab.get());
  if (attachToHit)
    if (engine::Transform* moved = moved_.get()) moved->SetParent(hit_transform);
  if (!reportCollision) {
    finished_ = true;
    return;
  }
  EffectCollisionInfo info{hit_};
  // The config hears of the hit before the surface's helper spawns anything, and both are skipped
  // when reporting is off.
  if (ProjectileEffectConfig* config = config_.get()) config->OnCollision(info);
  if (hit_transform != nullptr)
    if (auto* helper = hit_transform->gameObject()->GetComponent<EffectSpawnHelper>()) helper->SpawnAt(info);
  finished_ = true;
}

}  // namespace effects
