/*
 * Tests Base64 in both directions: known pairs, round trips of different lengths, and the limits
 * of what the decoder accepts. Decoding skips some white space and ignores unused bits, but
 * anything else out of place must throw a FormatException that gives the reason.
 */
#include "engine/classlib/Base64.h"
#include "engine/classlib/FormatException.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using engine::Base64;

class Base64Test : public lantern_test::EngineTest {};

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST_F(Base64Test, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    std::string_view plain, encoded;
  };
  // "f" is 01100110: the first six bits give Z, the other two, filled up with zeros, give g, and
  // two '=' complete the group of four.
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},  // the two symbols past the letters and digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded) << c.plain;
    EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain)) << c.encoded;
  }
}

TEST_F(Base64Test, EveryByteValueSurvivesARoundTrip) {
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  // The lengths 250, 251 and 252 leave 1, 2 and 0 bytes in the last group of three. Only the full
  // length of 256 includes the byte 255.
  for (size_t n = 250; n <= all.size(); ++n) {  // every padding case
    std::vector<uint8_t> bytes(all.begin(), all.begin() + static_cast<ptrdiff_t>(n));
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << n;
  }
}

TEST_F(Base64Test, WhiteSpaceAnywhereIsSkipped) {
  const char* texts[] = {"Zm9v\r\nYmFy", " Zm9vYmFy ", "Z m\t9 v Y m F y", "Zm9vYmFy\n", "\n\r\t "};
  for (const char* text : texts) {
    auto expected = std::string_view(text) == "\n\r\t " ? Bytes("") : Bytes("foobar");
    EXPECT_EQ(Base64::Decode(text), expected) << text;
  }
  // White space may even separate the two padding characters.
  EXPECT_EQ(Base64::Decode("Zg= =\n"), Bytes("f"));
}

TEST_F(Base64Test, UnusedLowBitsOfTheLastGroupAreIgnored) {
  // The h stands for 100001, of which only the top two bits belong to the byte. The canonical g,
  // 100000, decodes to the same "f".
  EXPECT_EQ(Base64::Decode("Zh=="), Bytes("f"));
  EXPECT_EQ(Base64::Decode("Zm9="), Bytes("fo"));
}

TEST_F(Base64Test, MalformedTextThrowsWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Positions count from 0. "Zm9v!" also has a wrong length, but the bad character is what must be
  // reported.
  const Case cases[] = {
      {"Zm9", "multiple of 4"},
      {"Zm9vY", "multiple of 4"},
      {"=", "multiple of 4"},
      {"Z===", "padding characters"},
      {"====", "padding characters"},
      {"Zg=a", "padding '=' before"},
      {"Zg==Zg==", "padding '=' before"},
      {"Zm9v!", "'!' at position 4"},
      {"Zm-_", "'-' at position 2"},  // the URL-safe alphabet is another format
      {"Zm9v\x01", "byte 0x01"},
      {"Zm9\xc3\xa4", "byte 0xC3"},
      {"Zm\v9v", "byte 0x0B"},  // vertical tab is not among the skipped white space
  };
  for (const Case& c : cases) {
    try {
      Base64::Decode(c.text);
      ADD_FAILURE() << "no exception for " << c.text;
    } catch (const engine::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.text << ": " << e.what();
    }
  }
}

}  // namespace
