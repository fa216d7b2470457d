/*
 * Registers the string, colour and size of Text under their field names.
 */
#include "engine/ui/Text.h"

namespace engine {

LANTERN_REGISTER(Text) {
  t.Field("text", &Text::text_);
  t.Field("color", &Text::color_);
  t.Field("fontSize", &Text::font_size_);
}

}  // namespace engine
