#pragma once
// The binary object stream (MS-NRBF) of the platform's generic list of texts, as its binary
// formatter writes it: the saved inventory lists are such streams, Base64-encoded.
//
// The writer models a list built by adding its items one by one to a new list: the item array has
// the list's capacity (0, then 4, doubled whenever it is full) with null slots past the count, and
// the version number is the number of Add calls, i.e. the count. Every text gets its own object,
// so equal texts are written twice rather than by reference.
//
// The reader takes any stream that formatter writes for such a list: any library version inside
// the generic type name, texts inline or as references to an earlier text, every form of null
// record, the item array as a single-dimension text array record or as a general array of texts.
// Only the first `_size` slots are taken. Bad bytes throw SerializationException; a root object of
// another type throws WrongRootTypeException. A stream may not make the reader hand back more
// than 64 items, or 64 bytes of text, per byte of its own (runs of nulls and references to one
// text are cheap to forge). Texts are UTF-8 and passed through unchecked.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StringListFormat {
 public:
  // The generic type name the formatter records for the list, and the library it names.
  static constexpr std::string_view kLibraryName =
      "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr std::string_view kListTypeName =
      "System.Collections.Generic.List`1[[System.String, mscorlib, Version=2.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

  // Null items are written as null slots.
  static std::vector<uint8_t> Write(const std::vector<std::optional<std::string>>& items);
  static std::vector<uint8_t> Write(const std::vector<std::string>& items);

  static std::vector<std::optional<std::string>> Read(std::span<const uint8_t> bytes);
};

}  // namespace engine
