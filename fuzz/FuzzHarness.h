#pragma once
// What the fuzzers of the readers of outside data share: the engine set back to a fresh start
// before each input (as the tests' fixture does), a quiet log (a reader may write a line for each
// input, and the fuzzer would spend its time printing), a folder of the process's own for readers
// of files, and the input as text.

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/scene/Assets.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace lantern_fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Every static of the engine and of the game back to its start; the log has no sink.
inline void Fresh() {
  engine::Statics::ResetAll();
  engine::Debug::ClearSinks();
}

// A folder of this process's own, empty at the first call and made the assets folder, so that
// whatever an input names is looked for there and nowhere else. Its parent is the process's too
// (a place outside the assets folder), and both are removed when the fuzzer ends.
inline const std::filesystem::path& Folder() {
  // Never destroyed, so that the removal at exit can still read it.
  static const std::filesystem::path* const folder = [] {
    auto* f = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("lantern-fuzz-" + std::to_string(getpid())) / "assets");
    std::filesystem::remove_all(f->parent_path());
    std::filesystem::create_directories(*f);
    setenv(engine::Assets::kEnvironmentVariable, f->c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder().parent_path(), ec);
    });
    return f;
  }();
  return *folder;
}

// Writes `bytes` to Folder()/`relative`, making the folders on the way; the file's path.
inline std::filesystem::path WriteFile(std::string_view relative, std::string_view bytes) {
  std::filesystem::path file = Folder() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

// Stops the run as a finding: an input broke a promise of the reader other than not crashing.
inline void Fail(bool broken) {
  if (broken) std::abort();
}

}  // namespace lantern_fuzz
