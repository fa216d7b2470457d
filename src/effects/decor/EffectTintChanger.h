#pragma once
// Gives every colour of the materials under its object the hue of one tint colour, keeping each
// colour's own saturation, brightness and alpha, and colours the first light alike; applied
// whenever the tint changes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace effects {

// A colour as hue (a fraction of a turn, in [0, 1)), saturation, value and alpha.
struct TintValue {
  float h = 0, s = 0, v = 0, a = 0;
  TintValue() = default;
  TintValue(float hue, float saturation, float value, float alpha) : h(hue), s(saturation), v(value), a(alpha) {}
};

class EffectTintChanger : public engine::Behaviour {
  LANTERN_OBJECT(EffectTintChanger, engine::Behaviour)

 public:
  // The main colour property is also the one the effect demo browser colours.
  static constexpr const char* kMainColor = "_TintColor";
  static constexpr const char* kSecondColor = "_Color";

  engine::Color tint = engine::Color(0, 0, 0, 0);
  // True: each renderer's own copy of its material; false: the shared material.
  bool useInstanceMaterial = true;

  void Update() override;
  void ApplyTint(engine::GameObject* target, const engine::Color& color);

  static TintValue RgbToHsv(const engine::Color& color);
  static engine::Color HsvToRgb(const TintValue& value);

 private:
  engine::Color lastTint_ = engine::Color(0, 0, 0, 0);
};

}  // namespace effects
