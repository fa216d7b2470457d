#pragma once
// Draws a line through a list of points (beams, lightning), in world space or in the object's own.
// Headless, the points are what the game set, for it to read back.

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
  LANTERN_OBJECT(LineRenderer, Renderer)

  // A new line has two points, (0, 0, 0) and (0, 0, 1). A larger count adds points at the origin.
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  // An index outside [0, positionCount) throws ArgumentOutOfRangeException.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  bool useWorldSpace() const { return use_world_space_; }
  void SetUseWorldSpace(bool world) { use_world_space_ = world; }

 private:
  void CheckIndex(int index) const;

  std::vector<Vector3> positions_ = {Vector3::zero(), Vector3::forward()};
  bool use_world_space_ = true;
};

}  // namespace engine
