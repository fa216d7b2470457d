#pragma once
// Smooth, non-repeating random motion over game time for the framework's shakes and wobbles,
// sampled from one shared hybrid multifractal (H 1.27, lacunarity 2.04, 8.36 octaves) that is
// made on first use with a clock seed, so each run moves differently.

#include "engine/math/Vector3.h"
#include "framework/MultifractalNoise.h"

namespace framework {

class SmoothNoise {
 public:
  static constexpr float kH = 1.27f;
  static constexpr float kLacunarity = 2.04f;
  static constexpr float kOctaves = 8.36f;

  static MultifractalNoise& SharedNoise();

  // Three unrelated rows of the noise (one per axis) at time × 0.01 × speed; offset 0.58.
  static engine::Vector3 RandomVector3(float speed);
  static float RandomFloat(float speed);
  // The motion of the last second: V(now) - V(now - 1) of the rows above. The difference takes
  // away the offset's constant part, so the result wanders around zero; faster for a larger speed.
  static engine::Vector3 CenteredVector3(float speed);
};

}  // namespace framework
