// The usable world objects as a level designer puts them together in a scene file: a ladder up to a
// landing, a lift called up and down by a toggle switch beside it, and a sweeping turret.

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/interaction/ClimbInteractable.h"
#include "gameplay/interaction/ToggleSwitch.h"
#include "gameplay/interaction/WaypointPlatform.h"
#include "gameplay/world/SweepingTurret.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <cmath>
#include <string>
#include <vector>

namespace world_objects_scene_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using gameplay_test::DataDir;

// Loads the scene anew for each test and looks its objects up by name, so renaming one in the
// scene file breaks the tests that ask for it.
class WorldObjectsSceneTest : public lantern_test::EngineTest {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use player and hub
  // without checking them again.
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::SetBuildList({DataDir() / "scenes/world_objects.json"});
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(0));
    // A scene that loads with a warning or an error fails here, before its objects are used.
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
    player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    hub = player->GetComponent<framework::FirstPersonEventHub>();
    ASSERT_NE(hub, nullptr);
    Application::StepFrames(5);
  }
  // Places the player and lets it settle there.
  void Place(const Vector3& position) {
    hub->Position->Set(position);
    Application::StepSeconds(0.5f);
  }
  float Height() const { return player->transform()->position().y; }

  // As a member it is constructed before SetUp runs, so the assets folder is already in place when
  // the scene loads.
  lantern_test::ScopedAssetsFolder assets_{DataDir()};
  GameObject* player = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
};

// The lift travels 4 m, from 0.1 to 4.1, and the player standing 0.1 m above it must make the same
// trip, from 0.2 to 4.2. The lift is held to 1e-4 m, while the player, who settles on it by
// physics, is allowed 0.1 m.
TEST_F(WorldObjectsSceneTest, TheSwitchSendsTheLiftUpWithThePlayerOnItAndBackDownAgain) {
  auto* lift = GameObject::Find("Lift")->GetComponent<gameplay::WaypointPlatform>();
  auto* toggle = GameObject::Find("Lift Switch")->GetComponent<gameplay::ToggleSwitch>();
  ASSERT_TRUE(lift && toggle);
  ASSERT_EQ(lift->Waypoints.size(), 2u);
  EXPECT_EQ(lift->gameObject()->layer(), 28);

  Place(Vector3(4, 0.3f, 6));
  EXPECT_NEAR(Height(), 0.2f, 0.1f) << "standing on the lift";
  ASSERT_TRUE(toggle->TryUse(hub));
  // Three seconds are more than the trip takes, which the cleared Moving flag below confirms.
  Application::StepSeconds(3);
  EXPECT_NEAR(lift->transform()->position().y, 4.1f, 1e-4f);
  EXPECT_FALSE(lift->Moving);
  EXPECT_NEAR(Height(), 4.2f, 0.1f) << "carried up";

  Application::StepSeconds(1);
  ASSERT_TRUE(toggle->TryUse(hub));
  Application::StepSeconds(3);
  EXPECT_NEAR(lift->transform()->position().y, 0.1f, 1e-4f);
  EXPECT_NEAR(Height(), 0.2f, 0.1f) << "carried down";
  // Each trip plays a start and an arrival clip, so two trips give four entries. A missing or
  // doubled sound shows up in the list.
  std::vector<std::string> played;
  for (const auto& clip : lift->Audio->oneShotHistory()) played.push_back(clip->name());
  EXPECT_EQ(played, (std::vector<std::string>{"lift_start", "lift_arrive", "lift_start", "lift_arrive"}));
}

TEST_F(WorldObjectsSceneTest, TheLadderTakesThePlayerUpToItsTop) {
  auto* ladder = GameObject::Find("Ladder")->GetComponent<gameplay::ClimbInteractable>();
  ASSERT_NE(ladder, nullptr);
  // Replaces the climb input with a constant 1, as if the player held "up" throughout, so no real
  // input device is needed.
  hub->ClimbInput->Get = engine::Delegate<float()>::Lambda([] { return 1.0f; });
  Place(Vector3(-4, 0, 4.5f));
  ASSERT_TRUE(ladder->TryUse(hub));
  Application::StepSeconds(1);
  ASSERT_TRUE(ladder->Climbing);
  // The limit of 600 frames turns a ladder that does not let go into a failed check instead of an
  // endless loop.
  for (int frame = 0; frame < 600 && ladder->Climbing; ++frame) Application::Step();
  EXPECT_FALSE(ladder->Climbing);
  EXPECT_GT(Height(), 5);
  EXPECT_FALSE(ladder->TryUse(hub)) << "not again at once";
}

TEST_F(WorldObjectsSceneTest, TheTurretSweepsUntilThePlayerComesWithinItsReach) {
  auto* turret = GameObject::Find("Turret")->GetComponent<gameplay::SweepingTurret>();
  ASSERT_NE(turret, nullptr);
  const float yaw = turret->transform()->eulerAngles().y;
  Application::StepSeconds(2.5f);
  EXPECT_EQ(turret->Target.get(), nullptr) << "the lift and the ladder are out of its reach";
  // DeltaAngle takes the shorter way round, so a sweep from 350 to 10 degrees counts as 20 and not
  // as 340.
  EXPECT_GT(std::abs(engine::Mathf::DeltaAngle(yaw, turret->transform()->eulerAngles().y)), 1) << "sweeping";

  Place(Vector3(0, 0, -12));
  Application::StepSeconds(2);
  ASSERT_TRUE(turret->Target);
  // The target is a part of the player and not its root object, so the roots are compared.
  EXPECT_EQ(turret->Target->root(), player->transform()) << "the player's trigger capsule";
}

}  // namespace world_objects_scene_test
