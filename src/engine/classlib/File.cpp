/*
 * Reads and writes whole files by two routes, each call opening and closing its own file. The text
 * helpers go through ReadBytes and WriteBytes, which use stdio streams and turn a failure into an
 * IOException through Fail. TryReadData works on a raw descriptor instead, so that it can inspect
 * what it opened before reading, and reports failure through its result and error text.
 */
#include "engine/classlib/File.h"

#include "engine/classlib/IOException.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Closes on every way out, exceptions included, but drops the result of fclose, which is why
// WriteBytes closes by hand.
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
  // A failed first write skips the tail, so errno still describes that failure when it is saved
  // below, before fclose can change it.
  bool ok = put(text) && put(tail);
  // Buffered data may only fail to reach the disk on close.
  int error = errno;
  // Ownership is given up first, or the deleter would close the stream a second time.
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
  // Pipes and devices count as existing here, since only folders are excluded.
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::vector<std::string> File::ReadAllLines(const std::filesystem::path& path) {
  std::string text = ReadBytes(path);
  std::vector<std::string> lines;
  size_t start = 0;
  // With the text a, CR, LF, b, LF, the CR ends "a" and the LF after it is skipped, so start
  // becomes 3; the last LF ends "b" and moves start to 5, the size, so no further line is added.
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

bool File::TryReadData(const std::filesystem::path& path, std::string& bytes, std::string& error) {
  bytes.clear();
  // Opened without waiting, so a pipe with no writer cannot block; what it is comes from the open
  // file itself, so nothing can swap it between the look and the read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    ok = false;
    error = "a folder, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    ok = false;
    error = "not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > kDataLimit) {
    ok = false;
    error = "larger than " + std::to_string(kDataLimit >> 20) + " MiB";
  }
  char buffer[64 * 1024];
  // Runs until read returns 0 or a step fails. The total is tested before each append, so bytes
  // never passes the limit even if the file grew after fstat; an interrupted read is tried again.
  while (ok) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      error = std::strerror(errno);
    } else if (n == 0) {
      break;
    } else if (bytes.size() + static_cast<size_t>(n) > kDataLimit) {
      ok = false;  // it grew while being read
      error = "larger than " + std::to_string(kDataLimit >> 20) + " MiB";
    } else {
      bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  // A partial read is discarded, so a failure never hands over half a file.
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace engine
