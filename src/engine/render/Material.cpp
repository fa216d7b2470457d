/*
 * Stores a material's properties in maps by name and builds materials from JSON descriptions.
 * Setters write the maps, and getters fall back to a fixed default when a name is missing, so
 * reading never adds an entry. FromDescription checks the JSON step by step, filling a new
 * material through the same setters, and gives it to the caller only once the whole text is
 * accepted. The loader registered at the end connects that function to the material file
 * extension.
 */
#include "engine/render/Material.h"

#include "engine/core/Debug.h"
#include "engine/scene/DescriptionFile.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace engine {

LANTERN_REGISTER(Material) {
  t.Field("shader", &Material::shader_);
  t.Field("renderQueue", &Material::render_queue_, Access::Private);
  t.Field("properties", &Material::props_, Access::Private);
}

namespace {
// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
template <typename M, typename V>
V Lookup(const M& map, std::string_view name, V fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : V(it->second);
}
}  // namespace

Material::Material() : Material(Shader::Find(Shader::kStandard)) {}

Material::Material(Shader* shader) : shader_(shader) {
  // A new material of a shader with a main colour starts white, as the platform's do.
  if (shader != nullptr && shader->Declares(kColor)) props_.colors[kColor] = Color::white();
}

// Object() starts afresh, so the name has to be carried over by hand. The shader and textures are
// references, shared with the source; the property maps themselves are copied, so later changes to
// one material do not reach the other.
Material::Material(const Material& source) : Object(), shader_(source.shader_), render_queue_(source.render_queue_), props_(source.props_) {
  SetName(source.name());
}

int Material::renderQueue() const {
  // Any negative value means that no queue was set here; 0 is a queue of its own.
  if (render_queue_ >= 0) return render_queue_;
  return shader_ ? shader_->renderQueue() : Shader::kGeometryQueue;
}

bool Material::HasProperty(std::string_view name) const {
  if (shader_ && shader_->Declares(name)) return true;
  // Texture offsets, texture scales and keywords do not count as properties here.
  return props_.colors.contains(name) || props_.floats.contains(name) || props_.textures.contains(name) ||
         props_.matrices.contains(name);
}

Color Material::GetColor(std::string_view name) const { return Lookup(props_.colors, name, Color::clear()); }
void Material::SetColor(std::string_view name, const Color& value) { props_.colors[std::string(name)] = value; }
float Material::GetFloat(std::string_view name) const { return Lookup(props_.floats, name, 0.0f); }
void Material::SetFloat(std::string_view name, float value) { props_.floats[std::string(name)] = value; }

Texture* Material::GetTexture(std::string_view name) const {
  // Lookup is not used because the map holds references while the caller gets a plain pointer.
  auto it = props_.textures.find(name);
  return it == props_.textures.end() ? nullptr : it->second.get();
}
void Material::SetTexture(std::string_view name, Texture* value) { props_.textures[std::string(name)] = value; }

Vector2 Material::GetTextureOffset(std::string_view name) const { return Lookup(props_.offsets, name, Vector2::zero()); }
void Material::SetTextureOffset(std::string_view name, const Vector2& value) { props_.offsets[std::string(name)] = value; }
Vector2 Material::GetTextureScale(std::string_view name) const { return Lookup(props_.scales, name, Vector2::one()); }
void Material::SetTextureScale(std::string_view name, const Vector2& value) { props_.scales[std::string(name)] = value; }

Matrix4x4 Material::GetMatrix(std::string_view name) const { return Lookup(props_.matrices, name, Matrix4x4::identity()); }
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) { props_.matrices[std::string(name)] = value; }

void Material::EnableKeyword(std::string_view keyword) {
  // Enabling a keyword twice keeps one entry.
  if (!IsKeywordEnabled(keyword)) props_.keywords.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
  std::erase(props_.keywords, keyword);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(props_.keywords.begin(), props_.keywords.end(), keyword) != props_.keywords.end();
}

namespace {

// The top-level keys FromDescription reads. A new key must be added here too, or files that use it
// get the unknown key warning.
constexpr const char* kKeys[] = {"shader", "renderQueue", "colors", "floats"};

}  // namespace

Material* Material::FromDescription(std::string_view text, std::string name, std::string& error, std::string_view file) {
  // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next line.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // The comma sets the error text and then returns null; the refusals below use the same form.
  if (j.is_discarded() || !j.is_object()) return error = "a material description is a JSON object", nullptr;
  WarnUnknownKeys(j, kKeys, [&](const std::string& what) { Debug::LogWarning(fmt::format("{}: {}", file, what)); });
  // A number the value cannot hold leaves it as it was, with a line naming it.
  auto refused = [&](std::string_view what, const std::string& why) {
    Debug::LogError(fmt::format("{}: {}: {}; the field keeps its default", file, what, why));
  };
  Shader* shader = Shader::Find(Shader::kStandard);
  if (auto it = j.find("shader"); it != j.end()) {
    // A value that is not a string becomes null, so it shares the error for an unknown shader
    // name.
    shader = it->is_string() ? Shader::Find(it->get_ref<const std::string&>()) : nullptr;
    if (shader == nullptr) return error = "\"shader\" must name a known shader", nullptr;
  }
  // Every early return below must destroy the half-built material, and an engine object goes
  // through DestroyImmediate, not plain delete. release() at the end hands it to the caller.
  std::unique_ptr<Material, void (*)(Material*)> made(new Material(shader), [](Material* m) { Object::DestroyImmediate(m); });
  made->SetName(std::move(name));
  if (auto it = j.find("renderQueue"); it != j.end()) {
    // 3000 passes, but 3000.0 is a floating-point number in JSON and refuses the file.
    if (!it->is_number_integer()) return error = "\"renderQueue\" must be a whole number", nullptr;
    int queue = 0;
    std::string why;
    if (ReadFileForm(*it, queue, nullptr, why))  // a whole number: only its size can fail
      made->SetRenderQueue(queue);
    else
      refused("renderQueue", why);
  }
  for (const char* group : {"colors", "floats"}) {
    auto it = j.find(group);
    if (it == j.end()) continue;
    if (!it->is_object()) return error = fmt::format("\"{}\" must map property names to values", group), nullptr;
    for (const auto& [property, value] : it->items()) {
      std::string why;
      bool cannot_hold = false;
      const std::string what = fmt::format("{}.{}", group, Debug::Excerpt(property));
      // The first letter tells the two groups apart, so a third group starting with 'c' would be
      // read as colours.
      if (group[0] == 'c') {
        Color c;
        // There are three outcomes: a good colour is set, one with a number that does not fit is
        // logged and skipped, and a wrong form refuses the whole file. A skipped "_Color" stays
        // white if the shader declares it.
        if (ReadFileForm(value, c, nullptr, why, cannot_hold))
          made->SetColor(property, c);
        else if (cannot_hold)
          refused(what, why);
        else
          return error = fmt::format("\"{}\": {}", Debug::Excerpt(property), why), nullptr;
      } else {
        // Checked first, so that a failure of the read below can only concern the number's size,
        // such as 1e39 against a float's limit of about 3.4e38.
        if (!value.is_number()) return error = fmt::format("\"{}\" must be a number", Debug::Excerpt(property)), nullptr;
        float f = 0;
        if (ReadFileForm(value, f, nullptr, why, cannot_hold))
          made->SetFloat(property, f);
        else
          refused(what, why);
      }
    }
  }
  return made.release();
}

// Initialising this constant registers the loader at program start; the comma expression only
// supplies its value.
[[maybe_unused]] static const bool kLoader =
    (Resources::RegisterLoader(Material::kFileExtension, &LoadDescriptionFile<&Material::FromDescription>), true);

}  // namespace engine
