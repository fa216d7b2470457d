/*
 * Computes a lighting ramp pixel by pixel and puts it on the shared materials of a set of
 * renderers. Both bakes lead to BakeAt, which refills or replaces the builder's texture, while
 * Refresh hands out the current one without computing it. `texture` is the ramp in use and
 * `ownTexture` the one made here; comparing them decides what may be destroyed. CollectRenderers
 * must run before ApplyToMaterials, which works through the list it fills.
 */
#include "interaction/testscripts/GradientTextureBuilder.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "interaction/Required.h"

#include <algorithm>
#include <cmath>

namespace interaction {

using engine::Color;
using engine::Mathf;

namespace {

// 8 * pi, the divisor that scales the specular term in PixelColour.
constexpr float kEightPi = 25.132742f;

// Gives the clamped position of `x` between the ends: 0 between -1 and 1 gives 0.5. Equal ends
// give 0 instead of a division by zero.
float InverseLerp(float a, float b, float x) { return a == b ? 0.0f : Mathf::Clamp01((x - a) / (b - a)); }

Color LerpColour(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha is scaled like the colour channels, because it carries the specular term.
Color Scaled(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

Color Sum(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

}  // namespace

void GradientTextureBuilder::RegisterRampShader() {
  engine::Shader::Register(kRampShaderName, {kRampTextureProperty});
}

// After the engine's own shader reset, so the name is known in every run and every test.
LANTERN_STATIC_RESET_PRIORITY(GradientTextureBuilder, 1) { GradientTextureBuilder::RegisterRampShader(); }

void GradientTextureBuilder::Start() {
  // Clamping keeps samples at one edge from blending with the opposite edge. This is done outside
  // the editor too, where nothing else here runs.
  if (texture) texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  if (!engine::Application::isEditor()) return;
  // Found before any bake, since ApplyToMaterials leaves the materials' shaders alone while this
  // is null.
  rampShader = engine::Shader::Find(kRampShaderName);
  CollectRenderers();
  if (!texture) BakePreview();
}

void GradientTextureBuilder::BakePreview() {
  CollectRenderers();
  BakeAt(kPreviewWidth, kPreviewHeight);
}

void GradientTextureBuilder::Bake() {
  CollectRenderers();
  BakeAt(width, height);
}

void GradientTextureBuilder::Refresh() {
  if (!engine::Application::isEditor()) return;
  CollectRenderers();
  ApplyToMaterials(rampShader.get(), texture.get());
  // Reached when another texture has taken the place of the one made here. The materials are given
  // the new one first, and then the old one is destroyed.
  if (ownTexture && ownTexture.get() != texture.get()) engine::Object::DestroyImmediate(ownTexture.get());
}

void GradientTextureBuilder::CollectRenderers() {
  renderers.clear();
  if (includeChildren) {
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) renderers.emplace_back(r);
  } else {
    // With no renderer on the object this stores an empty entry, which ApplyToMaterials meets as
    // an error.
    renderers.emplace_back(GetComponent<engine::Renderer>());
  }
}

// A null shader or ramp leaves that part of a material unchanged, but the render queue is set in
// either case. The materials are shared, so other objects that use them change as well.
void GradientTextureBuilder::ApplyToMaterials(engine::Shader* shader, engine::Texture2D* ramp) {
  if (ramp != nullptr) ramp->SetWrapMode(engine::TextureWrapMode::Clamp);
  for (const auto& renderer : renderers) {
    // A missing renderer ends the pass with the engine's error; earlier materials keep their change.
    for (engine::Material* material : Required(renderer.get()).sharedMaterials()) {
      if (material == nullptr) continue;
      if (shader != nullptr && material->shader() != shader) material->SetShader(shader);
      if (ramp != nullptr) material->SetTexture(kRampTextureProperty, ramp);
      material->SetRenderQueue(engine::Shader::kGeometryQueue + renderQueueOffset);
    }
  }
}

// `u` runs along the dark-to-lit ramp and `v` drives the falloff, highlight and edge terms. Red,
// green and blue carry the colour, and the highlight is added to alpha alone.
Color GradientTextureBuilder::PixelColour(float u, float v) const {
  const float a = u * std::pow(v, falloff);
  // With `falloff` 1, `diffuseLevel` 1 and `v` 0.5 this is 1.25 * 0.5 = 0.625. The lower limit of
  // 0 prevents negative light.
  const float k = (1 + falloff * 0.25f) * std::max(0.0f, diffuseLevel - (1 - v) * falloff);
  const float e = 2 * a - 1;
  const float t1 = InverseLerp(-rampShift, 1, e);
  // Two blends share the range of `e`. With `rampShift` 0, -1 is dark, 0 is mid and 1 is lit, so
  // -0.5 lies halfway from dark to mid. The -0.99 keeps the dark blend's range from shrinking to
  // nothing when `rampShift` reaches 1.
  const float t2 = InverseLerp(-1, std::max(-0.99f, -rampShift), e);
  const Color ramp = LerpColour(darkColour, LerpColour(midColour, litColour, t1), t2);
  const Color diffuse = Scaled(ramp, k);
  const float n = shininess * 128;
  // The factor after the power grows with `n`, so a tighter highlight is also a brighter one. At
  // `n` 0 it is 8 / 25.13, about 0.32.
  const float specular =
      std::pow(v, n) * specularIntensity * (n + 2) * (n + 4) / (kEightPi * (std::exp2(-n / 2) + n));
  const float f0 = Mathf::Lerp(0.3f, -1.0f, fresnelBias);
  // Full strength at `v` 0 whatever the bias. At `v` 1 a bias of 0 leaves 0.3, while a bias of 1
  // makes the sum negative and the limit turns it into 0.
  const float fresnel = fresnelIntensity * std::max(0.0f, f0 + (1 - f0) * std::pow(1 - v, 5.0f));
  const float rim = rimIntensity * 0.5f * Mathf::Clamp01(1 - v) * Mathf::Clamp01(1 - a);
  Color result = Scaled(diffuse, intensity);
  result = Sum(result, Scaled(fresnelColour, fresnel));
  result = Sum(result, Scaled(rimColour, rim));
  result = Sum(result, Color(0, 0, 0, specular));
  return Scaled(result, intensity);
}

// Coordinates are the pixel index over the size, so they start at 0 and stop short of 1: a width
// of 4 gives 0, 0.25, 0.5 and 0.75.
void GradientTextureBuilder::Fill(engine::Texture2D& target) const {
  const int w = target.width();
  const int h = target.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      target.SetPixel(x, y, PixelColour(static_cast<float>(x) / static_cast<float>(w),
                                        static_cast<float>(y) / static_cast<float>(h)));
}

void GradientTextureBuilder::BakeAt(int w, int h) {
  // True only for a texture made here. One assigned from elsewhere is neither refilled nor
  // destroyed; a new texture takes its place.
  const bool own = texture && texture.get() == ownTexture.get();
  if (own && texture->width() == w && texture->height() == h) {
    Fill(*texture);
    // Needed after Fill, since pixels that were set reach the graphics card only through Apply.
    texture->Apply(true, false);
    ApplyToMaterials(rampShader.get(), texture.get());
    return;
  }
  if (own) engine::Object::DestroyImmediate(texture.get());
  auto* made = new engine::Texture2D(w, h, engine::TextureFormat::ARGB32, false);
  ownTexture = made;
  Fill(*made);
  made->Apply(true, false);
  ApplyToMaterials(rampShader.get(), made);
  texture = made;
}

LANTERN_REGISTER(GradientTextureBuilder) {
  LANTERN_FIELD(intensity);
  LANTERN_FIELD(renderers);
  LANTERN_FIELD(rampShader);
  LANTERN_FIELD(diffuseLevel);
  LANTERN_FIELD(litColour);
  LANTERN_FIELD(midColour);
  LANTERN_FIELD(darkColour);
  LANTERN_FIELD(rampShift);
  LANTERN_FIELD(falloff);
  LANTERN_FIELD(specularIntensity);
  LANTERN_FIELD(shininess);
  LANTERN_FIELD(fresnelIntensity);
  LANTERN_FIELD(fresnelBias);
  LANTERN_FIELD(fresnelColour);
  LANTERN_FIELD(rimIntensity);
  LANTERN_FIELD(rimColour);
  LANTERN_FIELD(width);
  LANTERN_FIELD(height);
  LANTERN_FIELD(texture);
  LANTERN_FIELD(ownTexture);
  LANTERN_FIELD(renderQueueOffset);
  LANTERN_FIELD(includeChildren);
  LANTERN_CALLABLE(BakePreview);
  LANTERN_CALLABLE(Bake);
  LANTERN_CALLABLE(Refresh);
}

}  // namespace interaction
