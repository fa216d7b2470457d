// Feeds arbitrary bytes to the reader of saved text lists. A clean read or a
// SerializationException are the only acceptable outcomes; whatever reads must survive a write and
// a second read unchanged.

#include "engine/classlib/SerializationException.h"
#include "engine/classlib/StringListFormat.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  std::vector<std::optional<std::string>> items;
  try {
    items = engine::StringListFormat::Read(bytes);
  } catch (const engine::SerializationException&) {
    return 0;
  }
  std::vector<uint8_t> written = engine::StringListFormat::Write(items);
  if (engine::StringListFormat::Read(written) != items) std::abort();
  return 0;
}
