#pragma once
// Where a test's source file lies, for the data beside it. A compiler cache that shares objects
// between checkouts writes __FILE__ relative to the build folder, where the test programs live,
// so a relative path is taken from the program's own folder rather than the working directory.

#include <filesystem>
#include <system_error>

namespace lantern_test {

inline std::filesystem::path SourceFolder(const char* file) {
  std::filesystem::path path(file);
  if (path.is_relative()) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) path = program.parent_path() / path;
  }
  return path.lexically_normal().parent_path();
}

}  // namespace lantern_test
