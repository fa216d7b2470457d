#pragma once
// The immediate-mode GUI's working state: what the pass in progress has drawn, its groups and
// layout areas, the mouse as the pass sees it, and what lasts from pass to pass (GUI.depth per
// behaviour, the pressed button). Internal to GUI, GUILayout, GUIUtility, Event and GUIRecord.

#include "engine/gui/Event.h"
#include "engine/gui/GUIRecord.h"
#include "engine/gui/GUISkin.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {

// A group or area: what it clips to and where its contents' origin lies, in screen GUI pixels
// before the GUI matrix.
struct GUIClip {
  Rect clip;
  Vector2 origin;
};

// A layout area: rectangles are handed out top to bottom from `rect` (in its group's space).
struct GUILayoutArea {
  GUILayoutArea() = default;
  explicit GUILayoutArea(const Rect& r) : rect(r) {}

  Rect rect;
  float cursor = 0;
  // For scroll views: where its own record and its reservation in the outer area are.
  bool is_scroll_view = false;
  size_t record_index = 0;
  Rect view;  // in the outer group's space
  float fixed_height = -1;
  float max_height = -1;
  bool expand_height = true;
  int key = 0;
};

// A control by its owner and its place among the owner's controls that take the mouse in a pass.
using GUIControlId = std::pair<int, int>;

struct GUIState {
  // Lasting.
  Ref<GUISkin> skin;
  Ref<GUISkin> default_skin;
  int depth = 0;
  Color color = Color::white();
  Matrix4x4 matrix = Matrix4x4::identity();
  bool enabled = true;
  std::string tooltip;
  GUIControlId hot{0, -1};
  std::map<int, int> depths;  // by behaviour instance id
  std::map<GUIControlId, std::pair<float, float>> scroll_sizes;  // content and view height, last pass
  GUIPassRecord last;

  // The pass in progress.
  bool in_pass = false;
  GUIPassRecord record;
  Ref<Behaviour> owner;
  int owner_id = 0;
  int control_ordinal = 0;
  int scroll_ordinal = 0;
  std::vector<GUIClip> clips;
  std::vector<GUILayoutArea> layout;
  Vector2 mouse;  // screen GUI pixels
  bool mouse_down = false;
  bool mouse_held = false;
  bool mouse_up = false;
  Vector2 scroll_delta;
  GUIControlId press{0, -1};
  Event event;

  static GUIState& Get();

  // The mouse under the inverse of the GUI matrix; worked out again only when the matrix or the
  // mouse changed, as a pass asks it for every control.
  Vector3 MouseUnderMatrix() const;

  // Throws ArgumentException outside a pass.
  void RequirePass() const;
  // A rectangle of the current group in screen GUI pixels (before the matrix).
  Rect ToScreen(const Rect& local) const;
  // The mouse in the space of the current group: before the matrix, relative to the group origin.
  Vector2 LocalMouse() const;
  // The mouse inside the rectangle (screen GUI pixels) and inside what the groups show.
  bool Hit(const Rect& screen) const;
  // Whether a control that a click works (a button, a toggle, a grid cell) was clicked: the press
  // over it makes it the pressed control (the last drawn under the press takes it), and the release
  // over it while it is the pressed one is its click. Nothing reacts while GUI.enabled is false.
  bool Clicked(const Rect& screen, GUIControlId id);
  GUISkin& CurrentSkin();
  // The box around a rectangle turned by a GUI matrix.
  static Rect Transformed(const Matrix4x4& m, const Rect& r);
  // Records a call at a rectangle given in screen GUI pixels; the tooltip follows the pointer.
  GUICall& Record(GUICallKind kind, const Rect& screen, const GUIContent& content, const GUIStyle& style);
  void PushClip(const Rect& screen, const Vector2& origin);
  bool PopClip(const char* what);

 private:
  struct MouseUnder {
    bool known = false;
    Matrix4x4 matrix;
    Vector2 mouse;
    Vector3 point;
  };
  mutable MouseUnder mouse_under_;
};

}  // namespace engine
