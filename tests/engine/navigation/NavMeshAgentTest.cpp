/*
 * Walks agents over a test level frame by frame and checks their speed, turning, halting, link
 * crossing and repeatability. A walk needs a fixed order: load the level, create the agent, set a
 * destination, then step the application and read position, velocity and remaining distance.
 * Expected times assume 60 frames a second. An agent created with no mesh under it refuses
 * destinations and stays put, which one test provokes on purpose by creating it before loading.
 */
#include "NavigationFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

namespace navigation_test {
namespace {

using engine::Application;
using engine::NavMeshAgent;
using engine::Quaternion;
using engine::Vector3;

// Distance on the ground plane. Height is left out because the mesh surface may lie slightly off
// the y = 0 given in the goals.
float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

TEST_F(NavigationTest, AnAgentWalksTenMetresAndHaltsWithinItsStoppingDistance) {
  for (float stopping : {0.0f, 1.0f, 2.5f}) {
    SCOPED_TRACE(stopping);
    // Each stopping distance starts from reset statics and a newly loaded level; the reset has to
    // come first, or it would undo the load.
    engine::Statics::ResetAll();
    LoadLevel();
    NavMeshAgent* agent = Agent({-8, 0, -8});
    agent->SetStoppingDistance(stopping);
    const Vector3 goal(2, 0, -8);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.01f);

    float last = agent->remainingDistance();
    float fastest = 0;
    int frames = 0;
    // The first ten frames run regardless of velocity, so an agent that has not yet begun to move
    // is not taken for one that has halted. The cap of 600 ends the loop if it never halts.
    for (; frames < 600 && (frames < 10 || agent->velocity().magnitude() > 0); ++frames) {
      Application::Step();
      EXPECT_LE(agent->remainingDistance(), last + 1e-4f) << "frame " << frames;
      last = agent->remainingDistance();
      fastest = engine::Mathf::Max(fastest, agent->velocity().magnitude());
    }
    EXPECT_LT(frames, 600) << "it halts";
    EXPECT_NEAR(fastest, 2.5f, 1e-3f);
    EXPECT_LE(agent->remainingDistance(), stopping + 0.01f) << "the path's end is reached within a centimetre";
    EXPECT_GE(agent->remainingDistance(), stopping - 0.05f);
    EXPECT_NEAR(Flat(agent->transform()->position(), goal), stopping, 0.05f);
    // Ten metres at 2.5 m/s, plus the time to speed up and to brake at 8 m/s².
    EXPECT_NEAR(frames / 60.0f, (10 - stopping) / 2.5f + 2.5f / 8, 0.1f);
    Application::StepFrames(30);
    EXPECT_NEAR(Flat(agent->transform()->position(), goal), stopping, 0.05f) << "and stays";
  }
}

TEST_F(NavigationTest, StopHoldsTheAgentAndResumeGoesOn) {
  LoadLevel();
  NavMeshAgent* agent = Agent({-8, 0, -8});
  ASSERT_TRUE(agent->SetDestination({2, 0, -8}));
  Application::StepSeconds(1);
  agent->Stop();
  Application::Step();
  // The position is taken one frame after Stop, so that the stop is already in force when the
  // two-second hold begins.
  Vector3 held = agent->transform()->position();
  Application::StepSeconds(2);
  EXPECT_EQ(agent->transform()->position(), held);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // Stopping keeps the path, which is why Resume needs no second SetDestination.
  EXPECT_TRUE(agent->hasPath());
  agent->Resume();
  // Roughly 2.1 m were covered in the first second; the other 7.9 m take about 3.5 s, including
  // speeding up and braking.
  Application::StepSeconds(5);
  EXPECT_NEAR(Flat(agent->transform()->position(), {2, 0, -8}), 0, 0.01f);
}

TEST_F(NavigationTest, AnAgentTurnsAtItsAngularSpeed) {
  LoadLevel();
  NavMeshAgent* agent = Agent({8, 0, -2});
  agent->SetAngularSpeed(120);
  const Quaternion start = agent->transform()->rotation();  // facing +z, away from the goal
  ASSERT_TRUE(agent->SetDestination({8, 0, -9}));
  // Total time since the start and the total angle turned by then. At 120 degrees a second the
  // half turn is done after 1.5 s, so the last row checks that the agent does not turn past it.
  struct Turn {
    float seconds, degrees;
  };
  float elapsed = 0;
  for (Turn t : {Turn{0.5f, 60}, Turn{1.0f, 120}, Turn{1.5f, 180}, Turn{2.0f, 180}}) {
    // The rows hold running totals, so only the time since the previous row is stepped. The 2.1
    // degree tolerance is just over one frame's turn of 2 degrees.
    Application::StepSeconds(t.seconds - elapsed);
    elapsed = t.seconds;
    EXPECT_NEAR(Quaternion::Angle(start, agent->transform()->rotation()), t.degrees, 2.1f) << t.seconds << " s";
  }
  EXPECT_NEAR(agent->transform()->forward().z, -1, 1e-3f) << "facing the way it walks";
}

TEST_F(NavigationTest, ALinkIsCrossedStraightAtTheAgentsSpeed) {
  LoadLevel();
  NavMeshAgent* agent = Agent({0, 0, 5}, 2);
  ASSERT_TRUE(agent->SetDestination({0, 0, 16}));
  int on_link = 0;
  float distance_on_link = 0;
  for (int frame = 0; frame < 600 && Flat(agent->transform()->position(), {0, 0, 16}) > 0.01f; ++frame) {
    Application::Step();
    if (!agent->isOnOffMeshLink()) {
      // Away from a link, the link data reads as zero rather than keeping the last link crossed.
      EXPECT_EQ(agent->currentOffMeshLinkData().endPos, Vector3::zero());
      continue;
    }
    ++on_link;
    engine::OffMeshLinkData link = agent->currentOffMeshLinkData();
    EXPECT_NEAR(Flat(link.startPos, {0, 0, 9}), 0, 1e-3f);
    EXPECT_NEAR(Flat(link.endPos, {0, 0, 13}), 0, 1e-3f);
    Vector3 at = agent->transform()->position();
    EXPECT_NEAR(at.x, 0, 1e-4f) << "straight across";
    distance_on_link = at.z - 9;
    // The remaining distance counts the rest of the link plus the 3 m from its far end at z = 13
    // to the goal at z = 16.
    EXPECT_NEAR(agent->remainingDistance(), (13 - at.z) + 3, 0.02f);
  }
  EXPECT_NEAR(on_link / 60.0f, 2.0f, 1.5f / 60) << "4 m at 2 m/s";
  // The last frame still on the link ends about one frame's travel, 2/60 m, before its far end, so
  // slightly under 4 m is expected.
  EXPECT_NEAR(distance_on_link, 4 - 2.0f / 60, 0.04f);
  EXPECT_NEAR(Flat(agent->transform()->position(), {0, 0, 16}), 0, 0.01f) << "and walks on to the goal";
}

TEST_F(NavigationTest, AgentsFollowScriptsAndStandStillWithoutTime) {
  LoadLevel();
  NavMeshAgent* agent = Agent({-8, 0.7f, -8});
  EXPECT_NEAR(agent->transform()->position().y, 0, 0.15f) << "enabling puts it on the mesh";
  ASSERT_TRUE(agent->SetDestination({2, 0, -8}));

  engine::Time::SetTimeScale(0);
  Application::StepFrames(30);
  EXPECT_NEAR(agent->transform()->position().x, -8, 1e-5f) << "no time, no walk";
  engine::Time::SetTimeScale(1);

  // A script's push along the way is taken up; a move into the wall is held at its face.
  agent->transform()->SetPosition({-8, 0, -7});
  Application::Step();
  EXPECT_NEAR(agent->transform()->position().z, -7, 0.01f);
  // This point is inside the wall's widened outline. The agent must be kept on the near side, not
  // carried through to the other.
  agent->transform()->SetPosition({-3, 0, -0.1f});
  Application::Step();
  EXPECT_LT(agent->transform()->position().z, -0.7f) << "the wall's face, widened by the radius";
  // Put down far off, it goes on from there.
  agent->transform()->SetPosition({8, 0, 8});
  // No new destination is set: the old goal survives the jump. It is about 17 m away in a straight
  // line, near 7 s at 2.5 m/s, so 12 s leaves room for the way round the wall.
  Application::StepSeconds(12);
  EXPECT_NEAR(Flat(agent->transform()->position(), {2, 0, -8}), 0, 0.01f);
}

TEST_F(NavigationTest, AnAgentOffEveryMeshWarnsOnceAndStays) {
  // No level is loaded yet, so there is no mesh to stand on.
  NavMeshAgent* agent = Agent({1, 2, 3});
  EXPECT_THAT(log.Texts(engine::LogType::Warning),
              ::testing::ElementsAre("Walker (NavMeshAgent): not on a navigation mesh; the agent stays where it is"));
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  agent->SetEnabled(false);
  // Enabling again must not repeat the warning; the count below still has to be 1.
  agent->SetEnabled(true);
  Application::StepFrames(5);
  EXPECT_EQ(agent->transform()->position(), Vector3(1, 2, 3));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);

  LoadLevel();
  NavMeshAgent* late = Agent({0, 0, -5});
  late->SetEnabled(false);
  EXPECT_FALSE(late->SetDestination({0, 0, -8})) << "a disabled agent goes nowhere";
  late->SetEnabled(true);
  EXPECT_FALSE(late->SetDestination({0, 0, -15})) << "off the mesh";
  EXPECT_FALSE(late->hasPath());
}

TEST_F(NavigationTest, TwoRunsGiveTheSamePositionsBitForBit) {
  // Three agents crossing the level to changing destinations, one of them over the link.
  auto run = [this] {
    engine::Statics::ResetAll();
    LoadLevel();
    std::vector<NavMeshAgent*> agents;
    for (Vector3 from : {Vector3(-8, 0, -8), Vector3(8, 0, -3), Vector3(0, 0, 5)}) {
      // The agent is added at the object's initial position and moved afterwards, so both runs
      // also cover the relocation of an enabled agent.
      agents.push_back(engine::GameObject::Create("Walker")->AddComponent<NavMeshAgent>());
      agents.back()->transform()->SetPosition(from);
    }
    std::vector<Vector3> positions;
    for (int frame = 0; frame < 400; ++frame) {
      // New goals come every 50 frames, with x switching between 7 and -7. Agents 0 and 1 aim at z
      // = 7 and z = 4; agent 2 keeps z = 16, beyond the link.
      if (frame % 50 == 0)
        for (size_t i = 0; i < agents.size(); ++i)
          agents[i]->SetDestination(Vector3(frame % 100 == 0 ? 7.0f : -7.0f, 0, i == 2 ? 16.0f : 7.0f - 3.0f * i));
      Application::Step();
      for (NavMeshAgent* a : agents) positions.push_back(a->transform()->position());
    }
    return positions;
  };
  std::vector<Vector3> first = run();
  std::vector<Vector3> second = run();
  ASSERT_EQ(first.size(), second.size());
  // Bytes are compared because operator== would accept drift of up to about 1e-5, which could grow
  // in a longer run.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
  EXPECT_GT(Flat(first[3], first.back()), 1) << "they did move";
}

}  // namespace
}  // namespace navigation_test
