#pragma once
// A per-scene fade on the main camera: a texture over the whole screen whose opacity moves toward
// opaque (fade out) or transparent (fade in) each GUI pass. The menus and scripted sequences drive
// it; the scene transition fader beside it keeps class-wide state instead.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace progress {

class ScreenFader : public engine::Behaviour {
  LANTERN_OBJECT(ScreenFader, engine::Behaviour)

  static constexpr int kFadeOut = 1;
  static constexpr int kFadeIn = 0;
  // Drawn above GUI of higher depth.
  static constexpr int kDepth = -1000;

  engine::Ref<engine::Texture> fadeTexture;
  // Opacity per second of frame time, per GUI pass.
  float fadeSpeed = 0.3f;
  // With these defaults a scene starts covered and fades in.
  float alpha = 1.0f;
  // kFadeOut, kFadeIn, or anything else: frozen and not drawn.
  int fadeDirection = kFadeIn;

  void FadeOut() { fadeDirection = kFadeOut; }
  void FadeIn() { fadeDirection = kFadeIn; }

  void OnGUI() override;
};

}  // namespace progress
