/*
 * Registers the sprite's name and fill amount as fields.
 */
#include "engine/ui/UISprite.h"

namespace engine {

LANTERN_REGISTER(UISprite) {
  t.Field("spriteName", &UISprite::sprite_name_);
  t.Field("fillAmount", &UISprite::fill_amount_);
}

}  // namespace engine
