#pragma once
// What an immediate-mode GUI control shows: a text, an image, or both, and the tooltip shown while
// the pointer is over it.

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

struct GUIContent {
  std::string text;
  Ref<Texture> image;
  std::string tooltip;

  GUIContent() = default;
  GUIContent(std::string t) : text(std::move(t)) {}
  GUIContent(const char* t) : text(t) {}
  GUIContent(Texture* i) : image(i) {}
  template <typename T>
  GUIContent(const Ref<T>& i) : image(i.get()) {}
  GUIContent(std::string t, Texture* i) : text(std::move(t)), image(i) {}
  GUIContent(std::string t, std::string tip) : text(std::move(t)), tooltip(std::move(tip)) {}
  GUIContent(Texture* i, std::string tip) : image(i), tooltip(std::move(tip)) {}
  GUIContent(std::string t, Texture* i, std::string tip) : text(std::move(t)), image(i), tooltip(std::move(tip)) {}

  static GUIContent none() { return {}; }
};

}  // namespace engine
