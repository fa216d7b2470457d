#pragma once
// What a damaged assets folder may hold where a file should be: a folder, a pipe nobody writes, a
// file past the engine's size limit. Readers of the engine's own files refuse each with one line,
// never reading it as empty, waiting on it or filling the memory.

#include "engine/classlib/File.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace lantern_test {

enum class RefusedFile { Folder, Pipe, Huge };

struct RefusedFileCase {
  RefusedFile kind;
  const char* reason;  // as File::TryReadData gives it
};

inline constexpr RefusedFileCase kRefusedFiles[] = {
    {RefusedFile::Folder, "a folder, not a file"},
    {RefusedFile::Pipe, "not a regular file"},
    {RefusedFile::Huge, "larger than 64 MiB"},
};

// Puts one at `path` in place of whatever was there; false when the system refused.
inline bool MakeRefusedFile(const std::filesystem::path& path, RefusedFile kind) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  switch (kind) {
    case RefusedFile::Folder: return std::filesystem::create_directory(path, ec);
    case RefusedFile::Pipe: return ::mkfifo(path.c_str(), 0600) == 0;
    case RefusedFile::Huge:
      // Sparse: past the limit without writing a byte.
      std::ofstream(path).put('{');
      std::filesystem::resize_file(path, engine::File::kDataLimit + 1, ec);
      return !ec;
  }
  return false;
}

}  // namespace lantern_test
