#pragma once
// The scene's lighting settings that the game switches: the ambient colour and how strongly the
// ambient light and the reflections light the scene. Headless, they light nothing.

#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
 public:
  static Color ambientLight() { return ambient_light_; }
  static void SetAmbientLight(const Color& c) { ambient_light_ = c; }
  static float ambientIntensity() { return ambient_intensity_; }
  static void SetAmbientIntensity(float v) { ambient_intensity_ = v; }
  static float reflectionIntensity() { return reflection_intensity_; }
  static void SetReflectionIntensity(float v) { reflection_intensity_ = v; }

  static void Reset();

 private:
  static constexpr Color kDefaultAmbientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);

  static inline Color ambient_light_ = kDefaultAmbientLight;
  static inline float ambient_intensity_ = 1.0f;
  static inline float reflection_intensity_ = 1.0f;
};

}  // namespace engine
