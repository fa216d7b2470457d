#include "engine/ui/TextMesh.h"

namespace engine {

LANTERN_REGISTER(TextMesh) {
  t.Field("text", &TextMesh::text_);
  t.Field("color", &TextMesh::color_);
  t.Field("fontSize", &TextMesh::font_size_);
  t.Field("characterSize", &TextMesh::character_size_);
}

}  // namespace engine
