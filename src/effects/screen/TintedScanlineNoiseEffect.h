#pragma once
// A camera's full-screen image effect: the rendered view drawn through a material of its shader,
// which receives a tint, contrast, brightness, a per-frame random value, a distortion and a scale,
// and the optional vignette, scan-line and noise textures. The component only keeps the values in
// range and hands them over; what they look like is the shader's business.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace effects {

class TintedScanlineNoiseEffect : public engine::Behaviour {
  LANTERN_OBJECT(TintedScanlineNoiseEffect, engine::Behaviour)

 public:
  static constexpr const char* kContrast = "_Contrast";
  static constexpr const char* kBrightness = "_Brightness";
  static constexpr const char* kTint = "_TintColor";
  static constexpr const char* kRandom = "_RandomValue";
  static constexpr const char* kDistortion = "_Distortion";
  static constexpr const char* kScale = "_Scale";
  static constexpr const char* kVignetteTexture = "_VignetteTex";
  static constexpr const char* kScanLineTexture = "_ScanLineTex";
  static constexpr const char* kScanLineTiling = "_ScanLineTileAmount";
  static constexpr const char* kNoiseTexture = "_NoiseTex";
  static constexpr const char* kNoiseSpeedX = "_NoiseXSpeed";
  static constexpr const char* kNoiseSpeedY = "_NoiseYSpeed";

  engine::Ref<engine::Shader> shader;
  float contrast = 2;
  float brightness = 1;
  engine::Color tint = engine::Color::white();
  engine::Ref<engine::Texture> vignetteTexture;
  engine::Ref<engine::Texture> scanLineTexture;
  float scanLineTiling = 4;
  engine::Ref<engine::Texture> noiseTexture;
  float noiseSpeedX = 100;
  float noiseSpeedY = 100;
  float distortion = 0.2f;
  float scale = 0.8f;

  // Made from the shader on first use, and again after it was destroyed.
  engine::Material* EffectMaterial();
  float randomValue() const { return randomValue_; }

  void Start() override;
  void Update() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  void OnDisable() override;

 private:
  float randomValue_ = 0;
  engine::Ref<engine::Material> effectMaterial_;
};

}  // namespace effects
