#pragma once
// Editor drawing aids: the path helpers sketch their curves with gizmo lines. Nothing is drawn
// headless; each line is kept in the frame's LineRecord with the gizmo colour of its call.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Gizmos {
 public:
  static Color color() { return color_; }
  static void SetColor(const Color& c) { color_ = c; }
  static void DrawLine(const Vector3& from, const Vector3& to);
  static void Reset() { color_ = Color::white(); }

 private:
  static inline Color color_ = Color::white();
};

}  // namespace engine
