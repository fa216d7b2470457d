/*
 * Exercises a respawner on a player whose event hub passes the new pose on to listeners. A small
 * listener records each position, pitch and yaw pair and stop it receives, so the tests read the
 * outcome from it and not from the player's transform, which stays at zero. The tests go from a
 * direct respawn, through cases where nothing may happen, to a forced respawn of a dead player.
 */
#include "gameplay/damage/PlayerRespawn.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "framework/PlayerEventHub.h"
#include "gameplay/damage/DamageReceiver.h"
#include "support/EngineTest.h"

#include <vector>

namespace player_respawn_test {

using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using gameplay::PlayerRespawn;

// Stands in for the first-person motor and look: takes the pose the hub is given.
class PoseTaker : public engine::Behaviour {
  LANTERN_OBJECT(PoseTaker, engine::Behaviour)
  std::vector<Vector3> positions;
  std::vector<Vector2> rotations;
  int stops = 0;
  // Needs the hub on the same object already, which is why SetUp adds the hub before this
  // component.
  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  void OnSet_Position(Vector3 p) { positions.push_back(p); }
  void OnSet_Rotation(Vector2 r) { rotations.push_back(r); }
  void OnMessage_Stop() { ++stops; }
};
LANTERN_REGISTER(PoseTaker) {
  LANTERN_CALLABLE(OnSet_Position);
  LANTERN_CALLABLE(OnSet_Rotation);
  LANTERN_CALLABLE(OnMessage_Stop);
}

class PlayerRespawnTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player = GameObject::Create("Player");
    // Kept inactive while the components are added, so that they are enabled together once hub,
    // listener and respawner are all in place.
    player->SetActive(false);
    hub = player->AddComponent<framework::PlayerEventHub>();
    taker = player->AddComponent<PoseTaker>();
    respawner = player->AddComponent<PlayerRespawn>();
    player->SetActive(true);
  }

  GameObject* player = nullptr;
  framework::PlayerEventHub* hub = nullptr;
  PoseTaker* taker = nullptr;
  PlayerRespawn* respawner = nullptr;
};

TEST_F(PlayerRespawnTest, TheHubTakesThePositionAndOnlyPitchAndYawThenStops) {
  struct Case {
    Vector3 euler;
    Vector2 passed;
  };
  // A pitch of -10 degrees comes back as 350, because -10 + 360 = 350.
  const Case cases[] = {
      {{0, 90, 30}, {0, 90}},    // the roll is dropped
      {{-10, 20, 0}, {350, 20}},  // pitched up: the engine's angle in [0, 360)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passed.x);
    // The poses are cleared for each case but the stop count is not, so two cases leave it at 2
    // after the loop.
    taker->positions.clear();
    taker->rotations.clear();
    respawner->RespawnAt({4, 1, -2}, Quaternion::Euler(c.euler));
    ASSERT_EQ(taker->positions.size(), 1u);
    EXPECT_EQ(taker->positions[0], Vector3(4, 1, -2));
    ASSERT_EQ(taker->rotations.size(), 1u);
    EXPECT_NEAR(taker->rotations[0].x, c.passed.x, 1e-3f);
    EXPECT_NEAR(taker->rotations[0].y, c.passed.y, 1e-3f);
  }
  EXPECT_EQ(taker->stops, 2);
  EXPECT_EQ(player->transform()->position(), Vector3::zero());  // the hub's answerers move the player
}

TEST_F(PlayerRespawnTest, AResetOutsidePlayOrWithoutAHubChangesNothing) {
  Application::SetIsPlaying(false);
  player->SendMessage(gameplay::DamageReceiver::kResetMessage);
  // Play mode is restored before the second half, which must be silent because of the missing hub
  // and not because play is off.
  Application::SetIsPlaying(true);
  EXPECT_TRUE(taker->positions.empty());
  EXPECT_EQ(taker->stops, 0);

  auto* loner = GameObject::Create("Loner")->AddComponent<PlayerRespawn>();
  EXPECT_EQ(loner->Hub(), nullptr);
  loner->RespawnAt({1, 2, 3}, Quaternion::identity());
  EXPECT_EQ(loner->transform()->position(), Vector3::zero());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PlayerRespawnTest, ADeadPlayerStaysActiveYetCountsAsDeadForRespawnAllDead) {
  // The collider arrives after the respawner was first enabled, so the respawner has to be
  // switched off and on to pick it up.
  player->AddComponent<engine::BoxCollider>();
  respawner->SetEnabled(false);
  respawner->SetEnabled(true);  // enters the collider table
  // The test never steps the application, so the one recorded pose comes from RespawnAllDead and
  // not from a delay of 50 running out.
  respawner->RespawnDelayMin = respawner->RespawnDelayMax = 50;
  hub->Dead->Begin();
  gameplay::TimedRespawn::RespawnAllDead(false);
  EXPECT_EQ(taker->positions.size(), 1u);
}

}  // namespace player_respawn_test
