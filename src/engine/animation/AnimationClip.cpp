/*
 * Builds legacy clips, either in code through Create or from JSON text through FromDescription,
 * which checks the fields before handing them to Create, and registers the loader for the clip
 * file extension.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/scene/DescriptionFile.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/Resources.h"


namespace engine {

LANTERN_REGISTER(AnimationClip) {
  t.Field("length", &AnimationClip::length_, Access::Private);
  t.Field("wrapMode", &AnimationClip::wrap_mode_);
}

AnimationClip* AnimationClip::Create(std::string name, float length, WrapMode wrapMode) {
  auto* clip = new AnimationClip();
  clip->SetName(std::move(name));
  clip->SetLength(length);
  clip->wrap_mode_ = wrapMode;
  return clip;
}

AnimationClip* AnimationClip::FromDescription(std::string_view text, std::string name, std::string& error) {
  // With exceptions off, bad text gives a discarded value, which the next check turns into an
  // error.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "an animation clip description is a JSON object", nullptr;
  auto length = j.find("length");
  // The range is tested as a double, before the length is narrowed to float; the negated >= would
  // also turn away NaN.
  if (length == j.end() || !length->is_number() || !(length->get<double>() >= 0) || length->get<double>() > 1e7)
    return error = "\"length\" must be a number of seconds, 0 or more", nullptr;
  WrapMode mode = WrapMode::Default;
  if (auto it = j.find("wrapMode"); it != j.end() && !ReadFileForm(*it, mode, nullptr, error))
    return error = "\"wrapMode\": " + error, nullptr;
  return Create(std::move(name), length->get<float>(), mode);
}

// Registers during static initialisation; the comma expression only gives the constant a value.
[[maybe_unused]] static const bool kLoader = (Resources::RegisterLoader(AnimationClip::kFileExtension,
                                                                     &LoadDescriptionFile<&AnimationClip::FromDescription>),
                                             true);

}  // namespace engine
