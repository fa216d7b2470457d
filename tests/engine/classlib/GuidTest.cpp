/*
 * Checks that new identifiers are lower-case text in the version 4 layout, do not repeat within a
 * thousand, and come from a sequence apart from Random's. Drawing one leaves the next
 * Random::value() as it was, and Statics::ResetAll starts both sequences over.
 */
#include "engine/classlib/Guid.h"
#include "engine/core/Statics.h"
#include "engine/math/Random.h"
#include "support/EngineTest.h"

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Guid;
using engine::Random;

class GuidTest : public lantern_test::EngineTest {};

TEST_F(GuidTest, NewIdentifiersAreDistinctAndWellFormed) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string text = Guid::NewGuid().ToString();
    ASSERT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST_F(GuidTest, IdentifiersLeaveRandomAloneAndRepeatAfterAReset) {
  auto draws = [] {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::value());
    return out;
  };
  const std::string first = Guid::NewGuid().ToString();
  const std::vector<float> plain = draws();

  // The first run recorded one identifier and then eight numbers from the start state, so the
  // second must begin from that state too.
  engine::Statics::ResetAll();
  EXPECT_EQ(Guid::NewGuid().ToString(), first);
  std::vector<float> mixed;
  for (int i = 0; i < 8; ++i) {
    Guid::NewGuid();
    mixed.push_back(Random::value());
  }
  EXPECT_EQ(mixed, plain);
}

}  // namespace
