/*
 * Once, at start, draws two numbers and writes them as the impact pattern's offset on the material
 * of the renderer beside it; without a material it logs a warning and changes nothing.
 */
#include "effects/impacts/RandomTextureOffset.h"

#include "effects/impacts/ShaderImpactEffect.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"

namespace effects {

LANTERN_REGISTER(RandomTextureOffset) {}

void RandomTextureOffset::Start() {
  auto* renderer = GetComponent<engine::Renderer>();
  engine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
  if (material == nullptr) {
    engine::Debug::LogWarning(ShaderImpactEffect::kNoRenderer, this);
    return;
  }
  // The axes are drawn separately, so x may be 2.5 while y is 7.
  const float x = engine::Random::Range(ShaderImpactEffect::kOffsetMin, ShaderImpactEffect::kOffsetMax);
  const float y = engine::Random::Range(ShaderImpactEffect::kOffsetMin, ShaderImpactEffect::kOffsetMax);
  material->SetTextureOffset(ShaderImpactEffect::kPatternProperty, engine::Vector2(x, y));
}

}  // namespace effects
