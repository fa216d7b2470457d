/*
 * Adds a turn about a point of the current group to the GUI matrix.
 */
#include "engine/gui/GUIUtility.h"

#include "engine/gui/GUIState.h"

namespace engine {

void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivotPoint) {
  GUIState& s = GUIState::Get();
  Rect at = s.ToScreen(Rect(pivotPoint.x, pivotPoint.y, 0, 0));
  Vector3 p(at.x, at.y, 0);
  // Read right to left: pivot to the origin, turn, then back.
  Matrix4x4 turn = Matrix4x4::Translate(p) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, angle)) * Matrix4x4::Translate(-p);
  s.matrix = turn * s.matrix;
}

}  // namespace engine
