#include "player/StrideSteps.h"

#include "engine/math/Random.h"

#include <utility>

namespace player {

float AdvanceStrideCycle(float cycle, float h, float strideSpeedGain, float strideLength, float deltaTime) {
  return cycle + h / (h * strideSpeedGain + 1) * (deltaTime / strideLength);
}

void PlayNextStepClip(engine::AudioSource& audio, std::vector<engine::Ref<engine::AudioClip>>& clips) {
  if (clips.empty()) return;
  // With one clip the range 1..count-1 is empty; the last clip is the only one there is.
  const int n = clips.size() == 1 ? 0 : engine::Random::Range(1, static_cast<int>(clips.size()));
  audio.SetClip(clips[n].get());
  audio.Play();
  std::swap(clips[n], clips[0]);
}

}  // namespace player
