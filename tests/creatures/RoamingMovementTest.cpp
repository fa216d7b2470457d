/*
 * Drives a creature copied from the prefab over mesh links, round waypoints, between drawn roam
 * points, into flight at low health and through the turn after a hit. A test lays its ground and
 * waypoints first, spawns the creature with its settings filled in before its start, then places
 * the player and steps frame by frame while reading the creature's fields, agent, clips and
 * sounds. The roaming and waypoint tests keep the player near but unseen, since reports from the
 * trigger drive the roaming. The stepping loops have a frame limit, so a stuck creature fails a
 * check instead of hanging the run.
 */
#include "RoamingFixture.h"
#include "creatures/RoamingMovement.h"
#include "engine/navigation/NavMeshBaker.h"

#include <gmock/gmock.h>

#include <vector>

namespace creatures_test {
namespace {

using engine::Application;
using engine::LogType;
using engine::Vector3;

class RoamingMovementTest : public RoamingTest {
 protected:
  // Unseen but inside the trigger sphere while the creature keeps within 4 units of the origin.
  static inline const Vector3 kUnseen{0, 1, -15};

  // Call it before Spawn: the creature has its waypoints by the end of its first step. It finds
  // them through the container's name, so the container must be called exactly that.
  static void Waypoints(std::initializer_list<Vector3> points) {
    auto* container = engine::GameObject::Create(Creature::kDefaultWaypointContainer);
    int i = 0;
    for (Vector3 at : points) {
      auto* point = engine::GameObject::Create("Point" + std::to_string(i++));
      point->transform()->SetPosition(at);
      point->transform()->SetParent(container->transform());
    }
  }
  // Adds 1 for each history entry whose clip has that name, so a sound played twice counts twice.
  static int OneShots(const Creature* c, const char* sound) {
    int n = 0;
    for (const auto& clip : Source(c)->oneShotHistory()) n += clip->name() == sound;
    return n;
  }
};

TEST_F(RoamingMovementTest, TheJumpClipSpansEachLinkAndTheJumpSoundPlaysOncePerLink) {
  FloorWithLinkedLedge();
  // A failed ASSERT in the helper returns from the helper alone, so the test has to stop itself
  // when the mesh was not baked.
  if (HasFatalFailure()) return;
  Creature* c = Spawn({0, 0, 4});
  engine::AnimationState* jump = c->model->GetComponent<engine::Animation>()->GetState("creature_jump");

  for (Vector3 to : {Vector3(0, 0, 16), Vector3(0, 0, 4)}) {
    c->agent->SetDestination(to);
    c->agent->Resume();
    int on_link = 0;
    // Within 1.5 units of either goal the creature is well off the link: it stops by z = 14.5 on
    // the way out and z = 5.5 on the way back, while the link spans 8.5 to 12.5. The flag checked
    // after the loop has therefore had time to clear.
    for (int frame = 0; frame < 60 * 8 && Vector3::Distance(c->transform()->position(), to) > 1.5f; ++frame) {
      Application::Step();
      // The agent takes the link in the frame's navigation step; the creature sees it the frame after.
      if (!c->agent->isOnOffMeshLink() || on_link++ == 0) continue;
      EXPECT_FLOAT_EQ(c->agent->speed(), 2);
      EXPECT_NEAR(jump->speed(), 0.5f, 1e-4f) << "a clip of 1 s over 4 units at 2 units a second";
      EXPECT_TRUE(Plays(c, "creature_jump"));
      EXPECT_TRUE(c->linkJumpSoundPlayed);
    }
    // Four units at 2 units a second take about 120 frames at 60 a second, so more than 60 shows a
    // real crossing and not a jump to the far end.
    EXPECT_GT(on_link, 60);
    EXPECT_FALSE(c->linkJumpSoundPlayed) << "cleared off the link";
  }
  EXPECT_EQ(OneShots(c, "creature_jump"), 2) << "one a crossing";
}

TEST_F(RoamingMovementTest, AWaypointLoopGoesRoundAndSeeingThePlayerStartsItAgain) {
  Waypoints({{3, 0, 3}, {-3, 0, 3}, {0, 0, -3}});
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) {
    k.moveMode = 2;
    k.nav.waitTime = 0.2f;
  });
  ASSERT_EQ(c->waypoints.size(), 3u);
  PutPlayer(kUnseen);
  // Begins with the index the creature starts on and grows only when the index changes, so five
  // entries mean four moves.
  std::vector<int> visits{c->waypointIndex};
  for (int frame = 0; frame < 60 * 20 && visits.size() < 5; ++frame) {
    Application::Step();
    if (c->waypointIndex != visits.back()) visits.push_back(c->waypointIndex);
  }
  EXPECT_THAT(visits, testing::ElementsAre(0, 1, 2, 0, 1)) << "after the third, the first";
  ASSERT_EQ(c->waypointIndex, 1);
  // The point is in the creature's own space, 4 units ahead of it, so the player is in view
  // whichever way the walk has left it facing.
  PutPlayer(c->transform()->TransformPoint({0, 1, 4}));
  StepSeconds(0.1f);
  EXPECT_EQ(c->waypointIndex, 0);
  EXPECT_FLOAT_EQ(c->agent->speed(), 5);
}

TEST_F(RoamingMovementTest, ARoamPointOffTheMeshFailsAndTheNextTriggerReportDrawsAnother) {
  // Near a corner of the floor most of the square lies off the mesh.
  const Vector3 start{27, 0, 27};
  Creature* c = Spawn(start, [](Creature& k) { k.moveMode = 1; });
  // 15 units to the creature's left, as far off as kUnseen is from the origin: near enough for
  // trigger reports, but out of view.
  PutPlayer({12, 1, 27});
  int failures = 0;
  for (int frame = 0; frame < 120 && c->needsRoamPoint; ++frame) {
    Application::Step();
    // Counts frames, not draws: a failed path keeps its status until the next draw, so one failure
    // may be counted more than once.
    if (c->needsRoamPoint && c->roamPath.status() == engine::NavMeshPathStatus::PathInvalid) {
      ++failures;
      EXPECT_FALSE(c->agent->hasPath()) << "it stays where it is";
    }
  }
  EXPECT_GT(failures, 0);
  ASSERT_FALSE(c->needsRoamPoint) << "a later draw reached the mesh";
  // A draw may lie up to 10 units from the start on each axis, 17 to 37 here, but the mesh ends by
  // 30.5. An accepted point has to meet both limits.
  EXPECT_LE(c->roamPoint.x, 30.5f);
  EXPECT_LE(c->roamPoint.z, 30.5f);
  EXPECT_LE(engine::Mathf::Abs(c->roamPoint.x - start.x), 10);
  EXPECT_LE(engine::Mathf::Abs(c->roamPoint.z - start.z), 10);
  EXPECT_TRUE(Plays(c, "creature_walk"));
}

TEST_F(RoamingMovementTest, WithoutAWaitThePauseEndsTheNextFrameAndLeavesTheSoundPlaying) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) {
    k.moveMode = 1;
    k.nav.waitTime = 0;
    k.nav.roamRadius = 3;
  });
  PutPlayer(kUnseen);
  int arrived_frames = 0;
  bool arrived = false;
  for (int frame = 0; frame < 60 * 10 && !(arrived && c->needsRoamPoint); ++frame) {
    Application::Step();
    // The creature has arrived when it still holds a roam point and the way left is within its
    // stopping distance. The loop ends once it has arrived and wants a new point.
    if (!c->needsRoamPoint && c->agent->remainingDistance() <= c->nav.stoppingDistance) {
      arrived = true;
      ++arrived_frames;
      EXPECT_TRUE(Sounds(c, "creature_roam")) << "the source is not stopped";
    }
  }
  ASSERT_TRUE(arrived);
  EXPECT_LE(arrived_frames, 2) << "it arrives, pauses one frame and is off again";
  EXPECT_TRUE(Sounds(c, "creature_roam"));
}

TEST_F(RoamingMovementTest, RestModeOneNeverPausesAtRoamPointsButStillAtWaypoints) {
  Creature* roamer = Spawn({0, 0, 0}, [](Creature& k) {
    k.moveMode = 1;
    k.roamRestMode = 1;
    k.nav.roamRadius = 3;
  });
  PutPlayer(kUnseen);
  // The watch for the idle clip begins after these 0.2 s, so whatever plays at the start does not
  // count.
  StepSeconds(0.2f);
  bool idled = false;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Application::Step();
    idled = idled || Plays(roamer, "creature_idle");
  }
  EXPECT_FALSE(idled) << "each trigger report may send it to a new point";
  EXPECT_TRUE(Plays(roamer, "creature_walk"));
  engine::Object::DestroyImmediate(roamer->gameObject());

  Waypoints({{2, 0, 2}, {-2, 0, 2}});
  Creature* walker = Spawn({0, 0, 0}, [](Creature& k) {
    k.moveMode = 2;
    k.roamRestMode = 1;
    k.nav.waitTime = 0.2f;
  });
  bool went_on = false;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    Application::Step();
    // Kept once true, because with two waypoints the index soon goes back to 0.
    went_on = went_on || walker->waypointIndex == 1;
  }
  EXPECT_TRUE(went_on) << "it paused at the first waypoint and went on";
}

TEST_F(RoamingMovementTest, AtLowHealthItFleesToATablePointAndStaysThereUnaware) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) {
    k.life.fleeAtLowHealth = true;
    k.life.health = 10;  // the prefab flees at 20
  });
  EXPECT_TRUE(c->fleeing);
  EXPECT_TRUE(c->fleeMoving);
  EXPECT_FALSE(c->trigger->enabled());
  EXPECT_FLOAT_EQ(c->agent->speed(), 5);
  EXPECT_TRUE(Plays(c, "creature_flee"));
  // The creature stood at the origin facing +z, on the mesh a little above the floor.
  Vector3 local{c->roamPoint.x, 0, c->roamPoint.z};
  // The neighbours of the origin on a grid of 10 units, without the one straight ahead. The
  // creature stands at the origin unturned, so its local points are also world points.
  const std::vector<Vector3> table{{0, 0, -10}, {-10, 0, 0}, {10, 0, 0}, {10, 0, 10}, {10, 0, -10}, {-10, 0, 10}, {-10, 0, -10}};
  EXPECT_THAT(table, testing::Contains(local));
  EXPECT_NE(local, Vector3(0, 0, 10)) << "never straight ahead";

  // The farthest table points are about 14.1 units away, under 3 s at speed 5, so the flight is
  // over by then.
  StepSeconds(5);
  EXPECT_FALSE(c->fleeMoving);
  EXPECT_TRUE(Plays(c, "creature_after_flee"));
  auto flat = [c] { return Vector3(c->transform()->position().x, 0, c->transform()->position().z); };
  EXPECT_LT(Vector3::Distance(flat(), local), 1.5f);
  PutPlayer(c->transform()->TransformPoint({0, 1, 4}));
  StepSeconds(1);
  EXPECT_LT(Vector3::Distance(flat(), local), 1.5f) << "it no longer notices the player";
  // The chase has this speed too, so the position and the clip are what show that it did not go
  // after the player.
  EXPECT_FLOAT_EQ(c->agent->speed(), 5);
  EXPECT_TRUE(Plays(c, "creature_after_flee"));
}

TEST_F(RoamingMovementTest, WithEveryFleePointOutOfReachItSettlesWhereItStands) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) {
    k.life.fleeAtLowHealth = true;
    k.life.health = 10;
    k.nav.fleeDistance = 100;  // far beyond the floor
  });
  EXPECT_TRUE(c->fleeing);
  EXPECT_FALSE(c->fleeMoving);
  EXPECT_FALSE(c->trigger->enabled());
  EXPECT_TRUE(Plays(c, "creature_after_flee"));
  StepSeconds(1);
  Vector3 at = c->transform()->position();
  EXPECT_LT(Vector3(at.x, 0, at.z).magnitude(), 0.01f);
  EXPECT_TRUE(log.Texts(LogType::Exception).empty());
}

TEST_F(RoamingMovementTest, AfterAHitItTurnsTowardThePlayerUntilWithinTwentyDegrees) {
  Creature* c = Spawn({0, 0, 0});
  PutPlayer({15, 1, 0});  // to its right, unseen
  // Set by hand in place of a hit, so that no damage or hit clip plays a part.
  c->turnToPlayer = true;
  int frames = 0;
  while (c->turnToPlayer && frames++ < 600) Application::Step();
  EXPECT_FALSE(c->turnToPlayer);
  float angle = Vector3::Angle(c->transform()->forward(), Vector3(15, 1, 0));
  EXPECT_LT(angle, 20);
  // The player stands 1 unit up and 15 away, so even a complete turn would leave an angle of about
  // 4 degrees. More than 5 means that the turn ended early.
  EXPECT_GT(angle, 5) << "it stops turning at the threshold";
  EXPECT_GT(frames, 10) << "a share of the turn each frame";
}

}  // namespace
}  // namespace creatures_test
