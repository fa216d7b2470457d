/*
 * Toggles the light by a running timer: Start finds the light and takes its colour as the second
 * one, replacing a value set in the scene, and Update switches colours whenever the timer reaches
 * the interval.
 */
#include "effects/decor/LightColorBlinker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace effects {

LANTERN_REGISTER(LightColorBlinker) {
  LANTERN_FIELD(colorA);
  LANTERN_FIELD(colorB);
  LANTERN_FIELD(interval);
  t.Field("timer", &LightColorBlinker::timer_, engine::Access::Private);
  t.Field("light", &LightColorBlinker::light_, engine::Access::Private);
}

LANTERN_REGISTER(LightColorBlinkerAlt) {}

void LightColorBlinker::Start() {
  light_ = GetComponent<engine::Light>();
  if (!light_) {
    engine::Debug::LogWarning(kNoLight, this);
    return;
  }
  colorB = light_->color();
}

void LightColorBlinker::Update() {
  engine::Light* light = light_.get();
  if (light == nullptr) return;
  timer_ += engine::Time::deltaTime();
  if (timer_ < interval) return;
  // Starting the count above zero makes the next wait between half an interval and a whole one.
  timer_ = 0.5f * engine::Random::Range(0.0f, interval);
  // Any colour other than colorA turns to colorA, so the toggle needs no state of its own.
  light->SetColor(light->color() != colorA ? colorA : colorB);
}

}  // namespace effects
