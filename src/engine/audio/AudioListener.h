#pragma once
// The ears of the scene, usually on the main camera. Its volume and pause are class-wide, as on
// the platform: a paused listener holds every source where it is.

#include "engine/core/SwitchableComponent.h"

namespace engine {

class AudioListener : public SwitchableComponent {
  LANTERN_OBJECT(AudioListener, SwitchableComponent)

  static float volume() { return volume_; }
  static void SetVolume(float v) { volume_ = v; }
  static bool pause() { return pause_; }
  static void SetPause(bool p) { pause_ = p; }
  static void Reset() {
    volume_ = 1.0f;
    pause_ = false;
  }

 private:
  static inline float volume_ = 1.0f;
  static inline bool pause_ = false;
};

}  // namespace engine
