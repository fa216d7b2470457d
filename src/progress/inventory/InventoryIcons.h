#pragma once
// Item icons by icon name: the texture at the inventory's icon path in the resources, and one
// sprite per icon texture for the canvas views. The sprite is made once and kept, so a selection
// shown every frame draws the same picture rather than a new sprite per frame.
//
// Icon names come from the saved store; the resources refuse a name that would lead outside their
// folder, and such an icon reads as missing.

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

namespace progress {

class InventoryIcons {
 public:
  // The part of each icon texture a sprite shows, in texels, with its pivot and scale.
  static constexpr engine::Rect kSpriteRect{0, 0, 128, 128};
  static constexpr engine::Vector2 kSpritePivot{0.5f, 0.5f};
  static constexpr float kPixelsPerUnit = 100.0f;

  static std::string PathOf(std::string_view iconName);
  // Any kind of texture; nullptr when the icon is missing.
  static engine::Texture* TextureOf(std::string_view iconName);
  // The icon must be a 2D texture of at least 128 × 128 texels; otherwise nullptr, after one
  // error line for that icon.
  static engine::Sprite* SpriteOf(std::string_view iconName);
};

}  // namespace progress
