#pragma once
// The stride rhythm and step-sound choice shared by the view bob and the footstep sounds.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

#include <vector>

namespace player {

// Grows `cycle` by the distance walked this frame at horizontal speed `h`; the cadence flattens
// out at high speed.
float AdvanceStrideCycle(float cycle, float h, float strideSpeedGain, float strideLength, float deltaTime);

// Plays a random clip other than entry 0 and then moves it to entry 0, so that the same step never
// sounds twice in a row. One clip is simply played again; an empty list plays nothing.
void PlayNextStepClip(engine::AudioSource& audio, std::vector<engine::Ref<engine::AudioClip>>& clips);

}  // namespace player
