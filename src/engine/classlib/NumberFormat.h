#pragma once
// Numbers to and from text as the platform's invariant culture reads and writes them: settings,
// saved values and on-screen figures must come out the way the game's texts expect.
//
// Parsing: white space (tab, LF, VT, FF, CR, space) before and after, one leading '+' or '-',
// digits with one '.', and for floats an exponent ('e' or 'E', optional sign, digits) and ',' group
// separators between the first digit and the decimal point. "Infinity", "-Infinity" and "NaN" are
// read for floats. Out-of-range values fail (ints, and floats beyond the largest finite value);
// values too small for the type read as 0. A float is read as a double first, then narrowed.
// A negative zero reads as +0, as in the older runtime.
//
// Formatting follows the older runtime: a float carries 7 significant digits, a double 15. They
// are the exact binary value's digits rounded half away from zero at that length, and every
// format below works on those digits only (so 1.005f has the digits 1005 and "F2" gives "1.01").
// Formats:
//   ""/"G"/"Gn"  general: at most 7 (float), 15 (double) or n digits, trailing zeros dropped;
//                 scientific ("1E-07", "1.5E+10") when the decimal exponent is below -4 or at
//                 least the digit count.
//   "Fn"         fixed with n decimals (default 2); "Nn" the same with ',' between thousands.
//   custom       '0' (digit or zero), '#' (digit if significant) and one '.', e.g. "0.00", "#".
// Rounding to a format is half away from zero; a result that rounds to zero has no sign. NaN and
// the infinities format as "NaN", "Infinity" and "-Infinity" whatever the format. Any other format
// text throws FormatException.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// On failure the result is set to 0 and false is returned.
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);
bool TryParseInt(std::string_view text, int32_t& result);

std::string FormatFloat(float value, std::string_view format = {});
std::string FormatDouble(double value, std::string_view format = {});
// Integers keep all their digits in every format ("G" never turns scientific).
std::string FormatInt(int64_t value, std::string_view format = {});

}  // namespace engine
