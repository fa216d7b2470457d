#pragma once
// Bakes the lookup texture of the ramp lighting shader and hands shader and texture to the
// materials of its object's renderers. Across the texture a three-colour ramp (dark, mid, lit);
// up it a normalised specular term (in alpha), a fresnel and a rim term. In a running game only
// the texture's wrap mode is set at start; baking runs in the editor or on an explicit call.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace interaction {

class GradientTextureBuilder : public engine::Behaviour {
  LANTERN_OBJECT(GradientTextureBuilder, engine::Behaviour)

  // The lighting shader the level materials use, and its ramp property.
  static constexpr const char* kRampShaderName = "Lantern/RampLighting";
  static constexpr const char* kRampTextureProperty = "_Ramp";
  static constexpr int kPreviewWidth = 32;
  static constexpr int kPreviewHeight = 64;

  float intensity = 1.0f;
  std::vector<engine::Ref<engine::Renderer>> renderers;
  engine::Ref<engine::Shader> rampShader;
  float diffuseLevel = 1.0f;
  engine::Color litColour{188 / 255.0f, 158 / 255.0f, 118 / 255.0f, 0};
  engine::Color midColour{86 / 255.0f, 91 / 255.0f, 108 / 255.0f, 0};
  engine::Color darkColour{44 / 255.0f, 54 / 255.0f, 57 / 255.0f, 0};
  float rampShift = 0;
  float falloff = 0;
  float specularIntensity = 1.0f;
  // The specular exponent / 128.
  float shininess = 0.078125f;
  float fresnelIntensity = 0;
  float fresnelBias = 0.5f;
  engine::Color fresnelColour{86 / 255.0f, 91 / 255.0f, 108 / 255.0f, 0};
  float rimIntensity = 0;
  engine::Color rimColour{1.0f, 82 / 255.0f, 82 / 255.0f, 0};
  int width = 128;
  int height = 128;
  engine::Ref<engine::Texture2D> texture;
  // The texture this component made last: a rebake replaces it, never a texture assigned by hand.
  engine::Ref<engine::Texture2D> ownTexture;
  int renderQueueOffset = 0;
  bool includeChildren = true;

  void Start() override;
  void BakePreview();
  void Bake();
  void Refresh();
  void CollectRenderers();
  void ApplyToMaterials(engine::Shader* shader, engine::Texture2D* ramp);
  engine::Color PixelColour(float u, float v) const;
  void Fill(engine::Texture2D& target) const;
  void BakeAt(int w, int h);

  // Makes the ramp shader known to Shader::Find.
  static void RegisterRampShader();
};

}  // namespace interaction
