/*
 * Fades the whole screen by drawing a texture whose opacity moves a step per GUI pass. The static
 * starters just store direction and speed; the change shows through a fader component's OnGUI,
 * which reads them, updates the shared opacity and draws. Start makes the screen opaque and turns
 * the direction to fading in. FadeOutTrigger reaches the same state through the static starter.
 */
#include "progress/levels/SceneTransitionFader.h"

#include "engine/core/Application.h"
#include "engine/gui/GUI.h"
#include "engine/core/Statics.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Time.h"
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

void SceneTransitionFader::FadeIn() { fadeDirection = kFadeIn; }
void SceneTransitionFader::FadeOut() { fadeDirection = kFadeOut; }

void SceneTransitionFader::Start() {
  alpha = 1.0f;
  FadeIn();
}

// With speed 0.5 and a frame of 0.02 seconds, a pass moves the opacity by 0.01, so a full fade
// takes about 100 passes; the clamp holds it at the end reached.
void SceneTransitionFader::OnGUI() {
  // Direction × speed × frame time, in that order: the float product must match the platform's.
  alpha = engine::Mathf::Clamp01(alpha + static_cast<float>(fadeDirection) * fadeSpeed * engine::Time::deltaTime());
  // Keeps the current GUI colour's red, green and blue and replaces just its opacity.
  engine::Color tint = engine::GUI::color();
  tint.a = alpha;
  engine::GUI::SetColor(tint);
  engine::GUI::SetDepth(drawDepth);
  engine::Texture* texture = fadeTexture ? fadeTexture.get() : PlainBlack();
  engine::GUI::DrawTexture(engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height())),
                           texture);
}

engine::Texture* SceneTransitionFader::PlainBlack() {
  // Built on the first pass that lacks a fadeTexture, then reused.
  if (!plain_black_) {
    auto* black = new engine::Texture2D(1, 1, engine::TextureFormat::RGB24, false);
    black->SetName(kPlainBlackName);
    black->SetPixel(0, 0, engine::Color(0, 0, 0, 1));
    black->Apply();
    plain_black_ = black;
  }
  return plain_black_.get();
}

void FadeOutTrigger::FadeOut() { SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed); }

LANTERN_REGISTER(SceneTransitionFader) {
  LANTERN_STATIC_FIELD(fadeSpeed);
  LANTERN_STATIC_FIELD(alpha);
  LANTERN_STATIC_FIELD(fadeDirection);
  LANTERN_FIELD(fadeTexture);
  LANTERN_FIELD(drawDepth);
  LANTERN_CALLABLE(FadeIn);
  LANTERN_CALLABLE(FadeOut);
}

LANTERN_REGISTER(FadeOutTrigger) { LANTERN_CALLABLE(FadeOut); }

LANTERN_STATIC_RESET(SceneTransitionFader) {
  SceneTransitionFader::fadeSpeed = SceneTransitionFader::kInitialSpeed;
  SceneTransitionFader::alpha = 1.0f;
  SceneTransitionFader::fadeDirection = SceneTransitionFader::kFadeIn;
}

}  // namespace progress
