#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/FrameworkUtility.h"
#include "framework/LayerUtility.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"
#include "player/FirstPersonMotor.h"
#include "player/FirstPersonRig.h"
#include "player/InputBindings.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace player_walk_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;

// The whole first-person player, driven only through the engine's input: a hub, a body on a
// character controller with its motor, the input with its key bindings, and the camera on a child
// object. One physics step per frame; the floor's top is at y = 0.
class PlayerWalkTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
    player_test_rig::Floor("Floor", 400);

    auto rig = player_test_rig::FirstPersonRig::Begin("Player");
    player = rig.object;
    player->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
    hub = rig.hub;
    motor = player->AddComponent<player::FirstPersonMotor>();
    input = player->AddComponent<player::FirstPersonInput>();
    auto* bindings = player->AddComponent<player::InputBindings>();
    bindings->AddDefaultBindings("");
    bindings->AddButton(player::InputBindings::kExtraAction, engine::KeyCode::X);
    bindings->RebuildTables();
    player::InputBindings::Register(bindings);
    camera = rig.AddEye("Eye");
    player->SetActive(true);
    Application::StepFrames(5);  // settled on the floor
  }

  GameObject* player = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  player::FirstPersonMotor* motor = nullptr;
  player::FirstPersonInput* input = nullptr;
  player::FirstPersonCamera* camera = nullptr;
};

// Frames of 0.02 s. W is held for 0.8 s, which with the run-up and the slide after the release
// covers 5 units; 180 pixels of mouse (0.1 of the axis per pixel, sensitivity 5) turn 90 degrees
// once the smoothing has handed on every sample.
std::string WalkTurnJumpScript() {
  std::string script =
      "@10 tap return        # lock the cursor: looking needs it\n"
      "@20 down w\n"
      "@60 up w\n";
  for (int frame = 120; frame < 138; ++frame) script += "@" + std::to_string(frame) + " mousemove 10 0\n";
  script += "@170 tap space\n";
  return script;
}

TEST_F(PlayerWalkTest, WalksForwardTurnsAQuarterJumpsAndLands) {
  engine::Input::PlayScript(engine::InputScript::Parse(WalkTurnJumpScript(), "walk"));
  const Vector3 start = motor->Position();
  ASSERT_TRUE(motor->Grounded());

  float groundHeight = start.y;  // where the body stands once it has walked
  float peak = start.y;
  bool leftGround = false;
  while (engine::Time::frameCount() < 260) {
    Application::Step();
    const int frame = engine::Time::frameCount();
    if (frame == 110) {
      const Vector3 walked = motor->Position() - start;
      EXPECT_NEAR(walked.z, 5.0f, 0.15f) << "forward, before the turn";
      EXPECT_NEAR(walked.x, 0.0f, 0.01f);
    }
    if (frame == 165) {
      EXPECT_NEAR(camera->Yaw(), 90.0f, 0.01f) << "turned, before the jump";
      groundHeight = motor->Position().y;
    }
    peak = std::max(peak, motor->Position().y);
    leftGround = leftGround || !motor->Grounded();
  }

  EXPECT_TRUE(framework::FrameworkUtility::CursorLockState());
  const Vector3 end = motor->Position();
  EXPECT_NEAR(end.z - start.z, 5.0f, 0.15f);
  EXPECT_NEAR(end.x - start.x, 0.0f, 0.05f) << "the jump went straight up";
  EXPECT_NEAR(end.y, groundHeight, 0.01f);
  EXPECT_NEAR(camera->Yaw(), 90.0f, 0.01f);
  EXPECT_NEAR(player->transform()->eulerAngles().y, 90.0f, 0.01f) << "the body turned with the view";
  EXPECT_TRUE(leftGround);
  EXPECT_GT(peak - groundHeight, 0.3f);
  EXPECT_TRUE(motor->Grounded()) << "landed";
  EXPECT_FALSE(hub->Jump->IsRunning());
  EXPECT_EQ(log.lines().size(), 0u);
}

}  // namespace player_walk_test
