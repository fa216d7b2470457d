/*
 * Sets companions and a roaming creature against each other in the running engine and checks whom
 * each one targets before, during and after the fight. Each test spawns its creatures through the
 * fixture, with health or trigger size adjusted in a callback, and then steps frames until a flag
 * changes or a cap is reached. The player is parked 25 m behind in the fights, leaving the other
 * creature as the near opponent. The error and exception logs are checked after fights that end in
 * a death.
 */
#include "CompanionFixture.h"
#include "engine/core/Time.h"

namespace creatures_test {
namespace {

using engine::Application;
using engine::LogType;
using engine::Vector3;

class CompanionFightTest : public CompanionTest {};

TEST_F(CompanionFightTest, AFollowerInSightIsFoughtUntilItDiesAndThenThePlayerIsTheTargetAgain) {
  Creature* c = SpawnHostile({0, 0, 0});
  PutPlayer({0, 1, -25});
  Follower* f = SpawnFollower({-12, 0, 6}, [](Follower& s) { s.life.health = 20; });
  Application::Step();
  EXPECT_FALSE(c->hasCreatureTarget) << "outside its perception sphere";

  f->transform()->SetPosition({0, 0, 6});
  Application::Step();
  ASSERT_TRUE(c->hasCreatureTarget);
  EXPECT_EQ(c->creatureTarget.get(), f->gameObject());
  EXPECT_FLOAT_EQ(c->agent->stoppingDistance(), 1.5f);
  EXPECT_FALSE(c->targetIsPlayer);

  // Stops at the death or after 1200 frames, so a fight that stalls fails the next assertion and
  // does not hang.
  for (int i = 0; i < 60 * 20 && !f->dead; ++i) Application::Step();
  ASSERT_TRUE(f->dead) << "the roaming creature's blows kill it";
  EXPECT_EQ(f->life.health, 0);
  // The creature gets one more frame to drop its dead target and return to the player.
  Application::Step();
  EXPECT_FALSE(c->hasCreatureTarget);
  EXPECT_TRUE(c->targetIsPlayer);
  EXPECT_TRUE(log.Texts(LogType::Error).empty());
  EXPECT_TRUE(log.Texts(LogType::Exception).empty());
}

TEST_F(CompanionFightTest, ARangedCompanionAndARoamingCreatureFightUntilOneDies) {
  engine::Time::SetFixedDeltaTime(1.0f / 60);
  for (int kind : {Ranged::kRanged, Ranged::kMelee}) {
    Ranged* r = SpawnRanged({0, 0, 0}, [kind](Ranged& s) {
      s.attackKind = kind;
      s.life.health = 60;
    });
    Creature* c = SpawnHostile({0, 0, 4}, [](Creature& s) { s.life.health = 60; });
    // Turned round to face the companion at the origin, so that each has the other in front of it.
    c->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    PutPlayer({0, 1, -25});
    Application::Step();
    EXPECT_TRUE(r->hasTarget) << kind;
    EXPECT_TRUE(c->hasCreatureTarget) << kind;
    float rangedStart = r->life.health, roamingStart = c->life.health;
    bool bothHurt = false;
    for (int i = 0; i < 60 * 60 && !r->dead && !c->dead; ++i) {
      Application::Step();
      // Latched on every frame, and true only once both are below their starting health, so a
      // one-sided fight does not pass.
      bothHurt = bothHurt || (r->life.health < rangedStart && c->life.health < roamingStart);
    }
    EXPECT_TRUE(r->dead || c->dead) << kind;
    EXPECT_TRUE(bothHurt) << "each fights the other: " << kind;
    Application::Step();
    // Either side may win, so each outcome has its own checks; if both die in the same frame
    // neither block applies.
    if (c->dead && !r->dead) {
      EXPECT_FALSE(r->hasTarget);
      EXPECT_TRUE(r->takesOrders) << "with its enemy dead it takes orders again";
    }
    if (r->dead && !c->dead) {
      EXPECT_TRUE(c->targetIsPlayer);
    }
    // Both go before the next attack kind, so that no survivor or body joins the second fight.
    engine::Object::DestroyImmediate(r->gameObject());
    engine::Object::DestroyImmediate(c->gameObject());
    Application::Step();
  }
  EXPECT_TRUE(log.Texts(LogType::Error).empty());
  EXPECT_TRUE(log.Texts(LogType::Exception).empty());
}

TEST_F(CompanionFightTest, ABlowFromBehindTurnsARangedCompanionUntilItSeesItsAttacker) {
  engine::Time::SetFixedDeltaTime(1.0f / 60);
  // Enough health to outlast the blows it takes before it has turned round.
  Ranged* r = SpawnRanged({0, 0, 0}, [](Ranged& s) { s.life.health = 500; });
  // A tiny trigger sphere: the companion's scan finds trigger spheres too, and would see a larger
  // one from behind.
  Creature* c = SpawnHostile({0, 0, -4}, [](Creature& s) { s.nav.triggerRadius = 0.1f; });
  PutPlayer({0, 1, -25});
  Application::Step();
  ASSERT_TRUE(c->hasCreatureTarget);
  EXPECT_FALSE(r->hasTarget) << "it faces away";
  bool turned = false;
  for (int i = 0; i < 60 * 10 && !r->hasTarget; ++i) {
    Application::Step();
    // Remembered across frames, since the flag may be cleared again by the time the target is
    // found.
    turned = turned || r->turnToAttacker;
  }
  EXPECT_TRUE(turned) << "the blow turns it toward the attacker";
  EXPECT_TRUE(r->hasTarget) << "facing it, its perception sphere finds it";
  EXPECT_EQ(r->target.get(), c->gameObject());
  EXPECT_LT(r->life.health, 500);
}

// The four stand 8 m from the centre or at it, and three frames are run to show that they start up
// together without a warning or an error.
TEST_F(CompanionFightTest, TheFamilysPrefabsLoadBesideARoamingCreature) {
  Creature* c = Spawn({0, 0, 0});
  Passive* p = SpawnPassive({8, 0, 0});
  Follower* f = SpawnFollower({-8, 0, 0});
  Ranged* r = SpawnRanged({0, 0, -8});
  Application::StepFrames(3);
  EXPECT_TRUE(c->standing);
  EXPECT_TRUE(p->standing);
  EXPECT_FLOAT_EQ(p->nav.fleeDistance, 15);
  EXPECT_EQ(f->life.followKey, kFollowKey);
  EXPECT_EQ(f->life.stayKey, kStayKey);
  EXPECT_EQ(r->life.followKey, kFollowKey);
  EXPECT_EQ(r->ranged.shotsBeforeReload, 3);
  EXPECT_FALSE(r->hasTarget);
  for (auto* model : {p->model.get(), f->model.get(), r->model.get()})
    EXPECT_NE(model->GetComponent<engine::Animation>(), nullptr);
  EXPECT_TRUE(log.Texts(LogType::Warning).empty());
  EXPECT_TRUE(log.Texts(LogType::Error).empty());
}

}  // namespace
}  // namespace creatures_test
