#pragma once
// Helpers of the immediate-mode GUI.

#include "engine/math/Vector2.h"

namespace engine {

class GUIUtility {
 public:
  // Turns what is drawn next by `angle` degrees (clockwise on screen) around a point given in the
  // current group's space: GUI.matrix becomes that rotation applied after the present matrix.
  static void RotateAroundPivot(float angle, const Vector2& pivotPoint);
};

}  // namespace engine
