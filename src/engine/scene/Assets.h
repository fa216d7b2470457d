#pragma once
// Where the game's data lives: the assets folder holding scenes, the build list (build.json) and
// resources/. One place decides it, so every module reads the same folder.

#include <filesystem>

namespace engine {

class Assets {
 public:
  static constexpr const char* kEnvironmentVariable = "LANTERN_ASSETS";

  // $LANTERN_ASSETS when set; else assets/ in the current folder; else assets/ beside the folder
  // that holds the executable (build/lantern finds build/../assets). When none exists, assets/ in
  // the current folder, so that error lines name the place that was looked at.
  static std::filesystem::path Root();
};

}  // namespace engine
