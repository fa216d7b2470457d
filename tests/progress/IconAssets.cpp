/*
 * Builds a temporary assets folder holding icon files and points the engine's assets environment
 * variable at it for as long as one IconAssets object lives. Files go below the resources folder
 * at the path InventoryIcons gives for the icon name, so the code under test finds them by its
 * normal lookup. The loader is registered during static initialisation, before a test body can ask
 * for a texture.
 */
#include "IconAssets.h"

#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "engine/render/Texture2D.h"
#include "progress/inventory/InventoryIcons.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace progress_test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".testtexture";

engine::Object* LoadTestTexture(const fs::path& file, const std::string& name) {
  std::ifstream in(file);
  int width = 0, height = 0;
  // Text that does not start with two integers gives null, so no texture is made.
  if (!(in >> width >> height)) return nullptr;
  auto* t = new engine::Texture2D(width, height);
  t->SetName(name);
  return t;
}

[[maybe_unused]] const bool kLoader = (engine::Resources::RegisterLoader(kExtension, &LoadTestTexture), true);

void Write(const fs::path& file, std::string_view content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << content;
}

}  // namespace

IconAssets::IconAssets() {
  static int count = 0;
  // The process id separates parallel test runs, and the counter separates objects within one run.
  root_ = fs::temp_directory_path() /
          ("lantern_icons_" + std::to_string(::getpid()) + "_" + std::to_string(++count)) / "assets";
  fs::create_directories(root_ / engine::Resources::kFolder);
  if (const char* v = std::getenv(engine::Assets::kEnvironmentVariable)) saved_env_ = v;
  ::setenv(engine::Assets::kEnvironmentVariable, root_.c_str(), 1);
}

IconAssets::~IconAssets() {
  if (saved_env_) ::setenv(engine::Assets::kEnvironmentVariable, saved_env_->c_str(), 1);
  else ::unsetenv(engine::Assets::kEnvironmentVariable);
  std::error_code ec;
  // Removes the parent, since root_ itself ends in "assets". The error-code overload keeps a
  // failed removal from throwing out of the destructor.
  fs::remove_all(root_.parent_path(), ec);
}

void IconAssets::AddTexture(std::string_view iconName, int width, int height) {
  Write(root_ / engine::Resources::kFolder / (progress::InventoryIcons::PathOf(iconName) + kExtension),
        std::to_string(width) + " " + std::to_string(height));
}

void IconAssets::AddText(std::string_view iconName) {
  Write(root_ / engine::Resources::kFolder / (progress::InventoryIcons::PathOf(iconName) + ".txt"), "not a picture");
}

}  // namespace progress_test
