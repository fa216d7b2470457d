/*
 * Builds fonts from JSON descriptions and makes each font's material on demand. FromDescription
 * checks the text before it allocates anything, and a static initialiser registers it with
 * Resources, wrapped by LoadDescriptionFile.
 */
#include "engine/ui/Font.h"

#include "engine/render/Material.h"
#include "engine/core/Debug.h"
#include "engine/scene/DescriptionFile.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

LANTERN_REGISTER(Font) { t.Field("fontSize", &Font::font_size_, Access::Private); }

namespace {

constexpr const char* kKeys[] = {"fontSize"};

}  // namespace

Font* Font::FromDescription(std::string_view text, std::string name, std::string& error, std::string_view file) {
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "a font description is a JSON object", nullptr;
  WarnUnknownKeys(j, kKeys, [&](const std::string& what) { Debug::LogWarning(fmt::format("{}: {}", file, what)); });
  int size = kDefaultSize;
  if (auto it = j.find("fontSize"); it != j.end()) {
    // The range is tested as long long before narrowing to int; 4294967300 is refused here rather
    // than risking becoming 4.
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > kMaxSize)
      return error = fmt::format("\"fontSize\" must be a whole number from 1 to {}", kMaxSize), nullptr;
    size = it->get<int>();
  }
  auto* font = new Font(std::move(name));
  font->font_size_ = size;
  return font;
}

Material* Font::material() {
  // The material is made again if the reference no longer holds one; otherwise callers share it.
  if (!material_) {
    auto* m = new Material(Shader::Find(kShader));
    m->SetName(name() + kMaterialSuffix);
    m->SetColor(Color::white());
    material_ = m;
  }
  return material_.get();
}

[[maybe_unused]] static const bool kLoader =
    (Resources::RegisterLoader(Font::kFileExtension, &LoadDescriptionFile<&Font::FromDescription>), true);

}  // namespace engine
