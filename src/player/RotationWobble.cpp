/*
 * Swings an object by combining, each frame, a stored starting rotation, a constant turn and a
 * wave. Awake has to store the angles before OnEnable writes them back. Local takes precedence
 * over smooth, and only the smooth path builds on the rotation left by the frame before.
 */
#include "player/RotationWobble.h"

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "framework/MathUtility.h"

namespace player {

using engine::Quaternion;
using engine::Vector3;
using framework::MathUtility;

void RotationWobble::Awake() {
  transform_ = transform();
  initialEulerAngles_ = transform_->eulerAngles();
}

void RotationWobble::OnEnable() {
  if (!transform_) transform_ = transform();
  transform_->SetEulerAngles(initialEulerAngles_);
  if (random) offset = engine::Random::value();
}

void RotationWobble::Update() {
  if (!transform_) transform_ = transform();
  for (int k = 0; k < 3; ++k) {
    // The phase is fixed at 0, so copies with equal rates swing in step; random varies only the
    // turn.
    if (rate[k] != 0 && amplitude[k] != 0) currentWave_[k] = MathUtility::TimeWave(rate[k], amplitude[k], 0);
  }
  const Vector3 turn(0, offset, 0);
  if (local) {
    // Resets the pose first, so that the wave added below does not accumulate.
    transform_->SetEulerAngles(initialEulerAngles_ + turn);
    transform_->SetLocalEulerAngles(transform_->localEulerAngles() + transform_->TransformDirection(currentWave_));
  } else if (!smooth) {
    transform_->SetEulerAngles(initialEulerAngles_ + currentWave_ + turn);
  } else {
    // Covers only a deltaTime share of the remaining turn, 2% at 0.02 seconds, so the object
    // trails behind the wave.
    transform_->SetRotation(Quaternion::Lerp(transform_->rotation(),
                                             Quaternion::Euler(initialEulerAngles_ + currentWave_ + turn),
                                             engine::Time::deltaTime()));
  }
}

LANTERN_REGISTER(RotationWobble) {
  LANTERN_FIELD(amplitude);
  LANTERN_FIELD(rate);
  LANTERN_FIELD(offset);
  LANTERN_FIELD(random);
  LANTERN_FIELD(local);
  LANTERN_FIELD(smooth);
  t.Field("cachedTransform", &RotationWobble::transform_, engine::Access::Private);
  t.Field("initialEulerAngles", &RotationWobble::initialEulerAngles_, engine::Access::Private);
  t.Field("currentWave", &RotationWobble::currentWave_, engine::Access::Private);
}

}  // namespace player
