/*
 * Two independent components that write an animator's speed, both working from the speed they read
 * once in their own Start. The curve component writes in each Update; the fader writes when the
 * config reports a collision or when its object is enabled again.
 */
#include "effects/reporters/AnimatorSpeeds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace effects {

LANTERN_REGISTER(AnimatorSpeedCurve) {
  LANTERN_FIELD(speedCurve);
  LANTERN_FIELD(duration);
}

LANTERN_REGISTER(AnimatorSpeedFader) { LANTERN_FIELD(animator); }

void AnimatorSpeedCurve::Start() {
  // From the parent up to the root, the root included.
  for (engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
    if (auto* a = t->gameObject()->GetComponent<engine::Animator>()) {
      animator_ = a;
      original_speed_ = a->speed();
      return;
    }
  }
}

void AnimatorSpeedCurve::Update() {
  engine::Animator* a = animator_.get();
  if (a == nullptr || speedCurve.length() == 0) return;
  elapsed_ += engine::Time::deltaTime();
  // The clamp comes after the scaling: with an original speed of 2, a curve value of 0.25 gives
  // 0.5, but 0.8 gives 1.6 and is cut to 1.
  a->SetSpeed(engine::Mathf::Clamp(speedCurve.Evaluate(elapsed_ / duration) * original_speed_, 0.0f, 1.0f));
}

void AnimatorSpeedFader::Start() {
  if (engine::Animator* a = animator.get()) original_speed_ = a->speed();
  config_ = FindEffectConfig(transform());
  if (ProjectileEffectConfig* c = config_.get())
    c->Collided += EffectCollisionHandler::Bind<&AnimatorSpeedFader::OnCollided>(this, "OnCollided");
  started_ = true;
}

void AnimatorSpeedFader::OnEnable() {
  // An enable that comes before Start is skipped, because original_speed_ is still 0 then and
  // would freeze the animator.
  if (!started_) return;
  if (engine::Animator* a = animator.get()) a->SetSpeed(original_speed_);
}

void AnimatorSpeedFader::OnCollided(engine::Object*, const EffectCollisionInfo&) {
  if (engine::Animator* a = animator.get()) a->SetSpeed(0);
}

}  // namespace effects
