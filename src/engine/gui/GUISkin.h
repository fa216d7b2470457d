#pragma once
// A set of immediate-mode GUI styles: the ones the controls use by default and custom styles
// found by name.

#include "engine/gui/GUIStyle.h"
#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

#include <string_view>
#include <vector>

namespace engine {

class GUISkin : public Object {
  LANTERN_OBJECT(GUISkin, Object)

  // With the engine's default looks.
  GUISkin();

  GUIStyle& box() { return box_; }
  GUIStyle& label() { return label_; }
  GUIStyle& button() { return button_; }
  GUIStyle& scrollView() { return scroll_view_; }
  GUIStyle& toggle() { return toggle_; }
  GUIStyle& horizontalSlider() { return horizontal_slider_; }
  void SetBox(const GUIStyle& s) { box_ = s; }
  void SetLabel(const GUIStyle& s) { label_ = s; }
  void SetButton(const GUIStyle& s) { button_ = s; }
  void SetScrollView(const GUIStyle& s) { scroll_view_ = s; }
  void SetToggle(const GUIStyle& s) { toggle_ = s; }
  void SetHorizontalSlider(const GUIStyle& s) { horizontal_slider_ = s; }
  std::vector<GUIStyle>& customStyles() { return custom_styles_; }

  // A default style by its name ("box", "label", "button", "scrollview", "toggle",
  // "horizontalslider") or a custom one; null
  // when there is none.
  GUIStyle* FindStyle(std::string_view name);
  // As FindStyle, but a missing style is a warning line and answers an empty style.
  GUIStyle GetStyle(std::string_view name);

 private:
  GUIStyle box_, label_, button_, scroll_view_, toggle_, horizontal_slider_;
  std::vector<GUIStyle> custom_styles_;
};

}  // namespace engine
