#pragma once
// One charge of the powered device: seconds of running time left, out of a class-wide maximum.

namespace progress {

struct ChargeRecord {
  // Seconds of running time in a full charge.
  static inline float Max = 200.0f;

  float value = Max;

  float Percent() const { return value * 100.0f / Max; }
};

}  // namespace progress
