/*
 * Puts the player at chosen spots around a Passive creature and checks when it flees, turns,
 * roams, pauses or dies. Each test spawns the creature with its settings changed in a callback,
 * moves the player, steps frames and reads the creature's flags. A flight shows in two of them:
 * fleeing once it is decided, fleeMoving once the creature is under way, with a turn to the player
 * in between after a hit. Tests that loop over cases destroy their creature at the end of each
 * round, so that the next starts alone.
 */
#include "CompanionFixture.h"

namespace creatures_test {
namespace {

using engine::Application;
using engine::LogType;
using engine::Vector3;

class PassiveCreatureTest : public CompanionTest {
 protected:
  // The angle is not flattened. With the player 1 unit up and about 9.5 away, as in the hit test,
  // a creature facing him squarely still measures about 6 degrees.
  static float AngleToPlayer(const Passive* p) {
    return Vector3::Angle(p->life.player->position() - p->transform()->position(), p->transform()->forward());
  }
};

TEST_F(PassiveCreatureTest, APlayerCloseInFrontMakesItFleeAndOneBesideOrBehindDoesNot) {
  struct Case {
    Vector3 player;
    bool flees;
  };
  for (Case k : {Case{{0, 1, 7}, true}, Case{{0, 1, 1.5f}, true}, Case{{7, 1, 0}, false}, Case{{0, 1, -7}, false},
                 Case{{0, 1, 11}, false}}) {
    // Moved off before the spawn, so that the creature starts unaware of him and its start
    // position can be recorded before it reacts.
    PutPlayer(kFarAway);
    Passive* p = SpawnPassive({0, 0, 0});
    EXPECT_FLOAT_EQ(p->agent->stoppingDistance(), 0.5f);
    EXPECT_FLOAT_EQ(p->trigger->radius(), 20);
    Vector3 start = p->transform()->position();
    PutPlayer(k.player);
    Application::StepFrames(2);
    EXPECT_EQ(p->fleeing, k.flees) << k.player.z << " ahead, " << k.player.x << " aside";
    EXPECT_EQ(p->fleeMoving, k.flees) << k.player.z << " ahead, " << k.player.x << " aside";
    if (k.flees) {
      EXPECT_FLOAT_EQ(p->agent->speed(), 5) << "it flees at its run speed";
      float away = Vector3::Distance(Vector3(p->roamPoint.x, 0, p->roamPoint.z), Vector3(start.x, 0, start.z));
      // The flee point lies 15 units off along one axis or along both: sqrt(15 * 15 + 15 * 15) is
      // about 21.2, which is 15 * sqrt(2).
      EXPECT_TRUE(std::abs(away - 15) < 0.01f || std::abs(away - 15 * std::sqrt(2.0f)) < 0.01f) << away;
      EXPECT_LT(p->roamPoint.z - start.z, 1) << "never straight ahead, toward the player";
      EXPECT_TRUE(PlaysClip(p, "creature_flee"));
      EXPECT_TRUE(SoundsClip(p, "creature_flee"));
    }
    engine::Object::DestroyImmediate(p->gameObject());
  }
}

TEST_F(PassiveCreatureTest, AfterAHitItTurnsToThePlayerThenFleesOnlyInTheAfterHitModes) {
  for (int mode : {1, 0}) {
    PutPlayer(kFarAway);
    Passive* p = SpawnPassive({0, 0, 0}, [mode](Passive& s) {
      s.fleeMode = mode;
      // The draw that keeps the last flee point then leads somewhere too.
      s.roamPoint = {0, 0, 20};
    });
    // Behind it and a little aside, where it doesn't see him, so a flight can come from the hit
    // alone.
    PutPlayer({-3, 1, -9});
    Application::Step();
    engine::Quaternion before = p->transform()->rotation();
    p->gameObject()->SendMessage("ApplyDamage", 5.0f);
    EXPECT_TRUE(PlaysClip(p, "creature_hit"));
    EXPECT_FALSE(p->turnToPlayer) << "no turn until the hit clip ends";
    StepSeconds(0.3f);
    EXPECT_EQ(p->transform()->rotation(), before);
    int frames = 0;
    while (frames++ < 120 && !p->turnToPlayer) Application::Step();
    ASSERT_TRUE(p->turnToPlayer);
    // In mode 1 the decision is taken here, but the movement waits until the turn is over, so
    // fleeing is set while fleeMoving is not.
    EXPECT_EQ(p->fleeing, mode == 1) << "the flight is decided as the hit reaction ends";
    EXPECT_FALSE(p->fleeMoving);
    while (frames++ < 400 && p->turnToPlayer) Application::Step();
    EXPECT_FALSE(p->turnToPlayer);
    // The flight starts in the frame the turn ends (and the agent then steers away).
    EXPECT_EQ(p->fleeMoving, mode == 1) << mode;
    if (mode == 0) {
      // Checked in mode 0 alone: in mode 1 the agent has already begun to steer away, which spoils
      // the angle.
      EXPECT_LT(AngleToPlayer(p), 25);
      EXPECT_GT(AngleToPlayer(p), 15) << "it stops short of the roaming creature's 20 degrees";
    }
    if (mode == 1) {
      EXPECT_FLOAT_EQ(p->agent->speed(), 5);
    }
    engine::Object::DestroyImmediate(p->gameObject());
  }
}

TEST_F(PassiveCreatureTest, DamageKillsAtZeroAndBelow) {
  for (float damage : {10.0f, 15.0f}) {
    Passive* p = SpawnPassive({0, 0, 0}, [](Passive& s) { s.life.health = 10; });
    // Held by reference so that the body can still be inspected and destroyed after death has
    // stripped components from it.
    engine::Ref<engine::GameObject> body = p->gameObject();
    p->gameObject()->SendMessage("TakeDamage", damage);
    EXPECT_TRUE(p->dead) << damage;
    // With 15 damage to 10 health this reads 0 and not -5: the health is clamped.
    EXPECT_EQ(p->life.health, 0);
    EXPECT_FALSE(p->standing);
    Application::Step();
    EXPECT_EQ(body->GetComponent<engine::SphereCollider>(), nullptr) << "no trigger sphere on the body";
    EXPECT_EQ(body->GetComponent<engine::NavMeshAgent>(), nullptr);
    p->gameObject()->SendMessage("ApplyDamage", 5.0f);
    EXPECT_EQ(p->life.health, 0) << "a dead creature takes no more";
    engine::Object::DestroyImmediate(body.get());
  }
}

TEST_F(PassiveCreatureTest, WithNoWaitItPausesOneFrameAtEachPointWithoutTheIdleSound) {
  Passive* p = SpawnPassive({0, 0, 0}, [](Passive& s) {
    s.moveMode = 1;
    s.fleeMode = 3;
    s.nav.waitTime = 0;
  });
  // 15 units behind it is inside the 20-unit trigger, which keeps the creature awake, yet out of
  // its sight.
  PutPlayer({0, 1, -15});
  int frames = 0;
  while (frames++ < 600 && p->needsRoamPoint) Application::Step();
  ASSERT_FALSE(p->needsRoamPoint) << "it roams";
  EXPECT_FALSE(p->standing);
  EXPECT_TRUE(SoundsClip(p, "creature_roam"));
  while (frames++ < 900 && !p->standing) Application::Step();
  ASSERT_TRUE(p->standing) << "it reaches its point";
  EXPECT_FALSE(SoundsClip(p, "creature_idle"));
  EXPECT_TRUE(PlaysClip(p, "creature_idle"));
  Application::Step();
  EXPECT_FALSE(p->standing);
  // Which of these holds depends on how far the frame got: no point chosen yet, a point whose path
  // is still missing, or a path being walked.
  EXPECT_TRUE(p->needsRoamPoint || !p->agent->hasPath() || p->agent->remainingDistance() > 0.5f)
      << "it is ready for, or on its way to, the next point";
}

TEST_F(PassiveCreatureTest, WithARestModeItNeverPausesAtARoamPoint) {
  for (int rest : {1, 2}) {
    PutPlayer(kFarAway);
    Passive* p = SpawnPassive({0, 0, 0}, [rest](Passive& s) {
      s.moveMode = 1;
      s.fleeMode = 3;
      s.roamRestMode = rest;
      // A small radius keeps the points close, so that 300 frames, 5 seconds, leave time to reach
      // some of them.
      s.nav.roamRadius = 2;
    });
    PutPlayer({0, 1, -15});
    // This frame is left out of the count, since the creature may still be standing from its
    // start.
    Application::Step();
    int standingFrames = 0;
    for (int i = 0; i < 300; ++i) {
      Application::Step();
      standingFrames += p->standing;
    }
    EXPECT_EQ(standingFrames, 0) << rest;
    engine::Object::DestroyImmediate(p->gameObject());
  }
}

TEST_F(PassiveCreatureTest, OtherCreaturesAlertsNeverReachIt) {
  Passive* p = SpawnPassive({3, 0, 0}, [](Passive& s) { s.fleeMode = 3; });
  Creature* c = Spawn({0, 0, 0});
  PutPlayer({0, 1, 6});
  Application::StepFrames(3);
  ASSERT_TRUE(c->investigating || c->agent->hasPath()) << "the roaming creature has seen him";
  c->gameObject()->SendMessage("TakeDamage", 5.0f);
  Application::StepFrames(3);
  EXPECT_EQ(c->allCreatures.size(), 1u) << "only its own class";
  // The player is in front of this creature too, but flee mode 3 keeps it standing, so a path here
  // would mean that an alert had reached it.
  EXPECT_FALSE(p->agent->hasPath());
  EXPECT_TRUE(p->standing);
}

TEST_F(PassiveCreatureTest, AFlightWithNoReachablePointIsGivenUpAndTriedAgainLater) {
  // A floor too small for any flee point 15 units off.
  engine::Object::DestroyImmediate(engine::GameObject::Find("Floor"));
  // The floor has to go before the bake, or the mesh would still cover it. The island's top is at
  // y = -0.5 + 0.5 = 0 and its edges lie 3 units from the centre, far short of 15.
  auto* island = engine::GameObject::Create("Island");
  island->SetIsStatic(true);
  island->transform()->SetPosition({0, -0.5f, 0});
  island->AddComponent<engine::BoxCollider>()->SetSize({6, 1, 6});
  ASSERT_TRUE(engine::NavMeshBaker::Bake(engine::NavMeshSettings{}));
  Passive* p = SpawnPassive({0, 0, 0});
  PutPlayer({0, 1, 4});
  Application::StepFrames(3);
  EXPECT_FALSE(p->fleeing);
  EXPECT_FALSE(p->fleeMoving);
  EXPECT_TRUE(p->needsRoamPoint);
  EXPECT_TRUE(log.Texts(LogType::Exception).empty());
}

}  // namespace
}  // namespace creatures_test
