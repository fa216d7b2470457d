#pragma once
// The contents of a text or binary file kept as an asset (Resources.Load of a .txt, .json or
// .bytes file). The name is the file's name without its extension.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class TextAsset : public Object {
  LANTERN_OBJECT(TextAsset, Object)

  TextAsset() = default;
  explicit TextAsset(std::string contents, std::string name = "");

  // The contents as UTF-8 text, without a leading byte-order mark.
  std::string text() const;
  // The file's bytes exactly as stored.
  std::span<const uint8_t> bytes() const;

 private:
  std::string contents_;
};

}  // namespace engine
