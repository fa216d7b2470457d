#pragma once
// What the device's graphics can do. Headless, everything the game asks about is there; tests
// switch a capability off to reach a game's fallback.

namespace engine {

class SystemInfo {
 public:
  static bool supportsImageEffects() { return supports_image_effects_; }
  static void SetSupportsImageEffects(bool supported) { supports_image_effects_ = supported; }

  static void Reset() { supports_image_effects_ = true; }

 private:
  static inline bool supports_image_effects_ = true;
};

}  // namespace engine
