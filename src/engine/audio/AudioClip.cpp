/*
 * Builds audio clips, either from plain numbers or from a short JSON description. FromDescription
 * validates the text, converts seconds to samples and ends in Create, which does the construction.
 * A static initialiser registers it as the loader for the clip file extension.
 */
#include "engine/audio/AudioClip.h"

#include "engine/scene/DescriptionFile.h"
#include "engine/scene/Resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

LANTERN_REGISTER(AudioClip) {
  t.Field("samples", &AudioClip::samples_, Access::Private);
  t.Field("frequency", &AudioClip::frequency_, Access::Private);
  t.Field("channels", &AudioClip::channels_, Access::Private);
}

// Out-of-range arguments are replaced, not reported: a negative length becomes 0 samples, and a
// channel count or frequency below 1 becomes 1 or the default.
AudioClip* AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  auto* clip = new AudioClip();
  clip->SetName(std::move(name));
  clip->samples_ = lengthSamples > 0 ? lengthSamples : 0;
  clip->channels_ = channels > 0 ? channels : 1;
  clip->frequency_ = frequency > 0 ? frequency : kDefaultFrequency;
  return clip;
}

AudioClip* AudioClip::FromDescription(std::string_view text, std::string name, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "an audio clip description is a JSON object", nullptr;
  auto length = j.find("length");
  if (length == j.end() || !length->is_number() || !(length->get<double>() > 0))
    return error = "\"length\" must be a number of seconds above 0", nullptr;
  int frequency = kDefaultFrequency, channels = 1;
  // Both optional keys share one check. The range is tested as long long, before the value is
  // narrowed to int.
  for (auto [key, out] : {std::pair{"frequency", &frequency}, std::pair{"channels", &channels}}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1000000)
      return error = fmt::format("\"{}\" must be a whole number from 1 to 1000000", key), nullptr;
    *out = it->get<int>();
  }
  // For example 1.25 s at 44100 gives 55125 samples. The limit is the largest int, tested while
  // still a double because casting a larger value would be undefined.
  double samples = std::round(length->get<double>() * frequency);
  if (samples > 2147483647.0) return error = "the clip is too long", nullptr;
  return Create(std::move(name), static_cast<int>(samples), channels, frequency);
}

[[maybe_unused]] static const bool kLoader =
    (Resources::RegisterLoader(AudioClip::kFileExtension, &LoadDescriptionFile<&AudioClip::FromDescription>), true);

}  // namespace engine
