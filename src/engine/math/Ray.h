#pragma once
// A half-line from origin along a unit direction: picking and line-of-sight queries.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Ray() = default;
  // direction is normalised (a zero direction stays zero).
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
