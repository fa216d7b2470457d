#include "engine/classlib/NumberFormat.h"

#include "engine/classlib/FormatException.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// ---- Parsing ---------------------------------------------------------------------------------

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimWhite(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

// A float text split into its parts; the digits keep their order and leave out group separators.
struct ScannedNumber {
  bool negative = false;
  std::string integer_digits;
  std::string fraction_digits;
  int64_t exponent = 0;
};

// The exponent stops growing here; any more digits cannot change whether the value overflows.
constexpr int64_t kExponentCap = 99999;

bool ScanFloat(std::string_view text, ScannedNumber& n) {
  size_t i = 0;
  const size_t end = text.size();
  while (i < end && IsWhite(text[i])) ++i;
  if (i < end && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  bool digits = false;
  bool point = false;
  for (; i < end; ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      (point ? n.fraction_digits : n.integer_digits) += c;
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == ',' && digits && !point) {
      // A group separator, accepted anywhere after the first digit of the integer part.
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negative_exponent = false;
    if (j < end && (text[j] == '+' || text[j] == '-')) negative_exponent = text[j++] == '-';
    if (j < end && IsDigit(text[j])) {
      int64_t e = 0;
      for (; j < end && IsDigit(text[j]); ++j) e = std::min(e * 10 + (text[j] - '0'), kExponentCap);
      n.exponent = negative_exponent ? -e : e;
      i = j;
    }
    // Without digits the 'e' is not an exponent; it is left for the trailing check to refuse.
  }
  while (i < end && IsWhite(text[i])) ++i;
  return i == end;
}

bool ParseSpecial(std::string_view text, double& result) {
  std::string_view t = TrimWhite(text);
  if (t == "Infinity" || t == "+Infinity") {
    result = std::numeric_limits<double>::infinity();
  } else if (t == "-Infinity") {
    result = -std::numeric_limits<double>::infinity();
  } else if (t == "NaN" || t == "+NaN") {
    result = std::numeric_limits<double>::quiet_NaN();
  } else {
    return false;
  }
  return true;
}

// Returns false on overflow.
bool ScannedToDouble(const ScannedNumber& n, double& result) {
  std::string text = n.integer_digits;
  if (text.empty()) text = "0";
  if (!n.fraction_digits.empty()) text += "." + n.fraction_digits;
  text += "e" + std::to_string(n.exponent);
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small: tell them apart by where the first significant digit sits.
    size_t lead = n.integer_digits.find_first_not_of('0');
    int64_t magnitude;
    if (lead != std::string::npos) {
      magnitude = static_cast<int64_t>(n.integer_digits.size() - lead) + n.exponent;
    } else {
      size_t zeros = n.fraction_digits.find_first_not_of('0');
      magnitude = -static_cast<int64_t>(zeros) + n.exponent;
    }
    if (magnitude > 0) return false;
    value = 0;
  } else if (ec != std::errc()) {
    return false;
  }
  // The older runtime gives +0 for "-0" and for negative values too small to represent.
  result = value == 0 ? 0.0 : (n.negative ? -value : value);
  return true;
}

// ---- Decimal digits --------------------------------------------------------------------------

// A number as the formatter sees it: 0.d1d2d3... x 10^scale, without leading or trailing zeros.
// Zero has no digits and no sign.
struct Decimal {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

void Normalise(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.negative = false;
    d.scale = 0;
  }
}

// Keeps the first `count` digits, rounding half away from zero on the digits (not on the binary
// value), as the platform's formatter does.
void RoundDigits(Decimal& d, int count) {
  if (count < 0) count = 0;
  if (static_cast<int>(d.digits.size()) <= count) return;
  bool up = d.digits[static_cast<size_t>(count)] >= '5';
  d.digits.resize(static_cast<size_t>(count));
  if (up) {
    while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
    if (d.digits.empty()) {
      d.digits = "1";
      d.scale += 1;
    } else {
      d.digits.back() += 1;
    }
  }
  Normalise(d);
}

// Enough digits to hold every float or double exactly (a double's longest exact expansion has
// 767 significant digits), so the rounding below sees the true value.
constexpr int kExactDigitsFloat = 120;
constexpr int kExactDigitsDouble = 770;

Decimal FromBinary(double value, int exact_digits, int precision) {
  Decimal d;
  if (value == 0) return d;
  char buffer[kExactDigitsDouble + 16];
  std::snprintf(buffer, sizeof buffer, "%.*e", exact_digits - 1, std::fabs(value));
  const char* p = buffer;
  d.digits += *p++;
  if (*p == '.') ++p;
  while (IsDigit(*p)) d.digits += *p++;
  d.scale = std::atoi(p + 1) + 1;  // after the 'e'
  d.negative = value < 0;
  Normalise(d);
  RoundDigits(d, precision);
  return d;
}

Decimal FromInteger(int64_t value) {
  Decimal d;
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  d.negative = value < 0;
  Normalise(d);
  return d;
}

// ---- Formats ---------------------------------------------------------------------------------

// The digit at `position` places after the decimal point (negative: before it), or '0'.
char DigitAt(const Decimal& d, int position) {
  int index = d.scale + position;
  return index >= 0 && index < static_cast<int>(d.digits.size())
             ? d.digits[static_cast<size_t>(index)]
             : '0';
}

void AppendFixed(std::string& out, const Decimal& d, int min_integer_digits, int decimals,
                 bool groups) {
  int integer_digits = std::max(d.scale, min_integer_digits);
  for (int i = integer_digits; i >= 1; --i) {
    out += DigitAt(d, -i);
    if (groups && i > 1 && (i - 1) % 3 == 0) out += ',';
  }
  if (decimals > 0) {
    out += '.';
    for (int i = 0; i < decimals; ++i) out += DigitAt(d, i);
  }
}

std::string General(const Decimal& d, int precision, char exponent_char) {
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  if (d.scale > precision || d.scale < -3) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    int e = d.scale - 1;
    out += exponent_char;
    out += e < 0 ? '-' : '+';
    std::string e_digits = std::to_string(e < 0 ? -e : e);
    if (e_digits.size() < 2) out += '0';
    out += e_digits;
    return out;
  }
  int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
  AppendFixed(out, d, 1, decimals, false);
  return out;
}

std::string Fixed(Decimal d, int decimals, bool groups) {
  RoundDigits(d, d.scale + decimals);
  std::string out = d.negative ? "-" : "";
  AppendFixed(out, d, 1, decimals, groups);
  return out;
}

// Custom patterns of '0', '#' and '.': a '0' forces a digit at its place and at every place
// between it and the decimal point; a '#' shows a digit only when it is significant.
std::string Custom(Decimal d, std::string_view format) {
  int placeholders = 0;
  int point = -1;
  int first_zero = INT_MAX;
  int after_last_zero = 0;
  for (char c : format) {
    if (c == '#') {
      ++placeholders;
    } else if (c == '0') {
      first_zero = std::min(first_zero, placeholders);
      after_last_zero = ++placeholders;
    } else if (c == '.') {
      if (point < 0) point = placeholders;  // later points are ignored, as by the platform
    } else {
      throw FormatException("Unsupported number format \"" + std::string(format) +
                            "\": only '0', '#' and '.' are understood");
    }
  }
  if (point < 0) point = placeholders;
  const int min_integer = first_zero < point ? point - first_zero : 0;
  const int min_decimals = std::max(0, after_last_zero - point);
  const int max_decimals = placeholders - point;

  RoundDigits(d, d.scale + max_decimals);
  int significant_decimals = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
  std::string out = d.negative ? "-" : "";
  AppendFixed(out, d, min_integer, std::max(min_decimals, significant_decimals), false);
  return out;
}

enum class Kind { Float, Double, Integer };

struct Value {
  Kind kind;
  double real = 0;
  int64_t integer = 0;
};

Decimal Digits(const Value& v, int precision) {
  switch (v.kind) {
    case Kind::Float:
      return FromBinary(v.real, kExactDigitsFloat, precision);
    case Kind::Double:
      return FromBinary(v.real, kExactDigitsDouble, precision);
    case Kind::Integer:
      break;
  }
  return FromInteger(v.integer);
}

// A standard format is one letter with at most two digits after it; anything else is custom.
bool ParseStandard(std::string_view format, char& letter, int& digits) {
  if (format.empty() || format.size() > 3) return false;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  digits = -1;
  for (size_t i = 1; i < format.size(); ++i) {
    if (!IsDigit(format[i])) return false;
    digits = (digits < 0 ? 0 : digits * 10) + (format[i] - '0');
  }
  letter = c;
  return true;
}

std::string Format(const Value& v, std::string_view format) {
  if (v.kind != Kind::Integer) {
    if (std::isnan(v.real)) return "NaN";
    if (std::isinf(v.real)) return v.real < 0 ? "-Infinity" : "Infinity";
  }
  // Digits a float or double carries for every format but a wide "Gn".
  const int carried = v.kind == Kind::Float ? 7 : v.kind == Kind::Double ? 15 : INT_MAX;
  char letter = 'G';
  int digits = -1;
  if (!format.empty() && !ParseStandard(format, letter, digits)) {
    return Custom(Digits(v, carried), format);
  }
  switch (letter) {
    case 'G':
    case 'g': {
      int precision = digits > 0 ? digits : carried;
      // Asked for more digits than the type carries, the platform widens to 9 (float) or 17.
      int widened = precision <= carried ? carried : v.kind == Kind::Float ? 9 : 17;
      Decimal d = Digits(v, widened);
      RoundDigits(d, precision);
      return General(d, precision, letter == 'G' ? 'E' : 'e');
    }
    case 'F':
    case 'f':
      return Fixed(Digits(v, carried), digits >= 0 ? digits : 2, false);
    case 'N':
    case 'n':
      return Fixed(Digits(v, carried), digits >= 0 ? digits : 2, true);
    default:
      throw FormatException("Unsupported number format \"" + std::string(format) + "\"");
  }
}

}  // namespace

bool TryParseDouble(std::string_view text, double& result) {
  result = 0;
  ScannedNumber n;
  if (!ScanFloat(text, n)) return ParseSpecial(text, result);
  if (!ScannedToDouble(n, result)) {
    result = 0;
    return false;
  }
  return true;
}

bool TryParseFloat(std::string_view text, float& result) {
  result = 0;
  double d = 0;
  if (!TryParseDouble(text, d)) return false;
  // Doubles past the midpoint between the largest float and 2^128 round to infinity: overflow.
  constexpr double kFloatOverflow = 0x1.ffffffp127;
  if (std::fabs(d) >= kFloatOverflow && !std::isinf(d)) return false;
  if (std::fabs(d) > std::numeric_limits<float>::max() && !std::isinf(d)) {
    // Past the largest float but nearer to it than to 2^128: rounds down to it.
    result = d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return true;
  }
  result = static_cast<float>(d);
  return true;
}

bool TryParseInt(std::string_view text, int32_t& result) {
  result = 0;
  size_t i = 0;
  const size_t end = text.size();
  while (i < end && IsWhite(text[i])) ++i;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == end || !IsDigit(text[i])) return false;
  int64_t magnitude = 0;
  for (; i < end && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > int64_t{INT32_MAX} + 1) return false;
  }
  while (i < end && IsWhite(text[i])) ++i;
  if (i != end) return false;
  int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return false;
  result = static_cast<int32_t>(value);
  return true;
}

std::string FormatFloat(float value, std::string_view format) {
  return Format({Kind::Float, value, 0}, format);
}

std::string FormatDouble(double value, std::string_view format) {
  return Format({Kind::Double, value, 0}, format);
}

std::string FormatInt(int64_t value, std::string_view format) {
  return Format({Kind::Integer, 0, value}, format);
}

}  // namespace engine
