#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

template <typename T>
T MinOf(std::initializer_list<T> values) {
  if (values.size() == 0) return T{};
  T m = *values.begin();
  for (T v : values) m = v < m ? v : m;
  return m;
}

template <typename T>
T MaxOf(std::initializer_list<T> values) {
  if (values.size() == 0) return T{};
  T m = *values.begin();
  for (T v : values) m = v > m ? v : m;
  return m;
}

// The noise is our own improved gradient noise: the permutation comes from a fixed xorshift
// shuffle of 0..255, so values are stable across builds but not bit-identical to any other noise.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  std::uint32_t s = 0x9E3779B9u;
  for (int i = 255; i > 0; --i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    auto j = static_cast<std::size_t>(s % static_cast<std::uint32_t>(i + 1));
    auto t = p[static_cast<std::size_t>(i)];
    p[static_cast<std::size_t>(i)] = p[j];
    p[j] = t;
  }
  std::array<std::uint8_t, 512> twice{};
  for (std::size_t i = 0; i < 512; ++i) twice[i] = p[i & 255];
  return twice;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight gradients: the axes and the diagonals, which keeps |noise| <= 1 in two dimensions.
float Gradient(std::uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return MinOf(values); }
float Mathf::Max(std::initializer_list<float> values) { return MaxOf(values); }
int Mathf::Min(std::initializer_list<int> values) { return MinOf(values); }
int Mathf::Max(std::initializer_list<int> values) { return MaxOf(values); }

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Polynomial fit of exp(-x), good for the small x of one frame.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Overshoot guard. The velocity is (output - originalTo) / deltaTime, i.e. zero; written as zero
  // so that a zero delta (time scale 0) does not leave NaN in the caller's velocity.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::Gamma(float value, float absmax, float gamma) {
  bool negative = value < 0.0f;
  float absval = Abs(value);
  if (absval > absmax) return negative ? -absval : absval;
  float result = Pow(absval / absmax, gamma) * absmax;
  return negative ? -result : result;
}

int Mathf::NextPowerOfTwo(int value) {
  // Unsigned so that 0 and the top values wrap instead of overflowing; NextPowerOfTwo(0) == 0.
  auto v = static_cast<std::uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  int next = NextPowerOfTwo(value);
  if (next <= 0) return 1 << 30;  // above 2^30 the next power does not fit an int
  int prev = next >> 1;
  return (value - prev < next - value) ? prev : next;
}

float Mathf::PerlinNoise(float x, float y) {
  float fx = Floor(x);
  float fy = Floor(y);
  // The table repeats every 256 cells; wrapping in int keeps negative coordinates smooth.
  auto xi = static_cast<std::size_t>(static_cast<long long>(fx) & 255);
  auto yi = static_cast<std::size_t>(static_cast<long long>(fy) & 255);
  x -= fx;
  y -= fy;
  float u = Fade(x);
  float v = Fade(y);
  const auto& p = kPermutation;
  std::size_t a = p[xi] + yi;
  std::size_t b = p[xi + 1] + yi;
  float n = LerpUnclamped(LerpUnclamped(Gradient(p[a], x, y), Gradient(p[b], x - 1.0f, y), u),
                          LerpUnclamped(Gradient(p[a + 1], x, y - 1.0f), Gradient(p[b + 1], x - 1.0f, y - 1.0f), u),
                          v);
  return (n + 1.0f) * 0.5f;
}

}  // namespace engine
