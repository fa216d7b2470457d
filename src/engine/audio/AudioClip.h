#pragma once
// A sound. Headless, a clip is its name and its length; until real sound files are needed the
// resources folder describes clips in a few lines of JSON, in files named <name>.audio:
//   {"length": 1.25, "frequency": 44100, "channels": 1}
// where only the length (seconds, above 0) is required.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

#include <string>
#include <string_view>

namespace engine {

class AudioClip : public Object {
  LANTERN_OBJECT(AudioClip, Object)

  static constexpr int kDefaultFrequency = 44100;
  static constexpr const char* kFileExtension = ".audio";

  // lengthSamples per channel at `frequency` samples per second.
  static AudioClip* Create(std::string name, int lengthSamples, int channels, int frequency);
  // A clip from its description; null with `error` set when the text is not one.
  static AudioClip* FromDescription(std::string_view text, std::string name, std::string& error);

  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
  int samples() const { return samples_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

 private:
  int samples_ = 0;
  int frequency_ = kDefaultFrequency;
  int channels_ = 1;
};

}  // namespace engine
