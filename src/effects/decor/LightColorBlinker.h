#pragma once
// Switches the light on its object between two colours at randomised intervals: the second
// colour is the light's own, so the light flickers away from and back to how it was placed.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"

namespace effects {

class LightColorBlinker : public engine::Behaviour {
  LANTERN_OBJECT(LightColorBlinker, engine::Behaviour)

 public:
  static constexpr const char* kNoLight = "Light blinker has no light on its object; it does nothing";

  engine::Color colorA = engine::Color::white();
  engine::Color colorB = engine::Color::white();
  // The longest wait between two switches; the shortest is half of it.
  float interval = 1.0f;

  void Start() override;
  void Update() override;

  float timer() const { return timer_; }

 private:
  float timer_ = 0;
  engine::Ref<engine::Light> light_;
};

// The same blinker under the second name that scenes use for it.
class LightColorBlinkerAlt : public LightColorBlinker {
  LANTERN_OBJECT(LightColorBlinkerAlt, LightColorBlinker)
};

}  // namespace effects
