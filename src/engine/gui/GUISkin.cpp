/*
 * Sets up the default control styles, registers them as fields and looks styles up by name.
 * GetStyle builds on FindStyle and adds the warning and the empty fallback.
 */
#include "engine/gui/GUISkin.h"

#include "engine/core/Debug.h"

#include <fmt/core.h>

namespace engine {

LANTERN_REGISTER(GUISkin) {
  t.Field("box", &GUISkin::box_, Access::Private);
  t.Field("label", &GUISkin::label_, Access::Private);
  t.Field("button", &GUISkin::button_, Access::Private);
  t.Field("scrollView", &GUISkin::scroll_view_, Access::Private);
  t.Field("toggle", &GUISkin::toggle_, Access::Private);
  t.Field("horizontalSlider", &GUISkin::horizontal_slider_, Access::Private);
  t.Field("customStyles", &GUISkin::custom_styles_, Access::Private);
}

GUISkin::GUISkin()
    : box_("box"), label_("label"), button_("button"), scroll_view_("scrollview"), toggle_("toggle"),
      horizontal_slider_("horizontalslider") {
  const Color light(0.9f, 0.9f, 0.9f, 1.0f);
  box_.SetAlignment(TextAnchor::UpperCenter);
  label_.SetWordWrap(true);
  button_.SetAlignment(TextAnchor::MiddleCenter);
  // The scroll view and slider styles are left out and keep the black text a style state starts
  // with.
  for (GUIStyle* s : {&box_, &label_, &button_, &toggle_}) s->normal().SetTextColor(light);
}

// Names must match exactly, including case. Built-in styles are searched first, so a custom style
// of the same name is hidden.
GUIStyle* GUISkin::FindStyle(std::string_view name) {
  for (GUIStyle* s : {&box_, &label_, &button_, &scroll_view_, &toggle_, &horizontal_slider_})
    if (s->name() == name) return s;
  for (GUIStyle& s : custom_styles_)
    if (s.name() == name) return &s;
  return nullptr;
}

// Returns a copy: changes to it do not reach the skin, unlike those made through FindStyle's
// pointer.
GUIStyle GUISkin::GetStyle(std::string_view name) {
  if (GUIStyle* s = FindStyle(name)) return *s;
  Debug::LogWarning(fmt::format("Unable to find style '{}' in skin '{}'", name, this->name()));
  return GUIStyle::none();
}

}  // namespace engine
