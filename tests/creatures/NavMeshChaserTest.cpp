/*
 * Drives a NavMeshChaser through patrol, chase, attack, flight, recovery and death, and checks its
 * state, health and target after counted frames. MakeChaser builds the creature in code and steps
 * one frame so that its Start has run; the tests then write its public fields, damage it, or hand
 * a collider to OnTriggerEnter themselves. Attacking goes one step further and returns a creature
 * already in its attack state. Attacks and missing animator triggers are read from the shared log,
 * so a test that counts them clears it first.
 */
#include "CreatureFixture.h"
#include "creatures/enemies/NavMeshChaser.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

#include <string>

namespace creatures_test {
namespace {

using creatures::NavMeshChaser;
using engine::Application;
using engine::LogType;
using engine::Vector3;

// Only the speed: the triggers it sets show up in the log, in the order they were set.
constexpr const char* kSpeedOnly = R"({"parameters": [{"name": "Speed", "type": "Float"}],
  "defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]})";
constexpr const char* kFull = R"({"parameters": [{"name": "Speed", "type": "Float"}, {"name": "Attack", "type": "Trigger"},
  {"name": "Hurt", "type": "Trigger"}, {"name": "Die", "type": "Trigger"}],
  "defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]})";

// The warning names the parameter by its hash, so the expected line has to be built with the same
// hash function.
std::string UnknownParameter(const char* name) {
  return "Parameter 'Hash " + std::to_string(engine::Animator::StringToHash(name)) + "' does not exist.";
}

class NavMeshChaserTest : public CreatureTest {
 protected:
  // What a test sets on the returned chaser comes after Start and one frame of its default state,
  // so it can't influence what Start does.
  NavMeshChaser* MakeChaser(const Vector3& at, const char* controller = kFull) {
    auto* go = engine::GameObject::Create("Chaser");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    // The patrol and flee tests build their arrival tolerances on this 0.5; changing it means
    // changing the bounds there too.
    go->AddComponent<engine::NavMeshAgent>()->SetStoppingDistance(0.5f);
    std::string error;
    go->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        engine::AnimatorController::FromJson(controller, "chaser", error));
    auto* chaser = go->AddComponent<NavMeshChaser>();
    Application::Step();  // Start finds the agent and the animator
    return chaser;
  }
  // Chasing the player, who stands `distance` ahead, until it attacks.
  NavMeshChaser* Attacking(float distance) {
    NavMeshChaser* chaser = MakeChaser({0, 0, 0});
    PutPlayer({0, 0, distance});
    // Called directly, so the chase begins without waiting for a physics report. The next frame
    // must find the player in attack range, or the expectation below fails.
    chaser->OnTriggerEnter(player->AddComponent<engine::SphereCollider>());
    Application::Step();
    EXPECT_EQ(chaser->state, NavMeshChaser::Attack);
    return chaser;
  }
  int Attacks() const {
    int n = 0;
    for (const std::string& line : log.Texts(LogType::Log)) n += line == NavMeshChaser::kAttackLine;
    return n;
  }
};

TEST_F(NavMeshChaserTest, HitsChaseOrFleeByWhatHealthIsLeft) {
  struct Case {
    float health;
    int hit;
    int state;
    float left;
  };
  const Case cases[] = {
      {30, 5, NavMeshChaser::Flee, 25},   // at the flee health, not only below it
      {30, 4, NavMeshChaser::Chase, 26},
      {30, 30, NavMeshChaser::Dead, 0},
      {100, 100, NavMeshChaser::Dead, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " hit by " << c.hit);
    NavMeshChaser* chaser = MakeChaser({0, 0, 0});
    chaser->fleeHealth = 25;
    chaser->health = c.health;
    // Sent by name with an integer, so the message route to TakeDamage is covered too. 30 - 5 = 25
    // equals the flee health and flees; 30 - 4 = 26 still chases.
    chaser->gameObject()->SendMessage("TakeDamage", engine::Value(c.hit));
    EXPECT_EQ(chaser->state, c.state);
    EXPECT_FLOAT_EQ(chaser->health, c.left);
    EXPECT_EQ(chaser->target.get(), player) << "the hit sets the player as its target";
    engine::Object::DestroyImmediate(chaser->gameObject());
  }
}

// The speed-only controller lacks both triggers, so each one set leaves a warning; ElementsAre
// then fixes their order and that there are exactly two.
TEST_F(NavMeshChaserTest, TheHurtTriggerComesBeforeTheDeathTrigger) {
  NavMeshChaser* chaser = MakeChaser({0, 0, 0}, kSpeedOnly);
  log.Clear();
  chaser->TakeDamage(100);
  EXPECT_THAT(log.Texts(LogType::Warning), testing::ElementsAre(UnknownParameter(NavMeshChaser::kHurtTrigger),
                                                                 UnknownParameter(NavMeshChaser::kDeathTrigger)));
  // The collider's removal waits for the frame to end, hence one look before the step and one
  // after.
  EXPECT_EQ(chaser->GetComponent<engine::Collider>(), chaser->GetComponent<engine::SphereCollider>());
  Application::Step();
  EXPECT_EQ(chaser->GetComponent<engine::Collider>(), nullptr) << "its collider is gone";
  EXPECT_EQ(chaser->state, NavMeshChaser::Dead);
}

TEST_F(NavMeshChaserTest, AttacksAtOnceThenOnItsInterval) {
  NavMeshChaser* chaser = Attacking(3);
  log.Clear();
  Application::Step();
  EXPECT_EQ(Attacks(), 1) << "the first attack comes on the first attack frame";
  // Counted from the first attack, this ends two frames short of 3 s and the later call one frame
  // past it, so the second attack must fall between them.
  StepSeconds(3 - 2 * kFrame);
  EXPECT_EQ(Attacks(), 1);
  StepSeconds(3 * kFrame);
  EXPECT_EQ(Attacks(), 2) << "the next three seconds later";
  EXPECT_EQ(chaser->agent->velocity(), Vector3::zero()) << "it stands while attacking";
}

TEST_F(NavMeshChaserTest, TimeOutOfRangeAddsUpUntilItChasesAgain) {
  NavMeshChaser* chaser = Attacking(3);
  PutPlayer({0, 0, 6});
  StepSeconds(0.6f);
  PutPlayer({0, 0, 3});
  // This second in range must not reset the 0.6 s already gathered: if it did, the loop below
  // would run for a full second instead of 0.4 s.
  StepSeconds(1);
  EXPECT_EQ(chaser->state, NavMeshChaser::Attack);
  PutPlayer({0, 0, 6});
  int frames = 0;
  while (chaser->state == NavMeshChaser::Attack && frames < 120) {
    Application::Step();
    ++frames;
  }
  EXPECT_EQ(chaser->state, NavMeshChaser::Chase);
  EXPECT_NEAR(frames * kFrame, 0.4f, 1.5f * kFrame) << "0.6 s and 0.4 s make the second of lose time";
}

TEST_F(NavMeshChaserTest, PatrolsItsWaypointsInALoopWaitingAtEach) {
  NavMeshChaser* chaser = MakeChaser({0, 0, 0});
  for (Vector3 at : {Vector3(4, 0, 0), Vector3(4, 0, 4), Vector3(0, 0, 4)}) {
    auto* point = engine::GameObject::Create("Waypoint");
    point->transform()->SetPosition(at);
    chaser->waypoints.emplace_back(point->transform());
  }
  Application::Step();  // the first destination; the frame before it had none to measure
  std::vector<int> visited;
  std::vector<float> waits;
  float arrived = -1;
  int index = chaser->waypointIndex;
  for (int frame = 0; frame < 60 * 20 && visited.size() < 5; ++frame) {
    Application::Step();
    float now = frame * kFrame;
    // The timer leaving zero marks the arrival and the change of index the departure, so their
    // difference is the wait; -1 means not yet arrived.
    if (arrived < 0 && chaser->waypointTimer > 0) arrived = now;
    if (chaser->waypointIndex != index) {
      visited.push_back(index);
      if (arrived >= 0) waits.push_back(now - arrived);
      index = chaser->waypointIndex;
      arrived = -1;
      // The index has already moved on, so the point just left is visited.back(). Heights are
      // dropped, as the creature's need not match the waypoint's.
      Vector3 at = chaser->transform()->position(), point = chaser->waypoints[visited.back()]->position();
      // Within its stopping distance, and one step on toward the next waypoint.
      EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {point.x, 0, point.z}), 0.5f + 2 * kFrame);
    }
  }
  EXPECT_THAT(visited, testing::ElementsAre(0, 1, 2, 0, 1)) << "from the third back to the first";
  for (float wait : waits) EXPECT_NEAR(wait, 1, 2 * kFrame);
}

TEST_F(NavMeshChaserTest, FleesBeyondItselfFromThePlayerThenRecovers) {
  NavMeshChaser* chaser = MakeChaser({0, 0, 0});
  chaser->health = 20;
  PutPlayer({0, 0, -5});
  chaser->OnTriggerEnter(player->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(chaser->state, NavMeshChaser::Flee) << "the player came while its health was low";
  EXPECT_EQ(chaser->target.get(), nullptr);
  Vector3 start = chaser->transform()->position();
  StepSeconds(1);
  EXPECT_EQ(chaser->transform()->position(), start) << "no target yet: it waits";

  // Set by hand because the trigger left the target empty; without one there is no line to flee
  // along.
  chaser->target = player;
  // The player at z = -5 and a flee point at z = 5 are 10 apart, so the creature itself has just 5
  // to cover in this time.
  StepSeconds(4);
  EXPECT_EQ(chaser->state, NavMeshChaser::Recover);
  // The point lies fleeDistance beyond the player on the line through the creature: z = 5.
  EXPECT_NEAR(chaser->transform()->position().z, 5, 0.51f);
  EXPECT_NEAR(chaser->transform()->position().x, 0, 0.01f);
  EXPECT_EQ(chaser->agent->speed(), chaser->chaseSpeed);
}

TEST_F(NavMeshChaserTest, RecoveringFromFortyTakesTwentySeconds) {
  NavMeshChaser* chaser = MakeChaser({0, 0, 0});
  chaser->health = 40;
  chaser->state = NavMeshChaser::Recover;
  // From 40 to 100 in 20 s is 3 a second, so a sixtieth-of-a-second frame adds 0.05 and the
  // overshoot stays below 100.1.
  StepSeconds(20 - 2 * kFrame);
  EXPECT_EQ(chaser->state, NavMeshChaser::Recover);
  StepSeconds(3 * kFrame);
  EXPECT_EQ(chaser->state, NavMeshChaser::Patrol);
  EXPECT_GE(chaser->health, 100);
  EXPECT_LT(chaser->health, 100.1f) << "no clamp, only a frame's worth over";
}

TEST_F(NavMeshChaserTest, OnlyThePlayerOutsideAnAttackStartsAChase) {
  NavMeshChaser* chaser = MakeChaser({0, 0, 0});
  auto* other = engine::GameObject::Create("Crate")->AddComponent<engine::SphereCollider>();
  chaser->OnTriggerEnter(other);
  EXPECT_EQ(chaser->state, NavMeshChaser::Patrol);
  PutPlayer({0, 0, 10});
  chaser->OnTriggerEnter(player->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(chaser->state, NavMeshChaser::Chase);
  EXPECT_EQ(chaser->target.get(), player);
  StepSeconds(3);
  EXPECT_EQ(chaser->state, NavMeshChaser::Attack);
  EXPECT_LE(Vector3::Distance(chaser->transform()->position(), {0, 0, 10}), chaser->attackRange + 0.1f);
  // The flee test shows a health of 20 turning the same trigger into a flight from patrol; here
  // even 10 must not.
  chaser->health = 10;
  chaser->OnTriggerEnter(player->GetComponent<engine::SphereCollider>());
  EXPECT_EQ(chaser->state, NavMeshChaser::Attack) << "an attack is not broken off by the trigger";
}

}  // namespace
}  // namespace creatures_test
