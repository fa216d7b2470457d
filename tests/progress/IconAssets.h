#pragma once
// A throw-away assets folder for tests that load item icons. Textures are written as small
// ".testtexture" files holding "width height", which a loader of this file turns into a
// Texture2D (the engine has no image-file loader of its own yet).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace progress_test {

class IconAssets {
 public:
  IconAssets();
  ~IconAssets();
  IconAssets(const IconAssets&) = delete;
  IconAssets& operator=(const IconAssets&) = delete;

  // A texture of that size at the icon's resource path.
  void AddTexture(std::string_view iconName, int width = 128, int height = 128);
  // A file that loads as a text asset, not a texture.
  void AddText(std::string_view iconName);
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::optional<std::string> saved_env_;
};

}  // namespace progress_test
