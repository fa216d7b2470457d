#pragma once
// Fades the volume of the audio source on its own object with the effect's timeline, up to
// `maxVolume`.

#include "effects/faders/TimedFader.h"
#include "engine/audio/AudioSource.h"

namespace effects {

class AudioVolumeFader : public TimedFader {
  LANTERN_OBJECT(AudioVolumeFader, TimedFader)

 public:
  float maxVolume = 1;

 protected:
  bool TakeTarget() override;
  void WriteTarget(float value) override;
  bool HasTarget() const override { return source_.get() != nullptr; }

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace effects
