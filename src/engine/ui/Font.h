#pragma once
// A typeface that text meshes and GUI styles name. Headless, a font is its name, the size it draws
// at unless told otherwise, and the material that text meshes draw it with. The resources folder
// describes fonts in text, in files named <name>.font:
//   {"fontSize": 28}
// where the size (a whole number from 1 to kMaxSize) may be left out for kDefaultSize.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Type.h"

#include <string>
#include <string_view>

namespace engine {

class Material;

class Font : public Object {
  LANTERN_OBJECT(Font, Object)

  static constexpr const char* kFileExtension = ".font";
  static constexpr int kDefaultSize = 16;
  static constexpr int kMaxSize = 1000;
  static constexpr const char* kMaterialSuffix = " Material";
  static constexpr const char* kShader = "GUI/Text Shader";

  Font() = default;
  explicit Font(std::string name) { SetName(std::move(name)); }

  // A font from its description; null with `error` set when the text is not one. An unknown key
  // is one warning naming `file`.
  static Font* FromDescription(std::string_view text, std::string name, std::string& error,
                               std::string_view file = "font");

  int fontSize() const { return font_size_; }
  // Made on first read, white, with the text shader, and the same one from then on: every text
  // mesh given it shares it until its renderer makes its own copy.
  Material* material();

 private:
  int font_size_ = kDefaultSize;
  Ref<Material> material_;
};

}  // namespace engine
