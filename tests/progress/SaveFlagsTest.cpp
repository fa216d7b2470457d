/*
 * Pins the mapping between boolean flags and integer preferences from both sides: values planted
 * through PlayerPrefs are read as flags, and flags written through SaveFlags are checked as raw
 * integers. Reading is strict, so 2, -1, a text and a float all read as false.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "progress/saved/SaveFlags.h"
#include "support/EngineTest.h"

namespace save_flags_test {

using engine::PlayerPrefs;
using progress::SaveFlags;

class SaveFlagsTest : public lantern_test::EngineTest {};

TEST_F(SaveFlagsTest, OnlyAStoredOneReadsAsSet) {
  struct Case {
    int stored;
    bool expected;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    PlayerPrefs::SetInt("flag", c.stored);
    EXPECT_EQ(SaveFlags::GetBool("flag"), c.expected) << "stored " << c.stored;
  }
  EXPECT_FALSE(SaveFlags::GetBool("never written"));
  PlayerPrefs::SetString("text flag", "1");
  EXPECT_FALSE(SaveFlags::GetBool("text flag")) << "a text is not the integer 1";
  PlayerPrefs::SetFloat("float flag", 1.0f);
  EXPECT_FALSE(SaveFlags::GetBool("float flag")) << "a float is not the integer 1";
}

TEST_F(SaveFlagsTest, SetStoresOneOrZeroAndKeepsTheKeyForFalse) {
  SaveFlags::SetBool("door", true);
  // The fallback -5 is neither 1 nor 0, so a missing key cannot pass for a stored flag.
  EXPECT_EQ(PlayerPrefs::GetInt("door", -5), 1);
  EXPECT_TRUE(SaveFlags::GetBool("door"));
  SaveFlags::SetBool("door", false);
  EXPECT_TRUE(PlayerPrefs::HasKey("door"));
  EXPECT_EQ(PlayerPrefs::GetInt("door", -5), 0);
  EXPECT_FALSE(SaveFlags::GetBool("door"));
}

TEST_F(SaveFlagsTest, SetReplacesAValueOfAnotherKind) {
  PlayerPrefs::SetString("door", "open");
  SaveFlags::SetBool("door", true);
  EXPECT_TRUE(SaveFlags::GetBool("door"));
}

}  // namespace save_flags_test
