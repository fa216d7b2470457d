/*
 * Turns elapsed time into a scale factor through a sine and stops at the first frame where the
 * sine falls. Start records the scale that later pulses are based on, OnEnable rewinds the state
 * for a reused object, and OnCollided activates the pulse that Update then plays.
 */
#include "effects/faders/ScaleFader.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace effects {

LANTERN_REGISTER(ScaleFader) {
  LANTERN_FIELD(scaleMode);
  LANTERN_FIELD(period);
  LANTERN_FIELD(maxScale);
}

void ScaleFader::Start() {
  start_scale_ = transform()->localScale();
  started_ = true;
  config_ = FindEffectConfig(transform());
  if (config_) config_->Collided += EffectCollisionHandler::Bind<&ScaleFader::OnCollided>(this, "OnCollided");
}

void ScaleFader::OnEnable() {
  // Before Start there is no recorded scale to restore.
  if (!started_) return;
  if (scaleMode == kShrinkAfterCollision) {
    transform()->SetLocalScale(start_scale_);
    active_ = false;
  } else {
    transform()->SetLocalScale(engine::Vector3::zero());
    active_ = true;
  }
  // The clock is started by the next active Update, so after a re-enable mode 5 does not count the
  // wait for the collision.
  reset_clock_ = true;
  start_time_ = 0;
  // The last pulse ended just past its peak: kept, it would end the new pulse at its first frame.
  previous_sine_ = 0;
  collided_ = false;
}

void ScaleFader::OnCollided(engine::Object*, const EffectCollisionInfo&) {
  collided_ = true;
  active_ = true;
}

void ScaleFader::Update() {
  if (!active_) return;
  const float now = engine::Time::time();
  if (reset_clock_) {
    start_time_ = now;
    reset_clock_ = false;
  }
  // With period 1 and maxScale 2, 0.5 s gives a sine of 0.479 and f of 0.959: growing writes 0.959
  // times the start scale, shrinking 1.041 times.
  const float s = std::sin((now - start_time_) / period);
  float f;
  if (previous_sine_ > s) {
    // Past the peak: the pulse is over.
    active_ = false;
    f = maxScale;
  } else {
    f = s * maxScale;
  }
  if (scaleMode == kGrow) {
    transform()->SetLocalScale(f < maxScale ? start_scale_ * f : engine::Vector3(maxScale, maxScale, maxScale));
  } else if (scaleMode == kShrink || (scaleMode == kShrinkAfterCollision && collided_)) {
    transform()->SetLocalScale(f > 0 ? start_scale_ * (maxScale - f) : engine::Vector3::zero());
  }
  previous_sine_ = s;
}

}  // namespace effects
