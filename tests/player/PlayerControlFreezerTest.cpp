/*
 * Checks that freezing a first-person player stops its motor, view, input, look and flashlight,
 * and that releasing it brings them back. Freeze switches on the freeze states of the motor and
 * camera and disables the three behaviours at once, while a routine saves and frees the cursor
 * lock one frame later. Unfreeze reverses the states, restores the input as it was at the freeze,
 * and applies the saved lock. The fixture builds a complete player, so that each test can compare
 * both sides of the switch through ExpectFrozen.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TextAsset.h"
#include "framework/ComponentState.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/FrameworkUtility.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"
#include "player/FirstPersonMotor.h"
#include "player/FirstPersonRig.h"
#include "player/InputBindings.h"
#include "player/PlayerControlFreezer.h"
#include "progress/flashlight/FlashlightController.h"
#include "progress/levels/LookControl.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace player_control_freezer_test {

using engine::Application;
using engine::GameObject;
using framework::ComponentState;
using framework::FrameworkUtility;
using player::PlayerControlFreezer;

// The values the motor and camera show when no freeze state is on. They differ from the presets' 0
// and 30, so each check can tell the two states apart.
constexpr float kWalkingAcceleration = 0.18f;
constexpr float kWalkingFieldOfView = 60;

// A first-person player on a floor whose motor and camera have freeze states (no acceleration, a
// narrow view), with the freezer on the player's root finding everything itself.
class PlayerControlFreezerTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The input asks for the extra action, which has no default key.
    player::InputBindings::Instance()->AddButton(player::InputBindings::kExtraAction, engine::KeyCode::X);
    // AddButton extends the lists; the rebuild makes sure the tables know the name before the
    // player's input first asks for it.
    player::InputBindings::Instance()->RebuildTables();
    player_test_rig::Floor("Floor", 50);

    auto rig = player_test_rig::FirstPersonRig::Begin("Player");
    player = rig.object;
    hub = rig.hub;
    motor = player->AddComponent<player::FirstPersonMotor>();
    // The freeze states are added while the player is still inactive, so they are in place when
    // the motor and camera wake.
    motor->States.Add(ComponentState("FirstPersonMotor", PlayerControlFreezer::kFreezeState,
                                     Preset("ComponentType FirstPersonMotor\nAcceleration 0")));
    input = player->AddComponent<player::FirstPersonInput>();
    look = player->AddComponent<progress::LookControl>();
    flashlight = player->AddComponent<progress::FlashlightController>();
    camera = rig.AddEye("Eye");
    camera->States.Add(ComponentState("FirstPersonCamera", PlayerControlFreezer::kFreezeState,
                                      Preset("ComponentType FirstPersonCamera\nBaseFieldOfView 30")));
    freezer = player->AddComponent<PlayerControlFreezer>();
    // The freezer is added last and the object activated only now, so the parts it looks for, the
    // camera on the child included, all exist when it wakes.
    player->SetActive(true);
    Application::Step();
  }

  static engine::TextAsset* Preset(const char* text) { return new engine::TextAsset(text, "freeze"); }
  static bool Locked() { return FrameworkUtility::CursorLockState(); }

  // Checks all five parts in one go. States and behaviours run opposite ways: frozen means that
  // the state is on and the behaviour is off.
  void ExpectFrozen(bool frozen) {
    EXPECT_EQ(motor->IsStateEnabled(PlayerControlFreezer::kFreezeState), frozen);
    EXPECT_FLOAT_EQ(motor->Acceleration, frozen ? 0 : kWalkingAcceleration);
    EXPECT_EQ(camera->IsStateEnabled(PlayerControlFreezer::kFreezeState), frozen);
    EXPECT_FLOAT_EQ(camera->BaseFieldOfView, frozen ? 30 : kWalkingFieldOfView);
    EXPECT_EQ(input->enabled(), !frozen);
    EXPECT_EQ(look->enabled(), !frozen);
    EXPECT_EQ(flashlight->enabled(), !frozen);
  }

  GameObject* player = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  player::FirstPersonMotor* motor = nullptr;
  player::FirstPersonInput* input = nullptr;
  progress::LookControl* look = nullptr;
  progress::FlashlightController* flashlight = nullptr;
  player::FirstPersonCamera* camera = nullptr;
  PlayerControlFreezer* freezer = nullptr;
};

TEST_F(PlayerControlFreezerTest, FreezingAndReleasingLaterRestoresStatesBehavioursAndTheCursorLock) {
  ASSERT_EQ(freezer->motor.get(), motor);
  ASSERT_EQ(freezer->camera.get(), camera);
  ASSERT_EQ(freezer->input.get(), input);
  FrameworkUtility::SetCursorLockState(true);
  hub->Attack->Begin();
  // A fall speed other than 0, so that the reset by the freeze can be seen.
  motor->SetFallSpeed(-0.5f);

  player->SendMessage(PlayerControlFreezer::kFreezeMessage);
  ExpectFrozen(true);
  EXPECT_FALSE(hub->Attack->IsRunning());
  EXPECT_TRUE(hub->Attack->TryBegin(false)) << "the attack may start again at once";
  EXPECT_EQ(motor->FallSpeed(), 0.0f);
  EXPECT_TRUE(Locked()) << "the cursor is freed a frame later";
  // The freeze's routine runs in this step: it first saves the lock, which is still on, and then
  // frees the cursor.
  Application::Step();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(freezer->SavedCursorLock());

  Application::StepFrames(3);
  player->SendMessage(PlayerControlFreezer::kUnfreezeMessage);
  ExpectFrozen(false);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(hub->Attack->IsRunning()) << "the release does not restart the attack";
  EXPECT_EQ(log.lines().size(), 0u);
}

// A release does not cancel the waiting routine, and it applies whatever lock was last saved. With
// nothing saved yet that is "unlocked"; the second time it is the lock the first routine stored.
// Each time the routine still runs in the next step and frees the cursor.
TEST_F(PlayerControlFreezerTest, AReleaseInTheFreezesFrameTakesTheLockSavedBeforeAndTheRoutineStillRuns) {
  FrameworkUtility::SetCursorLockState(true);
  freezer->Freeze();
  freezer->Unfreeze();
  ExpectFrozen(false);
  EXPECT_FALSE(Locked()) << "nothing was saved before: the cursor is freed";

  FrameworkUtility::SetCursorLockState(true);  // locked again before the routine's frame
  Application::Step();
  EXPECT_TRUE(freezer->SavedCursorLock()) << "the routine saves the lock of its own frame";
  EXPECT_FALSE(Locked());

  freezer->Freeze();
  freezer->Unfreeze();
  EXPECT_TRUE(Locked()) << "the lock the earlier freeze saved";
  Application::Step();
  EXPECT_FALSE(Locked());
}

// Each freeze notes whether the input is enabled at that moment. In the second case the first
// freeze has already disabled it, so the second notes "disabled" and the release leaves it so. The
// look control has no such memory and is simply enabled again.
TEST_F(PlayerControlFreezerTest, AnInputDisabledAtTheFreezeStaysDisabledAfterTheRelease) {
  struct Case {
    const char* name;
    bool disabledBefore;
    int freezes;
  };
  const Case cases[] = {{"disabled before the freeze", true, 1}, {"frozen twice", false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also sets the input back for the second case, since the first one ends with it disabled.
    input->SetEnabled(!c.disabledBefore);
    for (int i = 0; i < c.freezes; ++i) freezer->Freeze();
    Application::Step();
    freezer->Unfreeze();
    EXPECT_FALSE(input->enabled());
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(motor->IsStateEnabled(PlayerControlFreezer::kFreezeState));
  }
}

TEST_F(PlayerControlFreezerTest, WithoutTheThirdToggleTheFlashlightIsNeverTouched) {
  freezer->ToggleThirdBehaviour = false;
  // Both starting values are tried, because a flashlight that happened to be on could hide a
  // release that switches it on regardless.
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "flashlight on" : "flashlight off");
    flashlight->SetEnabled(enabled);
    freezer->Freeze();
    EXPECT_EQ(flashlight->enabled(), enabled);
    EXPECT_FALSE(look->enabled());
    Application::Step();
    freezer->Unfreeze();
    EXPECT_EQ(flashlight->enabled(), enabled);
  }
}

TEST_F(PlayerControlFreezerTest, SwitchedOffItChangesNothing) {
  freezer->FreezeEnabled = false;
  FrameworkUtility::SetCursorLockState(true);
  hub->Attack->Begin(10);  // held running against the input's release
  freezer->Freeze();
  // Two frames give the cursor routine time to show itself, had one been started.
  Application::StepFrames(2);
  ExpectFrozen(false);
  EXPECT_TRUE(hub->Attack->IsRunning());
  EXPECT_TRUE(Locked());

  freezer->FreezeEnabled = true;
  freezer->Freeze();
  // The switch guards the release as well as the freeze, so a player frozen before it was turned
  // off stays frozen.
  freezer->FreezeEnabled = false;
  freezer->Unfreeze();
  ExpectFrozen(true);
}

TEST_F(PlayerControlFreezerTest, MissingPartsAreSkipped) {
  // This freezer sits alone on its object, with no motor, camera or behaviours. The cursor part
  // works all the same: freed after a step, locked again on release.
  auto* bare = GameObject::Create("Bare")->AddComponent<PlayerControlFreezer>();
  Application::Step();
  FrameworkUtility::SetCursorLockState(true);
  bare->Freeze();
  Application::Step();
  EXPECT_FALSE(Locked());
  bare->Unfreeze();
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(bare->InputWasEnabled());
  EXPECT_EQ(log.lines().size(), 0u);
}

}  // namespace player_control_freezer_test
