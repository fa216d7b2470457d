/*
 * Checks against a table that Enum::Parse turns a name into its Space value, in exact or any case
 * as asked, and gives nullopt for the rest.
 */
#include "engine/core/Transform.h"
#include "engine/reflection/Enum.h"
#include "support/EngineTest.h"

namespace {

using engine::Enum;
using engine::Space;

class EnumTest : public lantern_test::EngineTest {};

TEST_F(EnumTest, ParsesAnEnumeratorNameInTheCaseAsked) {
  struct Case {
    const char* name;
    bool ignoreCase;
    std::optional<Space> space;
  };
  // "self" stands twice because only ignoreCase decides its result; a number is refused even then.
  const Case cases[] = {
      {"World", false, Space::World}, {"Self", false, Space::Self},  {"self", true, Space::Self},
      {"WORLD", true, Space::World},  {"self", false, std::nullopt}, {"Local", true, std::nullopt},
      {"", true, std::nullopt},       {"1", true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Enum::Parse<Space>(c.name, c.ignoreCase), c.space) << c.name;
}

}  // namespace
