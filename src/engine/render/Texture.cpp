/*
 * Registers a texture's size and sampling modes as fields, the size with private access.
 */
#include "engine/render/Texture.h"

namespace engine {

LANTERN_REGISTER(Texture) {
  t.Field("width", &Texture::width_, Access::Private);
  t.Field("height", &Texture::height_, Access::Private);
  t.Field("wrapMode", &Texture::wrap_mode_);
  t.Field("filterMode", &Texture::filter_mode_);
}

}  // namespace engine
