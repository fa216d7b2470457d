/*
 * Start pushes the whole set-up once, and Update then rewrites only the two pulse colours. Later
 * changes to the base colour, `valueB` or the cull distances therefore have no effect, while
 * changes to the pulse colour and its rates show on the next frame.
 */
#include "interaction/ambient/RenderSetup.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "interaction/Required.h"

#include <cmath>
#include <vector>

namespace interaction {

using engine::Shader;

engine::Color RenderSetup::Pulse(float s) const {
  return {pulseColor.x * s, pulseColor.y * s, pulseColor.z * s, pulseColor.w};
}

void RenderSetup::Start() {
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  Shader::SetGlobalColor(kPulseColorSlow, Pulse(1));
  Shader::SetGlobalColor(kPulseColorFast, Pulse(1));
  // The index is the layer number, so the list needs an entry for each layer; those not set below
  // pass 0.
  std::vector<float> distances(kLayerCount, 0.0f);
  distances[8] = static_cast<float>(layer8CullDistance);
  distances[9] = static_cast<float>(layer9CullDistance);
  Required(engine::Camera::main()).SetLayerCullDistances(distances);
  Shader::SetGlobalColor(kBaseColor, baseColor);
  Shader::SetGlobalFloat(kGlobalValueA, kValueA);
  Shader::SetGlobalFloat(kGlobalValueB, valueB);
  Shader::SetGlobalFloat(kGlobalValueC, kValueC);
}

void RenderSetup::Update() {
  const float t = engine::Time::realtimeSinceStartup();
  // The sine runs from -1 to 1, so the colour channels are negative for half of each cycle. At the
  // default rates a cycle takes about 8.4 s here and 4.2 s for the fast colour.
  Shader::SetGlobalColor(kPulseColorSlow, Pulse(std::sin(t * slowPulseRate)));
  Shader::SetGlobalColor(kPulseColorFast, Pulse(std::sin(t * fastPulseRate)));
}

LANTERN_REGISTER(RenderSetup) {
  LANTERN_FIELD(baseColor);
  LANTERN_FIELD(valueB);
  LANTERN_FIELD(pulseColor);
  LANTERN_FIELD(slowPulseRate);
  LANTERN_FIELD(fastPulseRate);
  LANTERN_FIELD(layer8CullDistance);
  LANTERN_FIELD(layer9CullDistance);
}

}  // namespace interaction
