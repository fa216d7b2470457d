/*
 * Each Update scales a rate by the frame's time and applies it to the transform, which keeps plain
 * motion independent of the frame rate. HoverDrift also carries state between frames: a damped
 * velocity in the object's own axes and a separate fall speed in world axes. Its Start must
 * randomise the values before the first step.
 */
#include "interaction/ambient/MotionBehaviours.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

#include <cmath>

namespace interaction {

using engine::Random;
using engine::Time;
using engine::Vector3;

void ConstantMover::Update() { transform()->Translate(Vector3(speedX, speedY, speedZ) * Time::deltaTime(), engine::Space::Self); }

void Spinner::Update() { transform()->Rotate(Vector3(rateX, rateY, rateZ) * Time::deltaTime(), engine::Space::Self); }

namespace {

// Moves each component by a random amount within plus or minus half its jitter width.
void Jitter(Vector3& value, const Vector3& width) {
  // With a width of 4, a random value of 0.25 gives 1 - 2 = -1.
  value.x += Random::value() * width.x - width.x * 0.5f;
  value.y += Random::value() * width.y - width.y * 0.5f;
  value.z += Random::value() * width.z - width.z * 0.5f;
}

}  // namespace

void HoverDrift::Start() {
  Jitter(acceleration, accelerationJitter);
  Jitter(velocity, velocityJitter);
}

float HoverDrift::Damped(float component) {
  // Halfway through the first second, a component of 2 with damping 0.5 moves half the way to 1,
  // giving 1.5. With damping 1 it stays as it is.
  dampingTarget = component * damping;
  return engine::Mathf::Lerp(component, dampingTarget, elapsed);
}

void HoverDrift::Update() {
  const float dt = Time::deltaTime();
  for (float* c : {&velocity.x, &velocity.y, &velocity.z}) {
    // The snap precedes the acceleration, so a resting component that gains less than the
    // threshold per frame is cleared again on the next one.
    if (std::fabs(*c) < snapThreshold) *c = 0;
  }
  velocity += acceleration * dt;
  elapsed += dt;
  velocity.x = Damped(velocity.x);
  velocity.y = Damped(velocity.y);
  velocity.z = Damped(velocity.z);
  transform()->Translate(velocity * dt, engine::Space::Self);
  // Kept apart from the velocity so that damping and the object's own turning leave the fall
  // untouched.
  verticalSpeed += gravity * dt;
  transform()->Translate(Vector3(0, verticalSpeed, 0) * dt, engine::Space::World);
}

void TargetLooker::Update() { transform()->LookAt(&*target); }

LANTERN_REGISTER(ConstantMover) {
  LANTERN_FIELD(speedX);
  LANTERN_FIELD(speedY);
  LANTERN_FIELD(speedZ);
}

LANTERN_REGISTER(Spinner) {
  LANTERN_FIELD(rateX);
  LANTERN_FIELD(rateY);
  LANTERN_FIELD(rateZ);
}

LANTERN_REGISTER(HoverDrift) {
  LANTERN_FIELD(velocity);
  LANTERN_FIELD(velocityJitter);
  LANTERN_FIELD(acceleration);
  LANTERN_FIELD(accelerationJitter);
  LANTERN_FIELD(gravity);
  LANTERN_FIELD(damping);
  LANTERN_FIELD(dampingTarget);
  LANTERN_FIELD(elapsed);
  LANTERN_FIELD(snapThreshold);
  LANTERN_FIELD(verticalSpeed);
}

LANTERN_REGISTER(TargetLooker) { LANTERN_FIELD(target); }

}  // namespace interaction
