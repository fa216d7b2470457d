/*
 * Picks the assets folder from a fixed order of candidates and tests whether paths stay in a
 * folder, once by their text and once on disk.
 */
#include "engine/scene/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path Assets::Root() {
  namespace fs = std::filesystem;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr && *env != '\0') return fs::path(env);
  std::error_code ec;
  fs::path here = fs::path("assets");
  if (fs::is_directory(here, ec)) return here;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path().parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside;
  }
  return here;
}

bool Assets::StaysInside(std::string_view path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  if (p.is_absolute() || p.has_root_path()) return false;
  // Whole steps are compared, so "a..b" passes, while "a/../b" is refused although it would
  // resolve inside.
  return std::none_of(p.begin(), p.end(), [](const fs::path& step) { return step == ".."; });
}

bool Assets::LiesWithin(const std::filesystem::path& folder, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path r = fs::canonical(folder, ec);
  if (ec) return false;
  fs::path f = fs::canonical(file, ec);
  if (ec) return false;
  // Compares step by step, not as text, so /data/assets2 does not count as lying in /data/assets.
  // A path that does not exist has already given false.
  auto [at_root, at_file] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
  return at_root == r.end();
}

}  // namespace engine
