/*
 * Gives the TimedFader timeline an audio source to drive; without one TakeTarget fails and the
 * timeline is not set up.
 */
#include "effects/faders/AudioVolumeFader.h"

namespace effects {

LANTERN_REGISTER(AudioVolumeFader) { LANTERN_FIELD(maxVolume); }

bool AudioVolumeFader::TakeTarget() {
  source_ = GetComponent<engine::AudioSource>();
  if (!source_) return false;
  full_value_ = maxVolume;
  return true;
}

void AudioVolumeFader::WriteTarget(float value) {
  if (engine::AudioSource* s = source_.get()) s->SetVolume(value);
}

}  // namespace effects
