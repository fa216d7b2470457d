/*
 * Registers the text's fields and creates its material on demand.
 */
#include "engine/gui/GUIText.h"

namespace engine {

LANTERN_REGISTER(GUIText) {
  t.Field("text", &GUIText::text_);
  t.Field("material", &GUIText::material_);
  t.Field("pixelOffset", &GUIText::pixel_offset_);
  t.Field("fontSize", &GUIText::font_size_);
}

Material* GUIText::material() {
  // A material that was set beforehand is kept; after SetMaterial(nullptr) the next read makes a
  // new one.
  if (!material_) {
    auto* m = new Material(Shader::Find("GUI/Text Shader"));
    m->SetName("Font Material");
    m->SetColor(Color::white());
    material_ = m;
  }
  return material_.get();
}

}  // namespace engine
