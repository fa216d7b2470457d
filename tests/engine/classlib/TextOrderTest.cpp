#include "engine/classlib/TextOrder.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::TextOrder;

class TextOrderTest : public lantern_test::EngineTest {};

int Sign(int v) { return (v > 0) - (v < 0); }

TEST_F(TextOrderTest, ComparesLettersWithoutRegardToCase) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"apple", "Banana", -1},  // ordinal order would put the capital first
      {"Banana", "apple", 1},
      {"Pistol", "pistol", 0},
      {"RIFLE", "rifle", 0},
      {"Gun", "Gun 2", -1},  // a text before its own continuation
      {"", "a", -1},
      {"", "", 0},
      {"Knife", "knife_b", -1},
      {"\xC3\x89p\xC3\xA9\x65", "\xC3\xA9P\xC3\x89\x45", 0},              // Épée, éPÉE
      {"\xCE\xA9mega", "\xCF\x89MEGA", 0},                                // Greek capital and small omega
      {"\xD0\x96", "\xD0\xB6", 0},                                        // Cyrillic zhe
      {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xC5\x82\xC3\x93\x44\xC5\xB9", 0},  // Łódź in mixed case
      {"z", "\xC3\xA9", -1},  // beyond case, code points decide
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(TextOrder::CompareIgnoringCase(c.a, c.b)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(TextOrder::CompareIgnoringCase(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
  }
}

TEST_F(TextOrderTest, BrokenUtf8ComparesByteForByteWithoutReadingPastTheEnd) {
  // A lead byte cut off by the end, a lone continuation byte, an overlong slash.
  EXPECT_EQ(TextOrder::CompareIgnoringCase("a\xC3", "A\xC3"), 0);
  EXPECT_LT(TextOrder::CompareIgnoringCase("a\xC3", "a\xC3\xA9"), 0);
  EXPECT_EQ(TextOrder::CompareIgnoringCase("\x80x", "\x80X"), 0);
  EXPECT_NE(TextOrder::CompareIgnoringCase("\xC0\xAF", "/"), 0);
}

TEST_F(TextOrderTest, AStableSortKeepsNamesEqualButForCaseInTheirOrder) {
  std::vector<std::string> names = {"shotgun", "Axe", "SHOTGUN", "axe", "Bow", "Shotgun"};
  std::stable_sort(names.begin(), names.end(), TextOrder::IgnoringCaseLess{});
  EXPECT_EQ(names, (std::vector<std::string>{"Axe", "axe", "Bow", "shotgun", "SHOTGUN", "Shotgun"}));
}

}  // namespace
