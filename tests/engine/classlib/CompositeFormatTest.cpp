/*
 * Tests FormatComposite, which fills numbered items such as {0,5:F2} with its arguments: an index,
 * then an optional width, then an optional format. The cases cover plain replacement, doubled
 * braces, padding and the reasons given for malformed formats.
 */
#include "engine/classlib/CompositeFormat.h"
#include "engine/classlib/FormatException.h"
#include "support/EngineTest.h"

#include <string>

namespace {

using engine::FormatComposite;

class CompositeFormatTest : public lantern_test::EngineTest {};

TEST_F(CompositeFormatTest, ReplacesItemsWithFormattedArguments) {
  EXPECT_EQ(FormatComposite("{0}", 5), "5");
  EXPECT_EQ(FormatComposite("{0:F2}", 1.5f), "1.50");
  EXPECT_EQ(FormatComposite("{1} {0}", "a", std::string("b")), "b a");
  EXPECT_EQ(FormatComposite("Time: {0:00}:{1:00}", 3, 7), "Time: 03:07");
  EXPECT_EQ(FormatComposite("{0} and {0}", 0.1f), "0.1 and 0.1");
  // A double shows fifteen significant digits, while the float 0.1f above reads as "0.1" without
  // its rounding error.
  EXPECT_EQ(FormatComposite("{0}", 1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(FormatComposite("{0} {1}", true, false), "True False");
  EXPECT_EQ(FormatComposite("{0:F2}", "text"), "text");  // texts ignore the format
  EXPECT_EQ(FormatComposite("no items"), "no items");
  EXPECT_EQ(FormatComposite("{0 }", 1), "1");
}

TEST_F(CompositeFormatTest, DoubledBracesAreLiteral) {
  EXPECT_EQ(FormatComposite("{{0}}"), "{0}");
  // Read from the left: "{{" is a literal brace, "{0}" is the item, and the remaining "}}" is a
  // literal brace again.
  EXPECT_EQ(FormatComposite("{{{0}}}", 1), "{1}");
  EXPECT_EQ(FormatComposite("a}}b{{c"), "a}b{c");
}

TEST_F(CompositeFormatTest, WidthPadsLeftOrRight) {
  EXPECT_EQ(FormatComposite("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(FormatComposite("[{0,-5}]", 42), "[42   ]");
  // 2.25 is exact in binary, so this is a true tie and must round away from zero to 2.3; the width
  // of 6 then adds three spaces.
  EXPECT_EQ(FormatComposite("[{0, 6:F1}]", 2.25f), "[   2.3]");
  // The width is a minimum, so a longer value is not cut.
  EXPECT_EQ(FormatComposite("[{0,2}]", 12345), "[12345]");
  // The text has five bytes, so counting bytes would add no space at all.
  EXPECT_EQ(FormatComposite("[{0,5}]", "K\xC3\xA4se"), "[ K\xC3\xA4se]");  // four characters
}

TEST_F(CompositeFormatTest, MalformedFormatsThrowWithAReason) {
  struct Case {
    const char* format;
    const char* reason;
  };
  // A space before the index is an error, although "{0 }" with the space after it is accepted.
  const Case cases[] = {
      {"{0", "not closed"},
      {"{", "no index"},
      {"{}", "no index"},
      {"{ 0}", "no index"},
      {"{a}", "no index"},
      {"}", "unmatched '}' at position 0"},
      {"a}b", "unmatched '}' at position 1"},
      {"{1}", "index 1 is out of range for 1 argument(s)"},
      {"{0,}", "bad width"},
      {"{0,x}", "bad width"},
      {"{0:F2", "not closed"},
      {"{0:{}", "unescaped '{'"},
      {"{0x}", "unexpected 'x'"},
  };
  for (const Case& c : cases) {
    try {
      // One argument is passed for every case, which makes 1 the first index out of range.
      FormatComposite(c.format, 7);
      ADD_FAILURE() << "no exception for " << c.format;
    } catch (const engine::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.format << ": " << e.what();
    }
  }
  EXPECT_THROW(FormatComposite("{0}"), engine::FormatException);
  // Numbers refuse this format, whereas texts ignore theirs.
  EXPECT_THROW(FormatComposite("{0:X}", 1), engine::FormatException);
}

}  // namespace
