/*
 * Keeps a light's settings as plain values that the setters store unchanged, with no clamping.
 */
#pragma once
// A light in the scene. Headless it lights nothing; its settings are what the game switches.

#include "engine/core/SwitchableComponent.h"
#include "engine/math/Color.h"

namespace engine {

// The numbers are repeated in the name table at the end of the file, so a new or renumbered type
// must be changed in both places.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public SwitchableComponent {
  LANTERN_OBJECT(Light, SwitchableComponent)

  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  float intensity() const { return intensity_; }
  void SetIntensity(float v) { intensity_ = v; }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float range() const { return range_; }
  void SetRange(float v) { range_ = v; }
  float spotAngle() const { return spot_angle_; }  // degrees
  void SetSpotAngle(float v) { spot_angle_ = v; }

 private:
  LightType type_ = LightType::Point;
  float intensity_ = 1.0f;
  Color color_ = Color::white();
  float range_ = 10.0f;
  float spot_angle_ = 30.0f;
};

}  // namespace engine

// Stands outside the namespace, hence the qualified type name.
LANTERN_ENUM_NAMES(engine::LightType, {{"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3}});
