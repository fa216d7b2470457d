#pragma once
// The scene names the level flow loads. Every load goes by name; the names are those of the files
// in assets/build.json (scenes/<name>.json).

#include <array>
#include <string_view>

namespace progress {

struct FlowScenes {
  static constexpr const char* kLaunch = "launch";
  static constexpr const char* kFirstRun = "first_run";
  static constexpr const char* kMainMenu = "menu";
  // The scene whose ContinueLoader resumes the level last started.
  static constexpr const char* kContinue = "continue";

  static constexpr std::array<const char*, 12> kLevels = {
      "level01", "level02", "level03", "level04", "level05", "level06",
      "level07", "level08", "level09", "level10", "level11", "level12"};

  // The fixed scenes the end-of-level sequences, the timed loaders, the cutscenes and the exit
  // door move to; letters rather than meanings, since the scenes decide what they show.
  static constexpr const char* kSceneA = "scene_a";
  static constexpr const char* kSceneB = "scene_b";
  static constexpr const char* kSceneC = "scene_c";
  static constexpr std::array<const char*, 7> kScenesD = {"scene_d1", "scene_d2", "scene_d3", "scene_d4",
                                                          "scene_d5", "scene_d6", "scene_d7"};
  static constexpr const char* kSceneE = "scene_e";
  static constexpr const char* kSceneF = "scene_f";
  static constexpr std::array<const char*, 3> kScenesG = {"scene_g1", "scene_g2", "scene_g3"};
  static constexpr const char* kSceneH = "scene_h";
  static constexpr const char* kSceneI = "scene_i";
  static constexpr const char* kSceneJ = "scene_j";

  // Level k counts from 1; an empty view outside 1 to 12.
  static constexpr std::string_view Level(int k) {
    return k >= 1 && k <= static_cast<int>(kLevels.size()) ? kLevels[k - 1] : std::string_view{};
  }
};

}  // namespace progress
