/*
 * Moves this component's own opacity toward covered or clear in each GUI pass and draws the
 * texture with it, while fadeDirection names a fade.
 */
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
  // Without the clamp a long fade out would push the opacity past 1, and a later fade in would
  // first have to work off the excess.
  alpha = engine::Mathf::Clamp(alpha, 0.0f, 1.0f);
  engine::Color c = engine::GUI::color();
  c.a = alpha;
  engine::GUI::SetColor(c);
  engine::GUI::DrawTexture(
      engine::Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())),
      fadeTexture.get());
}

LANTERN_REGISTER(ScreenFader) {
  LANTERN_FIELD(fadeTexture);
  LANTERN_FIELD(fadeSpeed);
  LANTERN_FIELD(alpha);
  LANTERN_FIELD(fadeDirection);
  LANTERN_CALLABLE(FadeOut);
  LANTERN_CALLABLE(FadeIn);
}

}  // namespace progress
