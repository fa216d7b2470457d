#pragma once
// The menus' click: a clip played once on the audio source of another component's object. The
// scenes point at any component of the object that carries the source.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace progress {

class ClickSound {
 public:
  // Throws (so the calling handler ends with an error line) when the component is missing or its
  // object has no AudioSource; a missing clip is the source's own warning line.
  static void Play(const engine::Ref<engine::Component>& source, const engine::Ref<engine::AudioClip>& clip,
                   float volume = 1.0f);
};

}  // namespace progress
