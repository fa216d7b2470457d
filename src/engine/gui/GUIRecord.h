#pragma once
// What the immediate-mode GUI drew: each pass (one per frame) is kept as the list of its calls in
// drawing order, later calls on top. Tests read the last pass and click what it drew. A selection
// grid is one call per cell, in the order of its texts.

#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <string_view>
#include <vector>

namespace engine {

enum class GUICallKind { Box, Label, Button, DrawTexture, Group, ScrollView, Area, HorizontalSlider, Toggle, SelectionGrid };

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

struct GUICall {
  GUICallKind kind = GUICallKind::Box;
  // Screen GUI pixels (origin top-left) after the enclosing groups and the GUI matrix; under a
  // rotation, the box around the turned rectangle.
  Rect rect;
  GUIContent content;  // for DrawTexture, the texture is content.image
  Color color;         // GUI.color at the call
  GUIStyle style;
  int depth = 0;       // GUI.depth at the call
  bool enabled = true; // GUI.enabled at the call
  Matrix4x4 matrix;
  ScaleMode scaleMode = ScaleMode::StretchToFill;
  Ref<Behaviour> owner;  // whose OnGUI drew it
  bool clicked = false;  // a button that answered true, a toggle that flipped, the grid cell clicked
  float value = 0;       // a slider's answer
  bool on = false;       // a toggle's answer; the selected cell of a selection grid
};

struct GUIPassRecord {
  int frame = 0;
  std::vector<GUICall> calls;

  std::vector<const GUICall*> OfKind(GUICallKind kind) const;
  int Count(GUICallKind kind) const { return static_cast<int>(OfKind(kind).size()); }
  // The first call of that kind showing that text; null when there is none.
  const GUICall* Find(GUICallKind kind, std::string_view text) const;
};

class GUIRecord {
 public:
  // The last finished pass (empty before the first).
  static const GUIPassRecord& LastPass();

  // Presses the left mouse button at the point (screen GUI pixels, origin top-left) and releases it
  // there in the next frame: two frames run, and a button under the point answers true in the
  // second. The pointer stays there.
  static void Click(const Vector2& guiPoint);
  // At the centre of the rectangle (screen GUI pixels), e.g. a recorded call's rect.
  static void Click(const Rect& guiRect) { Click(guiRect.center()); }
  // Presses the left mouse button at `from`, places the pointer at `to` with the button held in
  // the next frame and releases it there in the one after: three frames, as a slider is dragged.
  static void Drag(const Vector2& from, const Vector2& to);
};

}  // namespace engine
