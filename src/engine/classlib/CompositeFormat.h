#pragma once
// The platform's composite formatting ("Score {0}, time {1:F2}"): numbered items replaced by the
// arguments, each formatted by its optional format text (see NumberFormat.h).
//
// An item is "{index[,width][:format]}"; a positive width pads on the left, a negative one on the
// right, counting characters (code points). "{{" and "}}" stand for braces. An unmatched brace, a
// malformed item or an index with no argument throws FormatException. Texts ignore the format.

#include "engine/classlib/NumberFormat.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of a composite format: a text, a bool ("True"/"False"), an integer, a float or a
// double. Floats and doubles are formatted with their own digit counts.
class FormatArg {
 public:
  // Implicit on purpose: FormatComposite passes plain values through these.
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
  FormatArg(const std::string& text) : value_(text) {}
  FormatArg(bool value) : value_(value) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
      : value_(static_cast<int64_t>(value)) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}

  std::string Format(std::string_view format) const;

 private:
  std::variant<std::string, bool, int64_t, float, double> value_;
};

std::string FormatCompositeArgs(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string FormatComposite(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatCompositeArgs(format, list);
}

}  // namespace engine
