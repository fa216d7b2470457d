#pragma once
// Editor drawing aids: the markers that components draw in the editor's marker passes
// (OnDrawGizmos for every behaviour, OnDrawGizmosSelected for those of the selected objects), and
// the lines the path helpers sketch. Nothing is drawn headless, and nothing runs a marker pass in
// play: a test or an editing command runs one with RunMarkerPass, which keeps each drawing call of
// the pass, with the gizmo colour and matrix of its call, the way the GUI pass is recorded. Lines
// also go to the frame's LineRecord, wherever they are drawn.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;

enum class GizmoKind { Line, Cube, WireSphere, Icon };

// One drawing call, with its points as given; `matrix` places them in the world.
struct GizmoCall {
  GizmoKind kind = GizmoKind::Line;
  Vector3 from;    // a line's start; a shape's centre; an icon's place
  Vector3 to;      // a line's end
  Vector3 size;    // a cube's size
  float radius = 0;
  std::string icon;  // an icon's image name
  bool allowScaling = true;  // an icon shrinks with distance
  Color color;
  Matrix4x4 matrix = Matrix4x4::identity();
  Ref<Behaviour> owner;  // whose marker pass drew it; null outside a pass
};

class Gizmos {
 public:
  // Both stay as they were left, from one behaviour's markers to the next.
  static Color color() { return color_; }
  static void SetColor(const Color& c) { color_ = c; }
  static Matrix4x4 matrix() { return matrix_; }
  static void SetMatrix(const Matrix4x4& m) { matrix_ = m; }

  static void DrawLine(const Vector3& from, const Vector3& to);
  // A solid box of that size about the centre.
  static void DrawCube(const Vector3& center, const Vector3& size);
  static void DrawWireSphere(const Vector3& center, float radius);
  // The image of that name (from the editor's gizmo folder) at the place.
  static void DrawIcon(const Vector3& center, const std::string& name, bool allowScaling = true);

  // One marker pass over the active scene: OnDrawGizmos of every active and enabled behaviour in
  // scene order, each followed by its OnDrawGizmosSelected when its object is among `selected`.
  static void RunMarkerPass(const std::vector<GameObject*>& selected = {});
  // The calls of the last marker pass (empty before the first).
  static const std::vector<GizmoCall>& LastPass();

  static void Reset();

 private:
  static void Record(GizmoCall call);

  static inline Color color_ = Color::white();
  static inline Matrix4x4 matrix_ = Matrix4x4::identity();
};

}  // namespace engine
