#pragma once
// A level's render set-up: the target frame rate, the culling distances of layers 8 and 9 on the
// main camera and six global shader values, two of which (the pulse colours) swing with real time.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace interaction {

class RenderSetup : public engine::Behaviour {
  LANTERN_OBJECT(RenderSetup, engine::Behaviour)

  // The names under which the level shaders read the globals.
  static constexpr const char* kPulseColorSlow = "pulseColorSlow";
  static constexpr const char* kPulseColorFast = "pulseColorFast";
  static constexpr const char* kBaseColor = "baseColor";
  static constexpr const char* kGlobalValueA = "globalValueA";
  static constexpr const char* kGlobalValueB = "globalValueB";
  static constexpr const char* kGlobalValueC = "globalValueC";
  static constexpr int kTargetFrameRate = 100;
  static constexpr float kValueA = 0.65f;
  static constexpr float kValueC = 1.0f;
  static constexpr int kLayerCount = 32;

  engine::Color baseColor{0.73f, 0.85f, 0.4f, 1.0f};
  float valueB = 0.8f;
  engine::Vector4 pulseColor{0.85f, 0.075f, 0.4f, 0.5f};
  // Radians per second.
  float slowPulseRate = 0.75f;
  float fastPulseRate = 1.5f;
  int layer8CullDistance = 500;
  int layer9CullDistance = 5;

  void Start() override;
  void Update() override;

 private:
  // The pulse colour with its colour channels scaled by s; the alpha stays.
  engine::Color Pulse(float s) const;
};

}  // namespace interaction
