#pragma once
// Where the game's data lives: the assets folder holding scenes, the build list (build.json) and
// resources/. One place decides it, so every module reads the same folder.

#include <filesystem>
#include <string_view>

namespace engine {

class Assets {
 public:
  static constexpr const char* kEnvironmentVariable = "LANTERN_ASSETS";

  // $LANTERN_ASSETS when set; else assets/ in the current folder; else assets/ beside the folder
  // that holds the executable (build/lantern finds build/../assets). When none exists, assets/ in
  // the current folder, so that error lines name the place that was looked at.
  static std::filesystem::path Root();

  // True when `path`, read relative to a folder, stays in it: not absolute, no ".." step. The
  // lexical half of confining the names a data file gives to a folder.
  static bool StaysInside(std::string_view path);
  // True when the file that exists at `file` lies in `folder` once links are followed: the other half.
  static bool LiesWithin(const std::filesystem::path& folder, const std::filesystem::path& file);
};

}  // namespace engine
