#pragma once
// Plays one clip chosen at random from a list on an audio source, at a random pitch when asked,
// and keeps the pitch in step with the time scale so that slowed-down time also sounds slower.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace framework {

class AudioUtility {
 public:
  // The pitch range runs from x to y; (1, 1) plays at the time scale itself.
  static void PlayRandomSound(engine::AudioSource* source, const std::vector<engine::Ref<engine::AudioClip>>& clips,
                              const engine::Vector2& pitchRange);
  static void PlayRandomSound(engine::AudioSource* source, const std::vector<engine::Ref<engine::AudioClip>>& clips);
};

}  // namespace framework
