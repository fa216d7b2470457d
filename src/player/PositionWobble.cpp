/*
 * Moves an object by rebuilding its position each frame from a stored starting position, a lift
 * and a wave, so the offsets do not pile up. Awake stores that position and has to run before
 * OnEnable, which writes it back.
 */
#include "player/PositionWobble.h"

#include "engine/math/Vector3.h"
#include "engine/math/Random.h"
#include "framework/MathUtility.h"

namespace player {

using engine::Vector3;
using framework::MathUtility;

void PositionWobble::Awake() {
  transform_ = transform();
  initialPosition_ = transform_->position();
}

void PositionWobble::OnEnable() {
  if (!transform_) transform_ = transform();
  transform_->SetPosition(initialPosition_);
  // The draw replaces whatever phase was set before.
  if (random) phase = engine::Random::value();
}

void PositionWobble::Update() {
  if (!transform_) transform_ = transform();
  for (int k = 0; k < 3; ++k) {
    if (rate[k] != 0 && amplitude[k] != 0) currentWave_[k] = MathUtility::TimeWave(rate[k], amplitude[k], phase);
  }
  const Vector3 lift(0, height, 0);
  if (local) {
    // Clears the last frame's wave first; the next line adds to the current local position, which
    // would otherwise drift away.
    transform_->SetPosition(initialPosition_ + lift);
    transform_->SetLocalPosition(transform_->localPosition() + transform_->TransformDirection(currentWave_));
  } else {
    transform_->SetPosition(initialPosition_ + currentWave_ + lift);
  }
}

LANTERN_REGISTER(PositionWobble) {
  LANTERN_FIELD(amplitude);
  LANTERN_FIELD(rate);
  LANTERN_FIELD(phase);
  LANTERN_FIELD(height);
  LANTERN_FIELD(random);
  LANTERN_FIELD(local);
  t.Field("cachedTransform", &PositionWobble::transform_, engine::Access::Private);
  t.Field("initialPosition", &PositionWobble::initialPosition_, engine::Access::Private);
  t.Field("currentWave", &PositionWobble::currentWave_, engine::Access::Private);
}

}  // namespace player
