#pragma once
// A legacy animation clip. Headless, a clip is its name, its length and how it wraps; nothing is
// sampled onto transforms. The resources folder may describe a clip in JSON, in a file named
// <name>.anim:
//   {"length": 0.8, "wrapMode": "Loop"}
// where only the length (seconds, 0 or more) is required.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"
#include "engine/animation/WrapMode.h"

#include <string>
#include <string_view>

namespace engine {

class AnimationClip : public Object {
  LANTERN_OBJECT(AnimationClip, Object)

  static constexpr const char* kFileExtension = ".anim";

  static AnimationClip* Create(std::string name, float length, WrapMode wrapMode = WrapMode::Default);
  // A clip from its description; null with `error` set when the text is not one.
  static AnimationClip* FromDescription(std::string_view text, std::string name, std::string& error);

  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }
  WrapMode wrapMode() const { return wrap_mode_; }
  void SetWrapMode(WrapMode mode) { wrap_mode_ = mode; }

 private:
  float length_ = 0;
  WrapMode wrap_mode_ = WrapMode::Default;
};

}  // namespace engine
