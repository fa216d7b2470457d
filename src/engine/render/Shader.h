#pragma once
// Shaders by name. Headless, a shader is its name, the properties it declares (with which a new
// material starts) and its render queue. Find knows the engine's built-in names and those the game
// adds with Register; an unknown name gives null. Every shader Find knows runs on this device
// unless a test says otherwise (SetIsSupported). The global values set here are what every
// material would read.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

class Shader : public Object {
  LANTERN_OBJECT(Shader, Object)

  static constexpr const char* kStandard = "Standard";
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  // One object per name for the whole run (until the engine is reset).
  static Shader* Find(std::string_view name);
  // Makes a name known to Find, with its declared properties. Registering a name again replaces it.
  static void Register(std::string name, std::vector<std::string> properties = {}, int renderQueue = kGeometryQueue);

  int renderQueue() const { return render_queue_; }
  const std::vector<std::string>& properties() const { return properties_; }
  bool Declares(std::string_view property) const;
  bool isSupported() const { return supported_; }
  // For tests of a game's fallback when the device cannot run a shader.
  void SetIsSupported(bool supported) { supported_ = supported; }

  static void SetGlobalColor(std::string_view name, const Color& value);
  static Color GetGlobalColor(std::string_view name);
  static void SetGlobalFloat(std::string_view name, float value);
  static float GetGlobalFloat(std::string_view name);
  static void SetGlobalTexture(std::string_view name, Texture* value);
  // Null when never set, or when the texture has been destroyed.
  static Texture* GetGlobalTexture(std::string_view name);

 private:
  int render_queue_ = kGeometryQueue;
  std::vector<std::string> properties_;
  bool supported_ = true;
};

}  // namespace engine
