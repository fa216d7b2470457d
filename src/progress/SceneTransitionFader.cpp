/*
 * Moves one class-wide alpha between 0 and 1, a little on each OnGUI call, in the direction and at
 * the speed last requested. These values are static, so a fade can be asked for without a fader at
 * hand, as FadeOutTrigger does, but it takes a fader's OnGUI to carry it on.
 */
#include "progress/SceneTransitionFader.h"

#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"

namespace progress {

void SceneTransitionFader::StartFadeOut(float speed) {
  fadeDirection = kFadeOut;
  fadeSpeed = speed;
}

void SceneTransitionFader::StartFadeIn(float speed) {
  fadeDirection = kFadeIn;
  fadeSpeed = speed;
}

// These two turn the fade around and keep the speed last set.
void SceneTransitionFader::FadeIn() { fadeDirection = kFadeIn; }
void SceneTransitionFader::FadeOut() { fadeDirection = kFadeOut; }

void SceneTransitionFader::Start() {
  // The static may still hold the value an earlier fader ended with.
  alpha = 1.0f;
  FadeIn();
}

void SceneTransitionFader::OnGUI() {
  // Direction × speed × frame time, in that order: the float product must match the platform's.
  alpha = engine::Mathf::Clamp01(alpha + static_cast<float>(fadeDirection) * fadeSpeed * engine::Time::deltaTime());
  // TODO drawing
}

void FadeOutTrigger::FadeOut() { SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed); }

LANTERN_REGISTER(SceneTransitionFader) {
  t.StaticField("fadeSpeed", &SceneTransitionFader::fadeSpeed);
  t.StaticField("alpha", &SceneTransitionFader::alpha);
  t.StaticField("fadeDirection", &SceneTransitionFader::fadeDirection);
  t.Field("fadeTexture", &SceneTransitionFader::fadeTexture);
  t.Field("drawDepth", &SceneTransitionFader::drawDepth);
  t.Method<&SceneTransitionFader::FadeIn>("FadeIn");
  t.Method<&SceneTransitionFader::FadeOut>("FadeOut");
}

LANTERN_REGISTER(FadeOutTrigger) { t.Method<&FadeOutTrigger::FadeOut>("FadeOut"); }

// The statics outlive the fader objects, so they are put back here by hand.
LANTERN_STATIC_RESET(SceneTransitionFader) {
  SceneTransitionFader::fadeSpeed = SceneTransitionFader::kInitialSpeed;
  SceneTransitionFader::alpha = 1.0f;
  SceneTransitionFader::fadeDirection = SceneTransitionFader::kFadeIn;
}

}  // namespace progress
