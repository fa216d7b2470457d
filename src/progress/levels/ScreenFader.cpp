#include "progress/levels/ScreenFader.h"

#include "engine/core/Application.h"
#include "engine/gui/GUI.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace progress {

void ScreenFader::OnGUI() {
  engine::GUI::SetDepth(kDepth);
  if (fadeDirection == kFadeOut) alpha += fadeSpeed * engine::Time::deltaTime();
  else if (fadeDirection == kFadeIn) alpha -= fadeSpeed * engine::Time::deltaTime();
  else return;
  alpha = engine::Mathf::Clamp(alpha, 0.0f, 1.0f);
  engine::Color c = engine::GUI::color();
  c.a = alpha;
  engine::GUI::SetColor(c);
  engine::GUI::DrawTexture(
      engine::Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())),
      fadeTexture.get());
}

LANTERN_REGISTER(ScreenFader) {
  t.Field("fadeTexture", &ScreenFader::fadeTexture);
  t.Field("fadeSpeed", &ScreenFader::fadeSpeed);
  t.Field("alpha", &ScreenFader::alpha);
  t.Field("fadeDirection", &ScreenFader::fadeDirection);
  t.Method<&ScreenFader::FadeOut>("FadeOut");
  t.Method<&ScreenFader::FadeIn>("FadeIn");
}

}  // namespace progress
