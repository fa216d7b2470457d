#pragma once
// Loads a resources file that describes an asset in text (an audio clip, an animation clip, an
// animator controller): reads the file and hands the text to the asset's parse function. A file
// that cannot be read or parsed is one error line naming the file, and loads as nothing.

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/classlib/File.h"

#include <fmt/core.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Parse: T* (std::string_view text, std::string name, std::string& error).
template <auto Parse>
Object* LoadDescriptionFile(const std::filesystem::path& file, const std::string& name) {
  std::string text, error;
  if (!File::TryReadData(file, text, error)) {
    Debug::LogError(fmt::format("{}: cannot read the file: {}", file.string(), error));
    return nullptr;
  }
  Object* made = Parse(text, name, error);
  if (made == nullptr) Debug::LogError(fmt::format("{}: {}", file.string(), error));
  return made;
}

}  // namespace engine
