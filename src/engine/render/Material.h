#pragma once
// What a renderer draws with: a shader and named properties (colours, floats and ints, textures
// with their offset and scale, matrices), a render queue and shader keywords. Ints are kept as floats, as on
// the platform, so SetInt and GetFloat see one value. A copy (Material(const Material&)) carries
// every property; renderers make such copies for their per-renderer instances.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/reflection/Type.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MaterialProperties {
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Ref<Texture>, std::less<>> textures;
  std::map<std::string, Vector2, std::less<>> offsets;
  std::map<std::string, Vector2, std::less<>> scales;
  std::map<std::string, Matrix4x4, std::less<>> matrices;
  std::vector<std::string> keywords;
};

class Material : public Object {
  LANTERN_OBJECT(Material, Object)

  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTexture = "_MainTex";

  // Resources files that describe a material: a JSON object with an optional "shader" (a
  // registered shader's name; the standard one when left out), "renderQueue", and "colors" and
  // "floats" naming property values, e.g. {"colors": {"_TintColor": [1, 0.5, 0, 1]}}. A value of
  // the wrong kind refuses the file (null, `error` set); a number the value cannot hold is one
  // error line naming `file` and leaves the value at its default, and an unknown key one warning.
  static constexpr const char* kFileExtension = ".mat";
  static Material* FromDescription(std::string_view text, std::string name, std::string& error,
                                   std::string_view file = "material");

  // With the standard shader.
  Material();
  explicit Material(Shader* shader);
  explicit Material(const Material& source);

  Shader* shader() const { return shader_.get(); }
  // Keeps the properties already set.
  void SetShader(Shader* shader) { shader_ = shader; }

  Color color() const { return GetColor(kColor); }
  void SetColor(const Color& c) { SetColor(kColor, c); }
  Texture* mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(Texture* t) { SetTexture(kMainTexture, t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
  void SetMainTextureOffset(const Vector2& v) { SetTextureOffset(kMainTexture, v); }
  Vector2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
  void SetMainTextureScale(const Vector2& v) { SetTextureScale(kMainTexture, v); }

  // The shader's queue until one is set; -1 goes back to the shader's.
  int renderQueue() const;
  void SetRenderQueue(int queue) { render_queue_ = queue; }

  // Declared by the shader, or set on this material.
  bool HasProperty(std::string_view name) const;
  // A property never set reads as clear, 0, null, offset zero, scale one and the identity matrix.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  Texture* GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* value);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& value);
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& value);
  Matrix4x4 GetMatrix(std::string_view name) const;
  void SetMatrix(std::string_view name, const Matrix4x4& value);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return props_.keywords; }
  void SetShaderKeywords(std::vector<std::string> keywords) { props_.keywords = std::move(keywords); }

 private:
  Ref<Shader> shader_;
  int render_queue_ = -1;
  MaterialProperties props_;
};

}  // namespace engine
