/*
 * Checks the creature settings records in two states: default-constructed, with most values read
 * through their field tables, and filled in on a creature spawned from a prefab. The second test
 * also instantiates that creature to see which references the copy shares.
 */
#include "RoamingFixture.h"

#include <string>

namespace creatures_test {
namespace {

using creatures::CreatureAnimSettings;
using creatures::CreatureNavSettings;

class CreatureRecordsTest : public RoamingTest {};

// Fades start at 0.3 s and speeds at 1, whatever order the pairs stand in.
TEST_F(CreatureRecordsTest, TheAnimationAndNavigationRecordsCarryTheirDefaults) {
  const CreatureAnimSettings anim;
  const auto& fields = CreatureAnimSettings::RecordFields().fields;
  ASSERT_EQ(fields.size(), 21u);
  // The field table gives the address of a member inside the record. The cast below holds only
  // while this record consists of floats, so a field of another type needs its own check.
  for (const engine::RecordField& f : fields) {
    SCOPED_TRACE(f.name);
    float value = *static_cast<const float*>(f.At(&anim));
    // The suffix picks the expected value, so a new field must end in "Fade" to be checked against
    // 0.3.
    EXPECT_FLOAT_EQ(value, f.name.ends_with("Fade") ? 0.3f : 1.0f);
  }
  EXPECT_EQ(fields[2].name, "deathSpeed") << "the death pair starts with its speed";

  const CreatureNavSettings nav;
  struct Case {
    const char* field;
    float value;
  };
  const Case cases[] = {{"acceleration", 8},  {"alertRadius", 12},     {"stoppingDistance", 1.5f}, {"runSpeed", 5},
                        {"triggerRadius", 20}, {"hearingRadius", 12},  {"linkSpeed", 2},        {"turnSpeed", 6},
                        {"walkSpeed", 2.5f},   {"fleeDistance", 10},   {"angularSpeed", 120},   {"perceptionRadius", 5},
                        {"waitTime", 2},       {"roamRadius", 10}};
  for (const Case& k : cases) {
    const engine::RecordField* f = CreatureNavSettings::RecordFields().Find(k.field);
    ASSERT_NE(f, nullptr) << k.field;
    EXPECT_FLOAT_EQ(*static_cast<const float*>(f->At(&nav)), k.value) << k.field;
  }
  // A vector cannot go through the float table above, so it is compared directly.
  EXPECT_EQ(nav.perceptionOffset, engine::Vector3(0, 0, 5));

  const creatures::CreatureLifeSettings life;
  EXPECT_FLOAT_EQ(life.health, 0) << "the other records start empty";
  EXPECT_FALSE(life.player);
  EXPECT_TRUE(creatures::CreatureClipSet{}.runClips.empty());
}

TEST_F(CreatureRecordsTest, ThePrefabFillsTheRecordsFieldByFieldAndACopyKeepsThem) {
  Creature* c = Spawn({0, 0, 0});
  ASSERT_EQ(c->clips.runClips.size(), 1u);
  EXPECT_EQ(c->clips.runClips[0]->name(), "creature_run");
  EXPECT_EQ(c->clips.jumpClip->name(), "creature_jump");
  EXPECT_EQ(c->sounds.roarSound->name(), "creature_roar");
  EXPECT_TRUE(c->sounds.attackSounds.empty());
  EXPECT_FLOAT_EQ(c->audioSettings.roamVolume, 0.6f);
  // A mask has one bit per layer, so layer 3 would read as 8, not 3.
  EXPECT_EQ(c->masks.perceptionMask.value, 1 << kPlayerLayer);
  EXPECT_EQ(c->masks.sightMask.value, 1 << kWallLayer);
  EXPECT_FLOAT_EQ(c->life.fleeHealth, 20);
  EXPECT_EQ(c->melee.playerDamageMessage, "Damage");
  EXPECT_FLOAT_EQ(c->nav.walkSpeed, 2.5f) << "left out of the file: the default";

  auto* copy = engine::Object::Instantiate(c->gameObject())->GetComponent<Creature>();
  // Pointers are compared, not names, because a duplicated clip would carry the same name.
  EXPECT_EQ(copy->clips.runClips.at(0).get(), c->clips.runClips[0].get()) << "assets stay shared";
  EXPECT_EQ(copy->life.player.get(), player->transform()) << "a reference outside the copy stays";
  EXPECT_FLOAT_EQ(copy->audioSettings.roamVolume, 0.6f);
}

}  // namespace
}  // namespace creatures_test
