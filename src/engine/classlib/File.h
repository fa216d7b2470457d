#pragma once
// Whole-file text reading and writing as the platform's File helpers: settings, language tables
// and logs the game keeps beside its saved state. Texts are UTF-8 (bytes are passed through
// unchecked); files are written without a byte-order mark. Failures throw IOException naming the
// path.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class File {
 public:
  // True for an existing file that is not a folder; false on any error.
  static bool Exists(const std::filesystem::path& path);

  // The lines without their breaks (LF, CR LF or a lone CR); a final break adds no empty line.
  // A leading UTF-8 byte-order mark is dropped.
  static std::vector<std::string> ReadAllLines(const std::filesystem::path& path);
  // The whole text, line breaks kept, a leading UTF-8 byte-order mark dropped.
  static std::string ReadAllText(const std::filesystem::path& path);

  // Creates the file or empties it first.
  static void WriteAllText(const std::filesystem::path& path, std::string_view text);
  // Appends to the file, creating it when missing.
  static void AppendAllText(const std::filesystem::path& path, std::string_view text);
  // Appends the line and a line feed.
  static void AppendLine(const std::filesystem::path& path, std::string_view line);

  // The engine's own data files (scenes, prefabs, input scripts, text resources), as bytes. Only a
  // regular file of at most kDataLimit bytes is read: a folder, a pipe that never ends or blocks,
  // or a device would otherwise read as empty, hang or fill the memory. False with the reason in
  // `error` otherwise; never throws.
  static constexpr std::uintmax_t kDataLimit = 64u << 20;
  static bool TryReadData(const std::filesystem::path& path, std::string& bytes, std::string& error);
};

}  // namespace engine
