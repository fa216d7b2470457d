#pragma once
// The immediate-mode GUI's automatic layout: controls placed one below the other in the current
// area (the screen, a group, BeginArea's rectangle or a scroll view), each as wide as the area
// unless given a width and kLineHeight pixels high unless given a height (or its style's fixed
// size). Headless, there is no measuring of text.
//
// A scroll view takes the width given (or the area's) and shows its contents moved up by the
// scroll position; with ExpandHeight(false) it is as high as its contents, up to MaxHeight. The
// mouse wheel over it scrolls by kWheelStep pixels per notch, within what its contents allowed in
// the last pass.

#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <initializer_list>

namespace engine {

struct GUILayoutOption {
  enum class Kind { Width, Height, MaxHeight, ExpandWidth, ExpandHeight };
  Kind kind;
  float value;
};

using GUILayoutOptions = std::initializer_list<GUILayoutOption>;

class GUILayout {
 public:
  static constexpr float kLineHeight = 20;
  static constexpr float kWheelStep = 20;

  static GUILayoutOption Width(float width) { return {GUILayoutOption::Kind::Width, width}; }
  static GUILayoutOption Height(float height) { return {GUILayoutOption::Kind::Height, height}; }
  static GUILayoutOption MaxHeight(float height) { return {GUILayoutOption::Kind::MaxHeight, height}; }
  static GUILayoutOption ExpandWidth(bool expand) { return {GUILayoutOption::Kind::ExpandWidth, expand ? 1.0f : 0.0f}; }
  static GUILayoutOption ExpandHeight(bool expand) { return {GUILayoutOption::Kind::ExpandHeight, expand ? 1.0f : 0.0f}; }

  static void Label(const GUIContent& content, GUILayoutOptions options = {});
  static void Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
  static bool Button(const GUIContent& content, GUILayoutOptions options = {});
  static bool Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});

  // Returns the scroll position to keep for the next pass.
  static Vector2 BeginScrollView(const Vector2& scrollPosition, GUILayoutOptions options = {});
  static void EndScrollView();

  // A layout area at a rectangle of the current group; it clips like a group.
  static void BeginArea(const Rect& screenRect);
  static void BeginArea(const Rect& screenRect, const GUIContent& content);
  static void EndArea();
};

}  // namespace engine
