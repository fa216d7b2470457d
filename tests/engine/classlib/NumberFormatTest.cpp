/*
 * Fixes the exact text that numbers are read from and printed as, mostly through tables of input
 * and expected result. Parsing either accepts the whole text or refuses it and leaves zero in the
 * output. Printing first rounds a float to seven significant digits and a double to fifteen, and a
 * fixed or custom format then rounds that carried number again. Integers skip the first step and
 * keep all their digits.
 */
#include "engine/classlib/FormatException.h"
#include "engine/classlib/NumberFormat.h"
#include "support/EngineTest.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using namespace engine;

class NumberFormatTest : public lantern_test::EngineTest {};

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(NumberFormatTest, ParsesFloatsAsTheInvariantCulture) {
  struct Case {
    const char* text;
    std::optional<float> value;  // none: refused
  };
  // White space may surround the number but not split it. A comma is skipped once a digit has come
  // before it and until the decimal point, so "1,,0" reads as 10 while ",5" and "1.0,5" are
  // refused. A value too small for a float reads as zero, but one too large is a failure.
  const Case cases[] = {
      {"1.5", 1.5f},
      {"  -2.25\t", -2.25f},
      {"\n12\r", 12.0f},
      {"+3", 3.0f},
      {"1e3", 1000.0f},
      {"1E-2", 0.01f},
      {"2.5e+1", 25.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"007.50", 7.5f},
      {"1,000.5", 1000.5f},
      {"1,5", 15.0f},  // ',' groups thousands here; it is never a decimal point
      {"1,,0", 10.0f},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e-50", 0.0f},
      {"Infinity", kInf},
      {" -Infinity ", -kInf},
      {"", std::nullopt},
      {" ", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {",5", std::nullopt},
      {"1.0,5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1 000", std::nullopt},
      {"- 5", std::nullopt},
      {"5-", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.5f", std::nullopt},
      {"0x10", std::nullopt},
      {"infinity", std::nullopt},
      {"1e39", std::nullopt},  // overflow
      {"-1e39", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    // Starts at neither zero nor an expected value, so the comparison below shows that a refused
    // text really had zero written to the output.
    float value = -1;
    bool ok = TryParseFloat(c.text, value);
    EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value.value_or(0.0f)) << '"' << c.text << '"';
  }
}

TEST_F(NumberFormatTest, SpecialFloatTexts) {
  // These two stay out of the table because its equality check cannot judge them: NaN is unequal
  // to itself, and -0 compares equal to +0.
  float value = 0;
  EXPECT_TRUE(TryParseFloat(" NaN ", value));
  EXPECT_TRUE(std::isnan(value));
  EXPECT_TRUE(TryParseFloat("-0", value));
  EXPECT_FALSE(std::signbit(value)) << "the older runtime reads -0 as +0";
}

TEST_F(NumberFormatTest, FloatsAreReadAsDoublesAndNarrowed) {
  double d = 0;
  EXPECT_TRUE(TryParseDouble("1e300", d));
  EXPECT_EQ(d, 1e300);
  EXPECT_FALSE(TryParseDouble("1e400", d));
  EXPECT_TRUE(TryParseDouble("1e-400", d));
  EXPECT_EQ(d, 0.0);
  float f = 0;
  EXPECT_FALSE(TryParseFloat("1e300", f));
  // Just past the largest float but nearer to it than to 2^128.
  EXPECT_TRUE(TryParseFloat("3.40282356e38", f));
  EXPECT_EQ(f, std::numeric_limits<float>::max());
  // The midpoint between the largest float and 2^128 is about 3.402823568e38. The text ending in
  // 56 lies below it and rounds down to the largest float; this one lies above it and overflows.
  EXPECT_FALSE(TryParseFloat("3.40282357e38", f));
}

TEST_F(NumberFormatTest, ParsesIntsWithoutSeparatorsOrPoints) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // Both ends of the 32-bit range are accepted and the next number beyond each is refused. Signs,
  // leading zeros and outer white space are fine, but a comma, a point or an exponent is not, even
  // where the value is whole.
  const Case cases[] = {
      {"42", 42},
      {" -17 ", -17},
      {"+0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1,000", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"- 1", std::nullopt},
  };
  for (const Case& c : cases) {
    int32_t value = -1;
    EXPECT_EQ(TryParseInt(c.text, value), c.value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value.value_or(0)) << '"' << c.text << '"';
  }
}

TEST_F(NumberFormatTest, FloatsPrintWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Scientific form begins once the rounded number needs more than seven digits before the point,
  // or is below 0.0001. So 1234567 prints plainly, while 12345678 rounds to 1.234568E+07. The
  // exponent has a sign and at least two digits, and negative zero prints without its sign.
  const Case cases[] = {
      {0.1f, "0.1"},
      {100.0f, "100"},
      {1e-7f, "1E-07"},
      {1.5e10f, "1.5E+10"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-1.5f, "-1.5"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {3.14159274f, "3.141593"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {16777216.0f, "1.677722E+07"},
      {1048576.5f, "1048577"},  // an exact tie of the eighth digit rounds away from zero
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST_F(NumberFormatTest, DoublesPrintWithFifteenSignificantDigits) {
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  // The sum is slightly above 0.3 as a double, but the difference lies beyond the fifteenth digit.
  EXPECT_EQ(FormatDouble(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
  EXPECT_EQ(FormatDouble(1e15), "1E+15");
  // Widened to double, the float's own error falls within fifteen digits and shows.
  EXPECT_EQ(FormatDouble(0.1f), "0.100000001490116");
}

TEST_F(NumberFormatTest, StandardAndCustomFormatsOfFloats) {
  struct Case {
    float value;
    const char* format;
    const char* text;
  };
  // Ties round away from zero, and a result that rounds to zero loses its minus sign. With F0,
  // 123456789 prints as 123456800 because just seven digits were carried. In custom patterns 0
  // forces a digit and # shows one if needed, so zero under "#" is empty text. F and N without a
  // number give two decimals.
  const Case cases[] = {
      // Rounding works on the seven carried digits: 1.005f is 1.00499999523..., carried as 1.005.
      {1.005f, "F2", "1.01"},
      {0.125f, "F2", "0.13"},
      {2.5f, "F0", "3"},
      {-2.5f, "F0", "-3"},
      {0.5f, "F0", "1"},
      {0.4f, "F0", "0"},
      {-0.4f, "F0", "0"},
      {-0.001f, "F2", "0.00"},
      {1.0f, "F", "1.00"},
      {123.456f, "F1", "123.5"},
      {0.1f, "F9", "0.100000000"},
      {1.5e10f, "F0", "15000000000"},
      {123456789.0f, "F0", "123456800"},
      {1.0f / 3.0f, "f3", "0.333"},
      {1234567.891f, "N2", "1,234,568.00"},
      {1234.5f, "N0", "1,235"},
      {-1234.5f, "N1", "-1,234.5"},
      {999.9f, "N0", "1,000"},
      {0.0f, "N", "0.00"},
      {3.14159f, "G3", "3.14"},
      {1234.5f, "G3", "1.23E+03"},
      {1e-7f, "g", "1e-07"},
      {5.0f, "00", "05"},
      {-5.0f, "00", "-05"},
      {1234.0f, "00", "1234"},
      {0.0f, "#", ""},
      {0.5f, "#", "1"},
      {-0.4f, "#", ""},
      {12.345f, "0", "12"},
      {3.14159f, "0.00", "3.14"},
      {2.5f, "0.0", "2.5"},
      {2.55f, "0.0", "2.6"},
      {0.0f, "0.00", "0.00"},
      {-0.001f, "0.00", "0.00"},
      {0.25f, "#.##", ".25"},
      {1.0f, "0.##", "1"},
      {1.5f, "0.0#", "1.5"},
      {1.505f, "0.0#", "1.51"},
      {5.5f, ".00", "5.50"},
      {kInf, "0.00", "Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "F2", "NaN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.value, c.format), c.text) << c.format << " of " << c.text;
  }
}

TEST_F(NumberFormatTest, NineDigitsReadBackToTheSameFloat) {
  // Nine significant digits identify every float; a slip in either direction shows up here.
  for (uint32_t bits = 0; bits < 0x7F800000u; bits += 0x7F800000u / 20011) {
    // The patterns run from zero up to, but not including, infinity in about twenty thousand even
    // steps, so denormal values are sampled too.
    float value = std::bit_cast<float>(bits);
    std::string text = FormatFloat(value, "G9");
    float back = -1;
    ASSERT_TRUE(TryParseFloat(text, back)) << text;
    EXPECT_EQ(std::bit_cast<uint32_t>(back), bits) << text;
  }
}

TEST_F(NumberFormatTest, IntegersKeepAllTheirDigits) {
  struct Case {
    int64_t value;
    const char* format;
    const char* text;
  };
  // A float would carry 123456789012 as seven digits; here all twelve survive. G3 still rounds,
  // since it asks for three digits.
  const Case cases[] = {
      {42, "", "42"},
      {-7, "G", "-7"},
      {INT64_MIN, "", "-9223372036854775808"},
      {123456789012, "", "123456789012"},
      {5, "00", "05"},
      {0, "#", ""},
      {15, "0.0", "15.0"},
      {5, "F2", "5.00"},
      {1234567, "N0", "1,234,567"},
      {-1234, "N", "-1,234.00"},
      {12345, "G3", "1.23E+04"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInt(c.value, c.format), c.text) << c.format << " of " << c.text;
  }
}

TEST_F(NumberFormatTest, UnsupportedFormatsThrow) {
  // Both formatters refuse the same list, even D2 for an integer. Custom patterns take no literal
  // text, percent sign or comma; grouping is available through N.
  for (const char* format : {"X", "E2", "D2", "P", "0.0 m", "0%", "F123", "#,##0"}) {
    EXPECT_THROW(FormatFloat(1.0f, format), FormatException) << format;
    EXPECT_THROW(FormatInt(1, format), FormatException) << format;
  }
}

}  // namespace
