/*
 * Copies the bench fields to the material on every Update, while OnGUI draws the controls and
 * stores their results back in the same fields. The fields are the only link between the two, so
 * values set in the scene and values set on screen take the same path.
 */
#include "effects/impacts/ShaderPropertyBench.h"

#include "effects/impacts/ShaderImpactEffect.h"
#include "engine/core/Debug.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"

namespace effects {

LANTERN_REGISTER(ShaderPropertyBench) {
  LANTERN_FIELD(textureA);
  LANTERN_FIELD(textureB);
  LANTERN_FIELD(benchColor);
  LANTERN_FIELD(benchBias);
  LANTERN_FIELD(benchFade);
  LANTERN_FIELD(showTextureA);
  LANTERN_FIELD(showTextureB);
}

void ShaderPropertyBench::Update() {
  auto* renderer = GetComponent<engine::Renderer>();
  engine::Material* m = renderer != nullptr ? renderer->material() : nullptr;
  if (m == nullptr) {
    // The flag is never reset, so a renderer lost again later goes unreported.
    if (!warned_) engine::Debug::LogWarning(ShaderImpactEffect::kNoRenderer, this);
    warned_ = true;
    return;
  }
  m->SetColor(ShaderImpactEffect::kColorProperty, benchColor);
  m->SetFloat(ShaderImpactEffect::kBiasProperty, benchBias);
  m->SetFloat(ShaderImpactEffect::kFadeProperty, benchFade);
  // An unticked toggle passes null each frame, so the texture chosen earlier does not stay on the
  // material.
  m->SetTexture(kTextureAProperty, showTextureA ? textureA.get() : nullptr);
  m->SetTexture(kTextureBProperty, showTextureB ? textureB.get() : nullptr);
}

void ShaderPropertyBench::OnGUI() {
  using engine::GUI;
  // Rows are 20 high and start 20 apart, so they touch without overlapping.
  auto row = [](float y) { return engine::Rect(10, y, 200, 20); };
  GUI::Label(row(40), kFadeLabel);
  // The fade and bias sliders run from the strong end to the weak one.
  benchFade = GUI::HorizontalSlider(row(60), benchFade, 0.6f, -0.2f);
  GUI::Label(row(80), kBiasLabel);
  benchBias = GUI::HorizontalSlider(row(100), benchBias, -0.01f, -0.026f);
  GUI::Label(row(120), kColorLabel);
  // Alpha has no slider and keeps its field value, 0 by default.
  benchColor.r = GUI::HorizontalSlider(row(140), benchColor.r, 0, 1);
  benchColor.g = GUI::HorizontalSlider(row(160), benchColor.g, 0, 1);
  benchColor.b = GUI::HorizontalSlider(row(180), benchColor.b, 0, 1);
  showTextureA = GUI::Toggle(row(200), showTextureA, kTextureACaption);
  showTextureB = GUI::Toggle(row(220), showTextureB, kTextureBCaption);
}

}  // namespace effects
