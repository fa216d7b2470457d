#pragma once
// A test bench for the shader impact look: on-screen sliders and toggles set the colour, bias and
// fade properties and two extra textures of its renderer's own material, every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace effects {

class ShaderPropertyBench : public engine::Behaviour {
  LANTERN_OBJECT(ShaderPropertyBench, engine::Behaviour)

 public:
  static constexpr const char* kTextureAProperty = "_DetailTexA";
  static constexpr const char* kTextureBProperty = "_DetailTexB";
  static constexpr const char* kFadeLabel = "Fade";
  static constexpr const char* kBiasLabel = "Bias";
  static constexpr const char* kColorLabel = "Color";
  static constexpr const char* kTextureACaption = "Texture A";
  static constexpr const char* kTextureBCaption = "Texture B";

  engine::Ref<engine::Texture> textureA;
  engine::Ref<engine::Texture> textureB;
  engine::Color benchColor = engine::Color(0, 0, 0, 0);
  float benchBias = -0.02f;
  float benchFade = 0.6f;
  bool showTextureA = false;
  bool showTextureB = false;

  void Update() override;
  void OnGUI() override;

 private:
  bool warned_ = false;
};

}  // namespace effects
