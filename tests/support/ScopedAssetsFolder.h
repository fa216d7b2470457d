#pragma once
// Points the engine's assets folder (LANTERN_ASSETS) somewhere else for as long as it lives, and
// puts the previous setting back afterwards, so one test's folder never leaks into the next.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace lantern_test {

class ScopedAssetsFolder {
 public:
  explicit ScopedAssetsFolder(const std::filesystem::path& root) {
    if (const char* old = std::getenv(kVariable)) saved_ = old;
    Use(root);
  }
  ~ScopedAssetsFolder() {
    if (saved_)
      setenv(kVariable, saved_->c_str(), 1);
    else
      unsetenv(kVariable);
  }
  ScopedAssetsFolder(const ScopedAssetsFolder&) = delete;
  ScopedAssetsFolder& operator=(const ScopedAssetsFolder&) = delete;

  // Moves to another folder; the setting from before the first one still comes back at the end.
  static void Use(const std::filesystem::path& root) { setenv(kVariable, root.c_str(), 1); }

 private:
  static constexpr const char* kVariable = "LANTERN_ASSETS";
  std::optional<std::string> saved_;
};

}  // namespace lantern_test
