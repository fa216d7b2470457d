#pragma once
// The game's seedable random numbers (xorshift128). Tests start from a fixed seed: the state is
// reset with the other statics.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

class Random {
 public:
  // The seed the state returns to on every statics reset.
  static constexpr int kDefaultSeed = 0x4C414E54;

  static void InitState(int seed);
  // In [0, 1], both ends included.
  static float value();
  // In [min, max], both ends included.
  static float Range(float min, float max);
  // In [min, max): the top is excluded; min when max <= min.
  static int Range(int min, int max);
  // Uniform in the ball of radius 1.
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  // Uniform in the disc of radius 1.
  static Vector2 insideUnitCircle();
  // A random rotation, quick but not evenly spread over all rotations.
  static Quaternion rotation();
  // Evenly spread over all rotations.
  static Quaternion rotationUniform();

 private:
  static std::uint32_t Next();
  static inline std::uint32_t s_[4] = {};
};

}  // namespace engine
