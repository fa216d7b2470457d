/*
 * Draws the camera image through a material built on demand from the shader. Start switches the
 * component off where image effects or the shader are unsupported, Update clamps the public
 * settings and picks a new random value, and OnRenderImage copies the settings into the material
 * and blits with it. The material lives from its first use until OnDisable; a later render builds
 * a new one.
 */
#include "effects/screen/TintedScanlineNoiseEffect.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/SystemInfo.h"

namespace effects {

LANTERN_REGISTER(TintedScanlineNoiseEffect) {
  LANTERN_FIELD(shader);
  LANTERN_FIELD(contrast);
  LANTERN_FIELD(brightness);
  LANTERN_FIELD(tint);
  LANTERN_FIELD(vignetteTexture);
  LANTERN_FIELD(scanLineTexture);
  LANTERN_FIELD(scanLineTiling);
  LANTERN_FIELD(noiseTexture);
  LANTERN_FIELD(noiseSpeedX);
  LANTERN_FIELD(noiseSpeedY);
  LANTERN_FIELD(distortion);
  LANTERN_FIELD(scale);
  t.Field("randomValue", &TintedScanlineNoiseEffect::randomValue_, engine::Access::Private);
  t.Field("effectMaterial", &TintedScanlineNoiseEffect::effectMaterial_, engine::Access::Private);
}

engine::Material* TintedScanlineNoiseEffect::EffectMaterial() {
  if (!effectMaterial_) {
    auto* material = new engine::Material(shader.get());
    material->SetHideFlags(engine::HideFlags::HideAndDontSave);
    effectMaterial_ = material;
  }
  return effectMaterial_.get();
}

void TintedScanlineNoiseEffect::Start() {
  if (!engine::SystemInfo::supportsImageEffects() || !shader || !shader->isSupported()) SetEnabled(false);
}

// The clamped values are written back to the public fields, so a contrast of 6 reads as 4
// afterwards. The random value changes once per update, so two renders between updates share it.
void TintedScanlineNoiseEffect::Update() {
  contrast = engine::Mathf::Clamp(contrast, 0.0f, 4.0f);
  brightness = engine::Mathf::Clamp(brightness, 0.0f, 2.0f);
  randomValue_ = engine::Random::Range(-1.0f, 1.0f);
  distortion = engine::Mathf::Clamp(distortion, -1.0f, 1.0f);
  scale = engine::Mathf::Clamp(scale, 0.0f, 3.0f);
}

void TintedScanlineNoiseEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  // Without a shader the view is still copied, so the destination gets an unaltered image.
  if (!shader) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  engine::Material* m = EffectMaterial();
  m->SetFloat(kContrast, contrast);
  m->SetFloat(kBrightness, brightness);
  m->SetColor(kTint, tint);
  m->SetFloat(kRandom, randomValue_);
  m->SetFloat(kDistortion, distortion);
  m->SetFloat(kScale, scale);
  // An unset texture is skipped together with its tiling or speed values; the material keeps
  // whatever it held for them.
  if (vignetteTexture) m->SetTexture(kVignetteTexture, vignetteTexture.get());
  if (scanLineTexture) {
    m->SetTexture(kScanLineTexture, scanLineTexture.get());
    m->SetFloat(kScanLineTiling, scanLineTiling);
  }
  if (noiseTexture) {
    m->SetTexture(kNoiseTexture, noiseTexture.get());
    m->SetFloat(kNoiseSpeedX, noiseSpeedX);
    m->SetFloat(kNoiseSpeedY, noiseSpeedY);
  }
  engine::Graphics::Blit(source, destination, m);
}

void TintedScanlineNoiseEffect::OnDisable() {
  if (engine::Material* m = effectMaterial_.get()) DestroyImmediate(m);
}

}  // namespace effects
