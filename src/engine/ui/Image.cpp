/*
 * Registers the image's sprite, colour and fill amount as named fields.
 */
#include "engine/ui/Image.h"

namespace engine {

LANTERN_REGISTER(Image) {
  t.Field("sprite", &Image::sprite_);
  t.Field("color", &Image::color_);
  t.Field("fillAmount", &Image::fill_amount_);
}

}  // namespace engine
