/*
 * Answers shaders by name from two tables kept as function-local statics. One holds what a name
 * declares, its properties and queue; the other holds the shader objects made so far and the
 * global values. Find reads the first and fills the second on demand, Register changes the first
 * and drops the object made under that name, and an engine reset empties the second alone.
 */
#include "engine/render/Shader.h"

#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/render/Texture.h"

#include <map>

namespace engine {

LANTERN_REGISTER(Shader) {}

namespace {

struct Known {
  std::vector<std::string> properties;
  int queue;
};

// Built on the first call, so a Register that runs during static initialisation in another file
// finds the built-in names already there. std::less<> lets Find search by string_view without
// building a string.
std::map<std::string, Known, std::less<>>& Names() {
  static std::map<std::string, Known, std::less<>> names = {
      {"Standard",
       {{"_Color", "_MainTex", "_Cutoff", "_Glossiness", "_Metallic", "_EmissionColor", "_Mode", "_SrcBlend",
         "_DstBlend", "_ZWrite"},
        Shader::kGeometryQueue}},
      {"Diffuse", {{"_Color", "_MainTex"}, Shader::kGeometryQueue}},
      {"Unlit/Color", {{"_Color"}, Shader::kGeometryQueue}},
      {"Unlit/Texture", {{"_MainTex"}, Shader::kGeometryQueue}},
      {"Unlit/Transparent", {{"_MainTex"}, Shader::kTransparentQueue}},
      {"Transparent/Diffuse", {{"_Color", "_MainTex"}, Shader::kTransparentQueue}},
      {"Sprites/Default", {{"_Color", "_MainTex"}, Shader::kTransparentQueue}},
      {"UI/Default", {{"_Color", "_MainTex"}, Shader::kTransparentQueue}},
      {"GUI/Text Shader", {{"_Color", "_MainTex"}, Shader::kTransparentQueue}},
  };
  return names;
}

struct State {
  std::map<std::string, Ref<Shader>, std::less<>> made;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Ref<Texture>, std::less<>> textures;
};
State& S() {
  static State s;
  return s;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
  auto known = Names().find(name);
  if (known == Names().end()) return nullptr;
  auto& made = S().made;
  // A destroyed shader leaves an entry that reads as null, so it is made anew. A live one is
  // shared: SetIsSupported on it is seen by whoever finds that name later.
  if (auto it = made.find(name); it != made.end() && it->second) return it->second.get();
  auto* shader = new Shader();
  shader->SetName(std::string(name));
  shader->properties_ = known->second.properties;
  shader->render_queue_ = known->second.queue;
  made[std::string(name)] = shader;
  return shader;
}

void Shader::Register(std::string name, std::vector<std::string> properties, int renderQueue) {
  // Must come before the next line moves name away. Shaders already handed out keep the properties
  // and queue Find copied into them; the next Find makes a new object.
  S().made.erase(name);
  Names()[std::move(name)] = Known{std::move(properties), renderQueue};
}

bool Shader::Declares(std::string_view property) const {
  for (const auto& p : properties_)
    if (p == property) return true;
  return false;
}

void Shader::SetGlobalColor(std::string_view name, const Color& value) { S().colors[std::string(name)] = value; }
Color Shader::GetGlobalColor(std::string_view name) {
  // Searched with find, not operator[], so that reading an unset name adds no entry.
  auto it = S().colors.find(name);
  return it == S().colors.end() ? Color::clear() : it->second;
}
void Shader::SetGlobalFloat(std::string_view name, float value) { S().floats[std::string(name)] = value; }
float Shader::GetGlobalFloat(std::string_view name) {
  auto it = S().floats.find(name);
  return it == S().floats.end() ? 0.0f : it->second;
}

void Shader::SetGlobalTexture(std::string_view name, Texture* value) { S().textures[std::string(name)] = value; }
Texture* Shader::GetGlobalTexture(std::string_view name) {
  auto it = S().textures.find(name);
  return it == S().textures.end() ? nullptr : it->second.get();
}

// Registered names are start-up registrations and stay; the shader objects and globals go.
LANTERN_STATIC_RESET(Shader) { S() = State{}; }

}  // namespace engine
