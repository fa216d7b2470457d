#include "engine/classlib/File.h"

#include "engine/classlib/IOException.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const char* action, const std::filesystem::path& path, int error) {
  throw IOException(std::string("Could not ") + action + " '" + path.string() +
                    "': " + std::strerror(error));
}

FilePtr Open(const std::filesystem::path& path, const char* mode, const char* action) {
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (f == nullptr) Fail(action, path, errno);
  return FilePtr(f);
}

std::string ReadBytes(const std::filesystem::path& path) {
  FilePtr f = Open(path, "rb", "read");
  std::string bytes;
  char buffer[64 * 1024];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
  // A folder opens fine and fails on the first read (EISDIR).
  if (std::ferror(f.get())) Fail("read", path, errno);
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (std::string_view(bytes).starts_with(kBom)) bytes.erase(0, kBom.size());
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, const char* mode, std::string_view text,
                std::string_view tail = {}) {
  FilePtr f = Open(path, mode, "write");
  // An empty view may have no data pointer at all, which fwrite must not see.
  const auto put = [&](std::string_view s) {
    return s.empty() || std::fwrite(s.data(), 1, s.size(), f.get()) == s.size();
  };
  bool ok = put(text) && put(tail);
  // Buffered data may only fail to reach the disk on close.
  int error = errno;
  std::FILE* raw = f.release();
  if (std::fclose(raw) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) Fail("write", path, error);
}

}  // namespace

bool File::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::vector<std::string> File::ReadAllLines(const std::filesystem::path& path) {
  std::string text = ReadBytes(path);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text, start, i - start);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text, start);
  return lines;
}

std::string File::ReadAllText(const std::filesystem::path& path) { return ReadBytes(path); }

void File::WriteAllText(const std::filesystem::path& path, std::string_view text) {
  WriteBytes(path, "wb", text);
}

void File::AppendAllText(const std::filesystem::path& path, std::string_view text) {
  WriteBytes(path, "ab", text);
}

void File::AppendLine(const std::filesystem::path& path, std::string_view line) {
  WriteBytes(path, "ab", line, "\n");
}

}  // namespace engine
