/*
 * Expands a composite format in one left-to-right pass. Literal text is copied until a lone '{',
 * then one item is parsed into index, width and format text, rendered by FormatArg::Format, padded
 * and appended, and the loop returns to literal text. The cursor pos carries the whole parse, and
 * each step checks it against end before reading a character. Bad input leaves through Fail as an
 * exception, so a caller gets the complete text or nothing.
 */
#include "engine/classlib/CompositeFormat.h"

#include "engine/classlib/FormatException.h"
#include "engine/classlib/TextCharacters.h"

namespace engine {
namespace {

// The platform refuses index and width numbers from a million on.
constexpr int kNumberLimit = 1000000;

[[noreturn]] void Fail(std::string_view format, const std::string& why) {
  throw FormatException("Invalid composite format \"" + std::string(format) + "\": " + why);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The visitor picks the overload by the type held; a bool ignores the format just as a text does.
std::string FormatArg::Format(std::string_view format) const {
  struct Visitor {
    std::string_view format;
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int64_t i) const { return FormatInt(i, format); }
    std::string operator()(float f) const { return FormatFloat(f, format); }
    std::string operator()(double d) const { return FormatDouble(d, format); }
  };
  return std::visit(Visitor{format}, value_);
}

std::string FormatCompositeArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  const size_t end = format.size();
  size_t pos = 0;
  for (;;) {
    // Literal text up to the next item.
    while (pos < end) {
      char c = format[pos];
      if (c == '}') {
        if (pos + 1 < end && format[pos + 1] == '}') {
          out += '}';
          pos += 2;
          continue;
        }
        Fail(format, "unmatched '}' at position " + std::to_string(pos));
      }
      if (c == '{') {
        if (pos + 1 < end && format[pos + 1] == '{') {
          out += '{';
          pos += 2;
          continue;
        }
        break;
      }
      out += c;
      ++pos;
    }
    // The inner loop stops either at the end of the text or on a lone '{', so past this line pos
    // is on an item's opening brace.
    if (pos == end) return out;

    const size_t item_start = pos++;
    const auto unterminated = [&] {
      Fail(format, "item at position " + std::to_string(item_start) + " is not closed");
    };
    if (pos == end || !IsDigit(format[pos])) {
      Fail(format, "item at position " + std::to_string(item_start) + " has no index");
    }
    int index = 0;
    // Stopping once the limit is reached keeps the value below ten million, so a long run of
    // digits cannot overflow an int.
    while (pos < end && IsDigit(format[pos]) && index < kNumberLimit) {
      index = index * 10 + (format[pos++] - '0');
    }
    if (pos == end) unterminated();
    if (index >= static_cast<int>(args.size())) {
      Fail(format, "index " + std::to_string(index) + " is out of range for " +
                       std::to_string(args.size()) + " argument(s)");
    }
    while (pos < end && format[pos] == ' ') ++pos;

    int width = 0;
    bool left = false;
    if (pos < end && format[pos] == ',') {
      ++pos;
      while (pos < end && format[pos] == ' ') ++pos;
      if (pos < end && format[pos] == '-') {
        left = true;
        ++pos;
      }
      if (pos == end || !IsDigit(format[pos])) {
        Fail(format, "item at position " + std::to_string(item_start) + " has a bad width");
      }
      while (pos < end && IsDigit(format[pos]) && width < kNumberLimit) {
        width = width * 10 + (format[pos++] - '0');
      }
    }
    while (pos < end && format[pos] == ' ') ++pos;

    std::string item_format;
    if (pos < end && format[pos] == ':') {
      ++pos;
      for (;;) {
        if (pos == end) unterminated();
        char c = format[pos];
        // A doubled brace is taken as a literal before a single one can close the item: in
        // "{0:F2}}}" the first two closing braces add one to the format text, making "F2}", and
        // the third ends the item.
        if (c == '{' || c == '}') {
          if (pos + 1 < end && format[pos + 1] == c) {
            item_format += c;
            pos += 2;
            continue;
          }
          if (c == '{')
            Fail(format, "unescaped '{' in the format of the item at position " +
                             std::to_string(item_start));
          break;
        }
        item_format += c;
        ++pos;
      }
    }
    if (pos == end) unterminated();
    if (format[pos] != '}') {
      Fail(format, "unexpected '" + std::string(1, format[pos]) + "' in the item at position " +
                       std::to_string(item_start));
    }
    ++pos;

    std::string text = args[static_cast<size_t>(index)].Format(item_format);
    size_t length = CharacterCount(text);
    // Compared before subtracting because the sizes are unsigned: width 5 with a 3-character text
    // gives 2 spaces, and width 2 gives none instead of a huge wrapped count.
    size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    if (!left) out.append(pad, ' ');
    out += text;
    if (left) out.append(pad, ' ');
  }
}

}  // namespace engine
