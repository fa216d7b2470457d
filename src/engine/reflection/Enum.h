#pragma once
// Reading a registered enum from an enumerator's name, as the platform's Enum.Parse: callers may
// write `ease`, `loop` or `space` of a tween as a name in any letter case.

#include "engine/classlib/TextCase.h"
#include "engine/reflection/Value.h"

#include <optional>
#include <string_view>

namespace engine {

class Enum {
 public:
  // The value of the enumerator of that name (LANTERN_ENUM_NAMES), or nothing when none has it.
  static std::optional<long long> Parse(const ValueType& type, std::string_view name, bool ignoreCase) {
    for (const auto& [enumerator, value] : type.enum_names)
      if (ignoreCase ? EqualsIgnoreCase(enumerator, name) : enumerator == name) return value;
    return std::nullopt;
  }

  template <typename E>
  static std::optional<E> Parse(std::string_view name, bool ignoreCase) {
    std::optional<long long> v = Parse(ValueTypeOf<E>(), name, ignoreCase);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
  }
};

}  // namespace engine
