#pragma once
// The immediate-mode GUI: controls drawn by OnGUI in screen pixels with the origin at the top
// left, inside groups (which offset and clip what they hold) and under GUI.matrix. Headless,
// drawing is recording: each pass is kept as a list of calls (GUIRecord.h).
//
// The pass runs once per frame after LateUpdate: OnGUI of every receiver, ordered by the GUI.depth
// each left behind in the previous pass, higher first, so lower depths are drawn later, on top.
// Before each OnGUI the groups are closed, GUI.depth is that behaviour's, the skin is the default
// one, the matrix is the identity and the tooltip is empty; GUI.color and GUI.enabled start each
// pass white and true and carry from one behaviour to the next. An exception ends that OnGUI
// only. Drawing outside a pass throws ArgumentException.
//
// Button answers true in the frame in which the left mouse button is released over it after it
// was pressed over it; when buttons overlap at the press, the one drawn last (on top) takes it.
// Toggles and the cells of a selection grid are clicked the same way. A slider takes the press
// likewise and then follows the pointer until the release.

#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIRecord.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

#include <string>
#include <vector>

namespace engine {

class GUI {
 public:
  static constexpr const char* kOutsidePass = "You can only call GUI functions from inside OnGUI.";

  // Never null: the engine's default skin when none is set.
  static GUISkin* skin();
  static void SetSkin(GUISkin* skin);
  static int depth();
  static void SetDepth(int depth);
  static Color color();
  static void SetColor(const Color& color);
  static Matrix4x4 matrix();
  static void SetMatrix(const Matrix4x4& matrix);
  // While false, buttons do not react.
  static bool enabled();
  static void SetEnabled(bool enabled);
  // The tooltip of the control under the pointer drawn so far in this OnGUI, else empty.
  static std::string tooltip();

  static void Box(const Rect& position, const GUIContent& content);
  static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
  static void Label(const Rect& position, const GUIContent& content);
  static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
  static bool Button(const Rect& position, const GUIContent& content);
  static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
  // Pressed, and then dragged with the button held (also beyond its ends), it takes the value at
  // the pointer's x: leftValue at its left edge, rightValue at its right one, in proportion
  // between (leftValue may be above rightValue). Untouched, it answers the value as given.
  static float HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue);
  // The value, flipped in the frame a click on it ends.
  static bool Toggle(const Rect& position, bool value, const GUIContent& content);
  static bool Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style);
  // One button-styled cell per text, xCount to a row (at least 1) and as many rows as needed,
  // sharing the rectangle evenly and without gaps. Answers the index of the cell a click ends on,
  // else `selected` as given.
  static int SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts, int xCount);
  // A null texture draws nothing (a warning line).
  static void DrawTexture(const Rect& position, Texture* image, ScaleMode scaleMode = ScaleMode::StretchToFill,
                          bool alphaBlend = true, float imageAspect = 0);

  // What follows, up to EndGroup, is placed relative to the group's top-left and clipped to it.
  static void BeginGroup(const Rect& position);
  static void BeginGroup(const Rect& position, const GUIContent& content);
  static void BeginGroup(const Rect& position, const GUIContent& content, const GUIStyle& style);
  // Without a matching BeginGroup: an error line.
  static void EndGroup();

  // Runs the frame's pass; the frame loop calls it.
  static void RunPass();
};

}  // namespace engine
