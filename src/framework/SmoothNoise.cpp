/*
 * Turns game time into a position along fixed rows of one shared noise and returns the value found
 * there. The noise is made by the first call that needs it and kept until the static reset drops
 * it. The position depends on time and speed alone, so two callers with the same speed in the same
 * frame get the same value.
 */
#include "framework/SmoothNoise.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

#include <memory>

namespace framework {
namespace {

// One row of the noise per axis.
constexpr float kRowX = 15.73f;
constexpr float kRowY = 63.94f;
constexpr float kRowZ = 0.2f;
constexpr float kVectorOffset = 0.58f;
constexpr float kFloatRow = 15.7f;
constexpr float kFloatOffset = 0.65f;
constexpr float kTimeScale = 0.01f;

std::unique_ptr<MultifractalNoise>& Shared() {
  static std::unique_ptr<MultifractalNoise> noise;
  return noise;
}

engine::Vector3 Sample(float t) {
  MultifractalNoise& n = SmoothNoise::SharedNoise();
  return {n.HybridMultifractal(t, kRowX, kVectorOffset), n.HybridMultifractal(t, kRowY, kVectorOffset),
          n.HybridMultifractal(t, kRowZ, kVectorOffset)};
}

}  // namespace

// The next use makes a new noise (with a new seed).
LANTERN_STATIC_RESET(SmoothNoise) { Shared().reset(); }

MultifractalNoise& SmoothNoise::SharedNoise() {
  auto& noise = Shared();
  if (!noise) noise = std::make_unique<MultifractalNoise>(kH, kLacunarity, kOctaves);
  return *noise;
}

engine::Vector3 SmoothNoise::RandomVector3(float speed) {
  return Sample(engine::Time::time() * kTimeScale * speed);
}

float SmoothNoise::RandomFloat(float speed) {
  return SharedNoise().HybridMultifractal(engine::Time::time() * kTimeScale * speed * kTimeScale, kFloatRow,
                                          kFloatOffset);
}

// At speed 3 the two samples lie 0.03 apart on each row.
engine::Vector3 SmoothNoise::CenteredVector3(float speed) {
  float now = engine::Time::time();
  return Sample(now * kTimeScale * speed) - Sample((now - 1.0f) * kTimeScale * speed);
}

}  // namespace framework
