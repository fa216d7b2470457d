#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

LANTERN_REGISTER(Material) {
  t.Field("shader", &Material::shader_);
  t.Field("renderQueue", &Material::render_queue_, Access::Private);
  t.Field("properties", &Material::props_, Access::Private);
}

namespace {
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

Material::Material(const Material& source) : Object(), shader_(source.shader_), render_queue_(source.render_queue_), props_(source.props_) {
  SetName(source.name());
}

int Material::renderQueue() const {
  if (render_queue_ >= 0) return render_queue_;
  return shader_ ? shader_->renderQueue() : Shader::kGeometryQueue;
}

bool Material::HasProperty(std::string_view name) const {
  if (shader_ && shader_->Declares(name)) return true;
  return props_.colors.contains(name) || props_.floats.contains(name) || props_.textures.contains(name) ||
         props_.matrices.contains(name);
}

Color Material::GetColor(std::string_view name) const { return Lookup(props_.colors, name, Color::clear()); }
void Material::SetColor(std::string_view name, const Color& value) { props_.colors[std::string(name)] = value; }
float Material::GetFloat(std::string_view name) const { return Lookup(props_.floats, name, 0.0f); }
void Material::SetFloat(std::string_view name, float value) { props_.floats[std::string(name)] = value; }

Texture* Material::GetTexture(std::string_view name) const {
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
  if (!IsKeywordEnabled(keyword)) props_.keywords.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
  std::erase(props_.keywords, keyword);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(props_.keywords.begin(), props_.keywords.end(), keyword) != props_.keywords.end();
}

}  // namespace engine
