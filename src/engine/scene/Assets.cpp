#include "engine/scene/Assets.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path Assets::Root() {
  namespace fs = std::filesystem;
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

}  // namespace engine
