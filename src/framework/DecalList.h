#pragma once
// The decals alive in the scene (the impact marks of bullets and the like), oldest first. Once the
// list is longer than its fade start, each new decal makes the oldest ones a little more
// transparent, and the oldest is destroyed once fully transparent: the number of decals stays
// bounded and old ones fade out instead of vanishing at once. (Also: DecalRegistry, whose
// DecalLimit, FadingDecalCount and SolidDecalLimit are Maximum, FadeCount and FadeStart here.)

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace framework {

class DecalList {
 public:
  static constexpr float kDefaultMaximum = 100.0f;
  static constexpr float kDefaultFadeCount = 20.0f;
  static constexpr const char* kFadeCountError = "DecalList: the fade count may not exceed the maximum";
  // The report: decals, opaque ones, fading ones.
  static constexpr const char* kReportFormat = "DecalList: {} decals, {} opaque, {} fading";

  // At the young end, at full opacity; then the aging step.
  static void Add(engine::GameObject* decal);
  // Lowers the opacity of the decals beyond the fade start by the fade step and removes the oldest
  // once it is destroyed or fully transparent: at most one decal leaves per call.
  static void FadeOldest();

  // The number of decals the list is meant to hold.
  static float Maximum();
  static void SetMaximum(float maximum);
  // How many of the oldest decals fade at a time; refused (an error line) above the maximum.
  static float FadeCount();
  static void SetFadeCount(float fadeCount);
  static float FadeStart();  // maximum − fade count
  static float FadeStep();   // 1 / fade count: the opacity a fading decal loses per addition
  static const std::vector<engine::Ref<engine::GameObject>>& Decals();
  // One log line: how many decals are listed, how many are fully opaque and how many are not.
  static void Report();
};

}  // namespace framework
