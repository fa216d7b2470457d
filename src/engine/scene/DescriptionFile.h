#pragma once
// Loads a resources file that describes an asset in text (an audio clip, an animation clip, an
// animator controller): reads the file and hands the text to the asset's parse function. A file
// that cannot be read or parsed is one error line naming the file, and loads as nothing. A parse
// function that also takes the file's name for its own lines (values it skips, unknown keys) is
// given it.

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/classlib/File.h"

#include <fmt/core.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Parse: T* (std::string_view text, std::string name, std::string& error), or the same with a
// std::string_view after `error` naming the file in the lines it writes.
template <auto Parse>
Object* LoadDescriptionFile(const std::filesystem::path& file, const std::string& name) {
  std::string text, error;
  if (!File::TryReadData(file, text, error)) {
    Debug::LogError(fmt::format("{}: cannot read the file: {}", file.string(), error));
    return nullptr;
  }
  Object* made = nullptr;
  if constexpr (std::is_invocable_v<decltype(Parse), std::string_view, std::string, std::string&, std::string_view>)
    made = Parse(text, name, error, file.string());
  else
    made = Parse(text, name, error);
  if (made == nullptr) Debug::LogError(fmt::format("{}: {}", file.string(), error));
  return made;
}

}  // namespace engine
