#pragma once
// The base of every image the game draws with: a size, how lookups outside the image wrap, and
// how they are filtered. Headless: nothing is uploaded anywhere.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture : public Object {
  LANTERN_OBJECT(Texture, Object)

  int width() const { return width_; }
  int height() const { return height_; }
  TextureWrapMode wrapMode() const { return wrap_mode_; }
  void SetWrapMode(TextureWrapMode mode) { wrap_mode_ = mode; }
  FilterMode filterMode() const { return filter_mode_; }
  void SetFilterMode(FilterMode mode) { filter_mode_ = mode; }

 protected:
  int width_ = 0;
  int height_ = 0;
  TextureWrapMode wrap_mode_ = TextureWrapMode::Repeat;
  FilterMode filter_mode_ = FilterMode::Bilinear;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::TextureWrapMode, {{"Repeat", 0}, {"Clamp", 1}});
LANTERN_ENUM_NAMES(engine::FilterMode, {{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}});
