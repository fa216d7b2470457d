/*
 * Puts the player at chosen distances from a roaming creature and watches how it strikes, shoots,
 * reloads or chases. An attack is recognised by its ready flag dropping, and a blow by a new entry
 * in the probe's hits. Ranged sequences run without a projectile, while the shot itself is tested
 * by calling Fire directly. Tests that loop over cases destroy the creature after each one so that
 * it cannot act in the next.
 */
#include "RoamingFixture.h"
#include "creatures/DamageProjectile.h"
#include "creatures/RoamingAttacks.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <utility>

namespace creatures_test {
namespace {

using engine::Vector3;
using testing::HasSubstr;

class CreatureAttacksTest : public RoamingTest {
 protected:
  // Short reach and range, so the three bands fit inside the perception sphere.
  static void CloseQuarters(Creature& c) {
    // With these values 1.5 lies inside the melee reach of 2, 4 lies between reach and the
    // shooting range of 6, and 8 lies beyond both.
    c.nav.stoppingDistance = 2;
    c.ranged.range = 6;
  }

  // The clip goes both into the model's animation, under its name, and to the end of attackClips.
  // Its place in that list is the index by which the damage is picked.
  static void AddAttackClip(Creature& c, const char* name) {
    auto* clip = engine::AnimationClip::Create(name, 1.0f);
    c.transform()->GetChild(0)->GetComponent<engine::Animation>()->AddClip(clip, name);
    c.clips.attackClips.emplace_back(clip);
  }
};

TEST_F(CreatureAttacksTest, TheAttackChoiceByKindAndPathDistance) {
  enum Action { kStrike, kShoot, kChase };
  struct Case {
    int kind;
    float z;
    Action action;
  };
  // At 4 a melee creature still has to chase, while a ranged one shoots even at 1.5. The kind with
  // both strikes within reach and shoots from there out to its range.
  const Case cases[] = {
      {Creature::kMelee, 1.5f, kStrike}, {Creature::kMelee, 4, kChase},  {Creature::kMelee, 8, kChase},
      {Creature::kRanged, 1.5f, kShoot}, {Creature::kRanged, 4, kShoot}, {Creature::kRanged, 8, kChase},
      {Creature::kBoth, 1.5f, kStrike},  {Creature::kBoth, 4, kShoot},   {Creature::kBoth, 8, kChase},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " at " << k.z);
    Creature* c = Spawn({0, 0, 0}, [&](Creature& s) {
      CloseQuarters(s);
      s.attackKind = k.kind;
    });
    PutPlayer({0, 1, k.z});
    // Long enough for an attack to begin or a chase to cover 0.1 units, and short enough that the
    // ready flag is still down and no second shot has been counted.
    StepSeconds(0.3f);
    EXPECT_EQ(!c->meleeReady, k.action == kStrike);
    EXPECT_EQ(!c->rangedReady, k.action == kShoot);
    EXPECT_EQ(c->shotsSinceReload, k.action == kShoot ? 1 : 0);
    EXPECT_EQ(c->transform()->position().z > 0.1f, k.action == kChase) << "only a chase moves it";
    EXPECT_EQ(Plays(c, "creature_attack"), k.action == kStrike);
    engine::Object::DestroyImmediate(c->gameObject());
    // Takes the player out of reach before the next creature is spawned, so that each case starts
    // with its own placement.
    PutPlayer(kFarAway);
    StepSeconds(0.1f);
  }
}

TEST_F(CreatureAttacksTest, ABlowDealsTheDamageOfItsClipOrOneDrawnWithoutClips) {
  for (bool withClips : {true, false}) {
    SCOPED_TRACE(withClips);
    probe->hits.clear();
    Creature* c = Spawn({0, 0, 0}, [&](Creature& s) {
      s.melee.damages = {10, 20};
      if (withClips)
        AddAttackClip(s, "creature_attack2");
      else
        s.clips.attackClips.clear();
    });
    PutPlayer({0, 1, 1.5f});
    std::set<std::pair<int, float>> blows;  // (clip index, damage)
    // Twelve seconds of frames give the random choice time to bring up both damages. The set folds
    // repeats together and sorts them, so two entries are expected however many blows land.
    for (int frame = 0; frame < 60 * 12; ++frame) {
      std::size_t before = probe->hits.size();
      engine::Application::Step();
      // The clip index is read in the very frame of the hit, before another attack can change it.
      // Blows without clips are filed under -1.
      if (probe->hits.size() > before) blows.emplace(withClips ? c->attackClipIndex : -1, probe->hits.back().damage);
    }
    if (withClips)
      EXPECT_THAT(blows, testing::ElementsAre(std::pair{0, 10.0f}, std::pair{1, 20.0f}));
    else
      EXPECT_THAT(blows, testing::ElementsAre(std::pair{-1, 10.0f}, std::pair{-1, 20.0f}));
    engine::Object::DestroyImmediate(c->gameObject());
    PutPlayer(kFarAway);
    StepSeconds(0.1f);
  }
}

TEST_F(CreatureAttacksTest, StepsOutOfReachDuringTheWindUpTakeNothing) {
  Creature* c = Spawn({0, 0, 0});
  PutPlayer({0, 1, 0.8f});
  while (c->meleeReady) engine::Application::Step();
  // The ready flag has dropped, so the strike is under way but its blow is still to come. Moving
  // the player from 0.8 to 8 now shows that reach is tested again when the blow lands.
  PutPlayer({0, 1, 8});
  StepSeconds(0.6f);  // past the blow, half the one-second clip
  EXPECT_TRUE(probe->hits.empty());
  EXPECT_TRUE(c->meleeReady) << "the creature may strike again";
}

TEST_F(CreatureAttacksTest, MissingDamagesDealTheLastEntryOrNothingWithOneWarning) {
  // An index past the end takes the last entry, so index 5 of {10, 20} gives 20; an empty list
  // gives 0.
  EXPECT_FLOAT_EQ(creatures::roaming::DamageAt({10, 20}, 5), 20);
  EXPECT_FLOAT_EQ(creatures::roaming::DamageAt({}, 0), 0);

  Creature* c = Spawn({0, 0, 0}, [](Creature& s) { s.melee.damages.clear(); });
  // The warning is already there after spawning, before any blow. The count at the end shows that
  // blows dealing 0 add no more.
  EXPECT_THAT(log.Texts(engine::LogType::Warning), testing::ElementsAre(HasSubstr("no damages")));
  PutPlayer({0, 1, 0.8f});
  StepSeconds(1.6f);
  ASSERT_FALSE(probe->hits.empty());
  EXPECT_FLOAT_EQ(probe->hits.front().damage, 0);
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
  (void)c;
}

TEST_F(CreatureAttacksTest, TheFourthAttemptReloadsAndTheFifthShoots) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& s) {
    s.attackKind = Creature::kRanged;
    s.ranged.projectilePrefab = nullptr;  // the sequence, not the shots
  });
  PutPlayer({0, 1, 5});
  std::string attempts;
  bool wasReady = true;
  for (int frame = 0; frame < 60 * 6 && attempts.size() < 5; ++frame) {
    engine::Application::Step();
    // An attempt is the frame in which the flag goes from ready to not ready. Shots and reloads
    // both lower it, so the clip being played tells them apart.
    if (wasReady && !c->rangedReady) attempts += Plays(c, "creature_reload") ? 'R' : 'S';
    wasReady = c->rangedReady;
  }
  EXPECT_EQ(attempts, "SSSRS");
  // The reload set the count back to zero, and the fifth attempt is the first shot after it.
  EXPECT_EQ(c->shotsSinceReload, 1);
}

TEST_F(CreatureAttacksTest, WithoutRangedOrReloadClipsItStillShootsAndReloads) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& s) {
    s.attackKind = Creature::kRanged;
    s.clips.rangedClip = nullptr;
    s.clips.reloadClip = nullptr;
    s.ranged.projectilePrefab = nullptr;
  });
  PutPlayer({0, 1, 5});
  int attempts = 0;
  bool wasReady = true;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    engine::Application::Step();
    if (wasReady && !c->rangedReady) ++attempts;
    wasReady = c->rangedReady;
  }
  // The fourth attempt is a reload, so reaching a fifth proves that a reload ends even with no
  // clip to time it.
  EXPECT_GE(attempts, 5) << "past a reload";
}

TEST_F(CreatureAttacksTest, AShotIsConfiguredAndAimedOnlyWhenTheTargetIsFarAboveOrBelow) {
  struct Case {
    float playerHeight;
    bool aimed;
  };
  // The spawn point is at height 1, so the player is 10 above it, 0.2 above it and 0.6 below it.
  // Only the middle case is level enough for a straight shot.
  for (Case k : {Case{11, true}, Case{1.2f, false}, Case{0.4f, true}}) {
    SCOPED_TRACE(k.playerHeight);
    Creature* c = Spawn({0, 0, 0});
    c->spawnPoint->SetLocalPosition({0, 1, 0.6f});
    // Three units to the side puts the player well off the creature's forward line, so an aimed
    // shot and a straight one cannot pass for each other.
    PutPlayer({3, k.playerHeight, 10});
    creatures::roaming::Fire(*c);
    engine::GameObject* shot = c->lastProjectile.get();
    ASSERT_NE(shot, nullptr);
    auto* projectile = shot->GetComponent<creatures::DamageProjectile>();
    EXPECT_EQ(projectile->target.get(), player);
    EXPECT_FLOAT_EQ(projectile->damage, 10);
    EXPECT_FLOAT_EQ(projectile->lifetime, 2.5f);
    EXPECT_EQ(projectile->playerDamageMessage, "Damage");
    EXPECT_TRUE(projectile->impactEffectPrefab);
    auto* body = shot->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->useGravity());
    // The shot starts close to the creature, and ignoring this pair of colliders keeps it from
    // striking its own shooter.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(c->GetComponent<engine::Collider>(),
                                                    shot->GetComponent<engine::Collider>()));
    Vector3 toPlayer = (player->transform()->position() - shot->transform()->position()).normalized();
    Vector3 expected = k.aimed ? toPlayer : Vector3::forward();
    EXPECT_LT(Vector3::Angle(body->velocity(), expected), 0.1f);
    EXPECT_NEAR(body->velocity().magnitude(), 15, 1e-3f);
    engine::Object::DestroyImmediate(shot);
    engine::Object::DestroyImmediate(c->gameObject());
  }
}

}  // namespace
}  // namespace creatures_test
