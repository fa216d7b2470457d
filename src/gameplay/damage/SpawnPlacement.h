#pragma once
// Where a respawned object goes: a position and a rotation, with the tests and moves that make a
// free spot of it (no respawn blocker near, standing on the ground).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gameplay {

class SpawnPlacement {
 public:
  static constexpr float kGroundClearance = 0.05f;  // above the ground found
  static constexpr const char* kTooFewAttemptsWarning =
      "SpawnPlacement: no free position was found; the spot stays occupied";

  SpawnPlacement() = default;
  SpawnPlacement(const engine::Vector3& position, const engine::Quaternion& rotation)
      : Position(position), Rotation(rotation) {}
  virtual ~SpawnPlacement() = default;
  SpawnPlacement(const SpawnPlacement&) = default;
  SpawnPlacement& operator=(const SpawnPlacement&) = default;

  engine::Vector3 Position;
  engine::Quaternion Rotation = engine::Quaternion::identity();

  // Whether a sphere of that radius at the position meets a respawn blocker (the layers that mark
  // an occupied spot).
  virtual bool IsBlocked(float radius) const;

  // Steps the position sideways at random, less than a unit at a time, until it is free; each try
  // spends an attempt, and the last attempt only warns. False when no free position was reached.
  static bool TryFindFreePosition(SpawnPlacement& placement, int attempts, float radius);
  // Puts the position on what a sphere cast straight down finds, from `height` above it over twice
  // that distance; nothing for height 0 or when nothing is found.
  static void DropToGround(SpawnPlacement& placement, float radius, float height);
};

}  // namespace gameplay
