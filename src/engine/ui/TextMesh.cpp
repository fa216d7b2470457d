#include "engine/ui/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

LANTERN_REGISTER(TextMesh) {
  t.Field("text", &TextMesh::text_);
  t.Field("color", &TextMesh::color_);
  t.Field("font", &TextMesh::font_);
  t.Field("fontSize", &TextMesh::font_size_);
  t.Field("characterSize", &TextMesh::character_size_);
  t.Field("anchor", &TextMesh::anchor_);
}

// A scene file lists the renderer beside the text mesh, and a copy brings its own; only a text mesh
// added on its own needs one made.
void TextMesh::LifecycleAwake() {
  if (GetComponent<Renderer>() == nullptr) gameObject()->AddComponent<MeshRenderer>();
}

}  // namespace engine
