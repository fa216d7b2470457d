/*
 * Start sets running_, either at once or through a delayed Begin, and Update turns the object
 * until elapsed_ reaches runTime. Disabling clears running_, which Begin or a collision sets
 * again.
 */
#include "effects/reporters/EffectSpinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace effects {

LANTERN_REGISTER(EffectSpinner) {
  LANTERN_FIELD(speed);
  LANTERN_FIELD(runTime);
  LANTERN_FIELD(startDelay);
  LANTERN_FIELD(rampUpTime);
  LANTERN_FIELD(restartOnCollision);
  LANTERN_FIELD(config);
  LANTERN_CALLABLE(Begin);
}

void EffectSpinner::Start() {
  if (restartOnCollision)
    if (ProjectileEffectConfig* c = config.get())
      c->Collided += EffectCollisionHandler::Bind<&EffectSpinner::OnCollided>(this, "OnCollided");
  if (startDelay > 0)
    Invoke(kBegin, startDelay);
  else
    running_ = true;
}

void EffectSpinner::OnDisable() { running_ = false; }

void EffectSpinner::OnCollided(engine::Object*, const EffectCollisionInfo&) {
  running_ = true;
  // current_speed_ is kept, so a restart does not ramp up from rest again.
  elapsed_ = 0;
}

void EffectSpinner::Update() {
  if (!running_) return;
  const float dt = engine::Time::deltaTime();
  elapsed_ += dt;
  // The turning has ended; `running_` stays set until a restart or a disable.
  if (elapsed_ >= runTime && runTime > kForeverEpsilon) return;
  if (rampUpTime > kRampEpsilon) {
    // With speed 90 and rampUpTime 2, a frame of 0.1 s adds 4.5. The last step may overshoot, and
    // the next frame sets the exact speed. A negative speed skips the ramp, since 0 is not below
    // it.
    if (current_speed_ < speed)
      current_speed_ += dt / rampUpTime * speed;
    else
      current_speed_ = speed;
  } else {
    current_speed_ = speed;
  }
  transform()->Rotate(engine::Vector3(0, 0, dt * current_speed_));
}

}  // namespace effects
