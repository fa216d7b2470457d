#include "engine/math/Random.h"

#include "engine/core/Statics.h"

namespace engine {

LANTERN_STATIC_RESET(Random) { Random::InitState(Random::kDefaultSeed); }

namespace {
// Seeds before the first statics reset, e.g. for a run outside the test fixture.
[[maybe_unused]] const bool seeded = (Random::InitState(Random::kDefaultSeed), true);
}  // namespace

void Random::InitState(int seed) {
  // Spread the seed over the four words with the linear congruential step of the classic
  // generator initialisation; the words can never all be zero.
  s_[0] = static_cast<std::uint32_t>(seed);
  for (int i = 1; i < 4; ++i) s_[i] = 1812433253u * (s_[i - 1] ^ (s_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
}

std::uint32_t Random::Next() {
  std::uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

float Random::value() {
  // 23 bits over 2^23 - 1 steps so that 1 itself can come out.
  return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
  float t = value();
  // Weighted form hits both ends exactly, unlike min + (max - min) * t.
  return max * t + min * (1.0f - t);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Next() % span);
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float phi = Range(0.0f, 2.0f * Mathf::PI);
  float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * Mathf::Cos(phi), r * Mathf::Sin(phi), z};
}

Vector3 Random::insideUnitSphere() {
  // The cube root spreads the radius so that volume, not radius, is uniform.
  return onUnitSphere() * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
  float phi = Range(0.0f, 2.0f * Mathf::PI);
  float r = Mathf::Sqrt(value());
  return {r * Mathf::Cos(phi), r * Mathf::Sin(phi)};
}

Quaternion Random::rotation() {
  Quaternion q(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
  return q.normalized();
}

Quaternion Random::rotationUniform() {
  // Three uniforms mapped onto the unit 3-sphere (subgroup algorithm).
  float u1 = value();
  float u2 = Range(0.0f, 2.0f * Mathf::PI);
  float u3 = Range(0.0f, 2.0f * Mathf::PI);
  float a = Mathf::Sqrt(1.0f - u1);
  float b = Mathf::Sqrt(u1);
  return {a * Mathf::Sin(u2), a * Mathf::Cos(u2), b * Mathf::Sin(u3), b * Mathf::Cos(u3)};
}

}  // namespace engine
