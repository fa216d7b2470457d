/*
 * Checks how keys, mouse movement and pause reach the player's hub, first for the plain input
 * component and then for the touch variant. Keys and mouse are set on the input source and take
 * effect at the next Step; results are read from the hub's values and activities. The look is
 * sampled when it is asked for, at most once a frame, so the place of each read matters. The first
 * fixture runs one frame in its set-up, whereas the variant's leaves the first frame to the test,
 * which can still change things before the components start.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "framework/AuthorityFlag.h"
#include "framework/EventHub.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/FrameworkUtility.h"
#include "framework/GlobalEventChannel.h"
#include "framework/TimeScaleControl.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"
#include "player/FirstPersonInputVariant.h"
#include "player/FirstPersonMotor.h"
#include "player/FirstPersonRig.h"
#include "player/InputBindings.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace first_person_input_test {

using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using framework::FirstPersonEventHub;
using framework::FrameworkUtility;
using player::FirstPersonInput;
using player::FirstPersonInputVariant;
using player::InputBindings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Refuses every weapon switch and remembers what was asked, so that several tries in one frame
// all show.
class WeaponRequestProbe : public engine::Behaviour {
  LANTERN_OBJECT(WeaponRequestProbe, engine::Behaviour)
  std::vector<int> slots;
  int previous = 0;
  int next = 0;
  int extraActions = 0;

  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  // The slot is read from the pending activity's argument, since the check itself gets no
  // parameters.
  bool CanStart_SetWeapon() {
    slots.push_back(gameObject()->GetComponent<FirstPersonEventHub>()->SetWeapon->Argument().As<int>());
    return false;
  }
  // Counts and agrees in one expression: the incremented count is at least 1, so the answer is
  // true, unlike the refusal above.
  bool OnAttempt_SetPrevWeapon() { return ++previous > 0; }
  bool OnAttempt_SetNextWeapon() { return ++next > 0; }
  void OnMessage_ExtraAction() { ++extraActions; }
};
LANTERN_REGISTER(WeaponRequestProbe) {
  LANTERN_CALLABLE(CanStart_SetWeapon);
  LANTERN_CALLABLE(OnAttempt_SetPrevWeapon);
  LANTERN_CALLABLE(OnAttempt_SetNextWeapon);
  LANTERN_CALLABLE(OnMessage_ExtraAction);
}

class FirstPersonInputTest : public lantern_test::EngineTest {
 protected:
  static constexpr KeyCode kExtraActionKey = KeyCode::X;

  void SetUp() override {
    EngineTest::SetUp();
    // The extra action has no default key; bound here so that its error line does not fill the log.
    InputBindings::Instance()->AddButton(InputBindings::kExtraAction, kExtraActionKey);
    InputBindings::Instance()->RebuildTables();
    player = GameObject::Create("Player");
    // The hub comes first, because the probe looks for it in OnEnable and would otherwise attach
    // to nothing. The closing Step lets the input start, so tests begin with a running component.
    hub = player->AddComponent<FirstPersonEventHub>();
    input = player->AddComponent<FirstPersonInput>();
    probe = player->AddComponent<WeaponRequestProbe>();
    Application::Step();
  }

  // A fresh world and player, for the cases of one table.
  void Restart() { SetUp(); }

  static void Press(KeyCode key) { Input::source().PressKey(key); }
  static void Release(KeyCode key) { Input::source().ReleaseKey(key); }
  // Two frames: the key is down in the first and released in the second. The cursor's toggle keys
  // act on the release, so a single frame would not reach them.
  static void Tap(KeyCode key) {
    Press(key);
    Application::Step();
    Release(key);
    Application::Step();
  }
  // The mouse in the engine's pixels, origin bottom-left.
  static void PlaceMouse(float x, float y) { Input::source().SetMousePosition(Vector2(x, y)); }
  static bool Locked() { return FrameworkUtility::CursorLockState(); }
  // Reading is what takes the frame's sample: a frame in which nobody asks adds nothing to the
  // smoothing buffer.
  Vector2 Look() { return hub->LookInput->Get(); }

  GameObject* player = nullptr;
  FirstPersonEventHub* hub = nullptr;
  FirstPersonInput* input = nullptr;
  WeaponRequestProbe* probe = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(FirstPersonInputTest, KeyAxesGiveAMoveInputOfAtMostLengthOne) {
  struct Case {
    std::vector<KeyCode> keys;
    Vector2 expected;
  };
  // Both axes at full give (1, 1), shortened to length one: 1 / √2 = 0.7071. Opposite keys do not
  // cancel out.
  const Case cases[] = {
      {{KeyCode::W, KeyCode::D}, {0.7071f, 0.7071f}},
      {{KeyCode::S, KeyCode::A}, {-0.7071f, -0.7071f}},
      {{KeyCode::W}, {0, 1}},
      {{KeyCode::W, KeyCode::S}, {0, -1}},  // the negative key wins
      {{}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keys held: " << c.keys.size() << ", expected " << c.expected.x << ", "
                                    << c.expected.y);
    for (KeyCode k : c.keys) Press(k);
    Application::Step();
    ExpectNear(hub->MoveInput->Get(), c.expected);
    for (KeyCode k : c.keys) Release(k);
    Application::Step();
  }
  // A value set through the hub is limited as well: (3, 4) has length 5 and becomes (0.6, 0.8).
  hub->MoveInput->Set(Vector2(3, 4));
  ExpectNear(input->MoveInput(), Vector2(0.6f, 0.8f));
}

TEST_F(FirstPersonInputTest, HeldButtonsStartTheirActivitiesAndReleasesStopThem) {
  FrameworkUtility::SetCursorLockState(true);  // the attack needs the lock
  struct Case {
    const char* name;
    KeyCode key;
    // The activities are inherited members, so even &FirstPersonEventHub::Jump has the base
    // class's pointer type.
    framework::HubEvent<framework::ActivityEvent> framework::PlayerEventHub::*activity;
  };
  const Case cases[] = {
      {"jump", KeyCode::Space, &FirstPersonEventHub::Jump},
      {"crouch", KeyCode::C, &FirstPersonEventHub::Crouch},
      {"run", KeyCode::LeftShift, &FirstPersonEventHub::Run},
      {"zoom", KeyCode::Mouse1, &FirstPersonEventHub::Zoom},
      {"attack", KeyCode::Mouse0, &FirstPersonEventHub::Attack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    framework::ActivityEvent& activity = *(hub->*c.activity);
    Press(c.key);
    Application::StepFrames(3);
    EXPECT_TRUE(activity.IsRunning());
    Release(c.key);
    // Crouch and zoom keep running for their least running time after the release.
    Application::StepSeconds(0.6f);
    EXPECT_FALSE(activity.IsRunning());
  }
}

// Both keys stay down at first, but interact ends in the second frame by itself. Jump is given a
// least running time of 1 s and released after two frames, which shows that the release overrides
// it.
TEST_F(FirstPersonInputTest, JumpEndsOnTheReleaseFrameAndInteractRunsForThePressFrameOnly) {
  hub->Jump->SetMinRunTime(1.0f);
  Press(KeyCode::Space);
  Press(KeyCode::F);
  Application::Step();
  EXPECT_TRUE(hub->Jump->IsRunning());
  EXPECT_TRUE(hub->Interact->IsRunning());
  Application::Step();
  EXPECT_FALSE(hub->Interact->IsRunning());
  Release(KeyCode::Space);
  Application::Step();
  EXPECT_FALSE(hub->Jump->IsRunning());  // whatever its least running time
}

TEST_F(FirstPersonInputTest, ReloadStartsOnThePressAndTheExtraActionIsSent) {
  Press(KeyCode::R);
  Press(kExtraActionKey);
  Application::Step();
  EXPECT_TRUE(hub->Reload->IsRunning());
  EXPECT_EQ(probe->extraActions, 1);
  Application::StepFrames(2);
  EXPECT_EQ(probe->extraActions, 1);
}

TEST_F(FirstPersonInputTest, WeaponKeysTryTheirSlotsInOrder) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    std::vector<int> slots;
  };
  // Keys are pressed in reverse to show that slot order decides, not press order. Key 0 stands for
  // slot 10 and Backspace for slot 0. The probe refuses each slot, which is why the second one is
  // tried as well.
  const Case cases[] = {
      {"1 and 3", {KeyCode::Alpha3, KeyCode::Alpha1}, {1, 3}},
      {"9 and 0", {KeyCode::Alpha0, KeyCode::Alpha9}, {9, 10}},
      {"no weapon", {KeyCode::Backspace}, {0}},
      {"previous and next", {KeyCode::Q, KeyCode::E}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe->slots.clear();
    for (KeyCode k : c.keys) Press(k);
    Application::StepFrames(2);  // held keys try only in the frame of the press
    EXPECT_EQ(probe->slots, c.slots);
    for (KeyCode k : c.keys) Release(k);
    Application::Step();
  }
  // Counted over the whole table; only the last case presses these keys, and holding them for two
  // frames gives one attempt.
  EXPECT_EQ(probe->previous, 1);
  EXPECT_EQ(probe->next, 1);
}

// The first sample only opens the buffer and yields zero. After it, 20 pixels read 2 on the mouse
// axis, and a sensitivity of 5 makes that 10. The 40 pixels moved later in that frame change
// neither the answer nor the buffer's size.
TEST_F(FirstPersonInputTest, TheFirstLookIsZeroAndTheLookIsComputedOncePerFrame) {
  FrameworkUtility::SetCursorLockState(true);
  Input::source().MoveMouse(Vector2(20, 0));
  Application::Step();
  ExpectNear(Look(), Vector2(0, 0));
  EXPECT_EQ(input->LookBuffer().size(), 1u);

  Input::source().MoveMouse(Vector2(20, 0));  // 2 on the mouse axis
  Application::Step();
  ExpectNear(Look(), Vector2(10, 0));
  Input::source().MoveMouse(Vector2(40, 0));  // not seen before the next frame
  ExpectNear(Look(), Vector2(10, 0));
  EXPECT_EQ(input->LookBuffer().size(), 2u);
}

TEST_F(FirstPersonInputTest, SmoothingWeightsOlderSamplesByTheFrameTime) {
  FrameworkUtility::SetCursorLockState(true);
  // Mouse X reads 1, 2, … 12 in successive frames; the ten newest samples count (3 … 12), each
  // older one weighted by 0.5 / (frame time × 60) more than the next; sensitivity 5.
  struct Case {
    float fps;
    float expectedX;
  };
  // At 60 frames a second the newest sample, 12, weighs 1, then 11 weighs 0.5 and 10 weighs 0.25;
  // the weighted mean is about 11.01, times 5 gives 55.05. At 120 all weigh the same: 7.5 × 5 =
  // 37.5.
  const Case cases[] = {
      {30, 58.3334f},   // factor 0.25
      {60, 55.0489f},   // factor 0.5
      {120, 37.5f},     // factor 1: the plain mean of 3 … 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    // Restart runs the whole set-up again, so the lock and the frame length are set after it.
    Restart();
    FrameworkUtility::SetCursorLockState(true);
    Application::SetFrameDelta(1.0f / c.fps);
    Vector2 look;
    for (int sample = 1; sample <= 12; ++sample) {
      Input::source().SetAxisOverride(InputBindings::kMouseX, static_cast<float>(sample));
      Application::Step();
      look = Look();
    }
    EXPECT_NEAR(look.x, c.expectedX, 2e-3f);
    // Twelve samples went in and eleven are kept, one more than the ten that are weighted.
    EXPECT_EQ(input->LookBuffer().size(), 11u);
    Input::source().ClearAxisOverride(InputBindings::kMouseX);
  }
}

TEST_F(FirstPersonInputTest, LookSignSensitivityAndAcceleration) {
  struct Case {
    const char* name;
    bool invert;
    bool accelerate;
    Vector2 mousePixels;  // per frame; a tenth of it reaches the mouse axes
    Vector2 expected;
  };
  // Ten pixels read 1 on the axis and 5 after the sensitivity. Upward movement gives a negative
  // pitch unless inverted. With acceleration the same 10 pixels give 6, while 3 pixels stay at the
  // plain 0.3 × 5 = 1.5.
  const Case cases[] = {
      {"upward looks up", false, false, {0, 10}, {0, -5}},
      {"upward inverted", true, false, {0, 10}, {0, 5}},
      {"accelerated above the threshold", false, true, {10, 0}, {6, 0}},
      {"no acceleration below the threshold", false, true, {3, 0}, {1.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    FrameworkUtility::SetCursorLockState(true);
    input->InvertLook = c.invert;
    input->LookAcceleration = c.accelerate;
    Vector2 look;
    // Equal movement in each frame makes the smoothed mean equal to one sample, so smoothing does
    // not enter the expected values.
    for (int frame = 0; frame < 3; ++frame) {
      Input::source().MoveMouse(c.mousePixels);
      Application::Step();
      look = Look();
    }
    ExpectNear(look, c.expected);
    // The raw look carries the axis values alone, before sign, sensitivity and acceleration.
    ExpectNear(hub->LookInputRaw->Get(), c.mousePixels * 0.1f);
  }
}

TEST_F(FirstPersonInputTest, NoLookWhileTheCursorIsFreeUnlessTheLockIsNotNeeded) {
  ASSERT_FALSE(Locked());
  for (int frame = 0; frame < 3; ++frame) {
    Input::source().MoveMouse(Vector2(10, 10));
    Application::Step();
    ExpectNear(Look(), Vector2(0, 0));
    ExpectNear(hub->LookInputRaw->Get(), Vector2(0, 0));
  }
  EXPECT_THAT(input->LookBuffer(), IsEmpty());

  input->LookNeedsCursorLock = false;
  // Nothing reads the look in this loop, so the read after it takes the first sample and yields
  // zero although two frames have passed. One frame later (1, 1) on the axes becomes (5, −5).
  for (int frame = 0; frame < 2; ++frame) {
    Input::source().MoveMouse(Vector2(10, 10));
    Application::Step();
  }
  ExpectNear(Look(), Vector2(0, 0));  // the first sample
  Input::source().MoveMouse(Vector2(10, 10));
  Application::Step();
  ExpectNear(Look(), Vector2(5, -5));
  ExpectNear(hub->LookInputRaw->Get(), Vector2(1, 1));
}

TEST_F(FirstPersonInputTest, ClicksLockTheCursorOutsideTheFreeZonesAndTheToggleKeysFlipIt) {
  // GUI space has its origin top-left: the zone is the screen's top-left corner.
  input->CursorFreeZones = {engine::Rect(0, 0, 100, 100)};
  const int height = engine::Screen::height();

  PlaceMouse(640, 360);
  Tap(KeyCode::Mouse0);
  EXPECT_TRUE(Locked());
  // Height − 50 from the bottom is 50 from the top, which is inside the zone: this click frees a
  // cursor that was locked. The hub reports the position in GUI space, hence (50, 50).
  PlaceMouse(50, height - 50.0f);
  Tap(KeyCode::Mouse1);
  EXPECT_FALSE(Locked());
  ExpectNear(hub->MousePosition->Get(), Vector2(50, 50));
  PlaceMouse(50, 50);  // bottom-left: outside the zone
  Tap(KeyCode::Mouse2);
  EXPECT_TRUE(Locked());

  // The state carries over from key to key: locked, free, locked, free. Each key flips it on its
  // release.
  for (KeyCode toggle : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Escape}) {
    const bool before = Locked();
    Press(toggle);
    Application::Step();
    EXPECT_EQ(Locked(), before) << "held, not yet released";
    Release(toggle);
    Application::Step();
    EXPECT_NE(Locked(), before) << static_cast<int>(toggle);
  }
}

// The flag wins over an existing lock, a click and a toggle key. When it is dropped with the
// button still down, the held button is enough to lock the cursor, and the attack starts in that
// same frame, so the lock has to be handled before the attack.
TEST_F(FirstPersonInputTest, AForcedFreeCursorStaysFreeAndTheAttackWaitsForTheLock) {
  FrameworkUtility::SetCursorLockState(true);
  input->CursorForcedFree = true;
  Application::Step();
  EXPECT_FALSE(Locked());
  Press(KeyCode::Mouse0);
  Application::StepFrames(2);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(hub->Attack->IsRunning());
  Tap(KeyCode::Return);
  EXPECT_FALSE(Locked());

  input->CursorForcedFree = false;
  Application::Step();  // the held button locks the cursor, and the attack follows
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(hub->Attack->IsRunning());
}

// Frames still run while the time scale is 0, so the held keys are present but ignored. They stay
// down through the pause, and that is why movement and jump appear at once after the second tap of
// the pause key.
TEST_F(FirstPersonInputTest, WhilePausedOnlyTheCursorAndPauseStepsRun) {
  Tap(KeyCode::P);
  ASSERT_TRUE(hub->Pause->Get());
  EXPECT_TRUE(framework::TimeScaleControl::Paused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  Press(KeyCode::W);
  Press(KeyCode::Space);
  Press(KeyCode::Alpha1);
  Application::StepFrames(2);
  ExpectNear(hub->MoveInput->Get(), Vector2(0, 0));
  EXPECT_FALSE(hub->Jump->IsRunning());
  EXPECT_THAT(probe->slots, IsEmpty());
  Tap(KeyCode::Escape);
  EXPECT_TRUE(Locked());

  Tap(KeyCode::P);
  EXPECT_FALSE(hub->Pause->Get());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ExpectNear(hub->MoveInput->Get(), Vector2(0, 1));
  EXPECT_TRUE(hub->Jump->IsRunning());
}

// The hub's value and the component's own accessors reach the same switch: set off on one side, it
// reads off on the other.
TEST_F(FirstPersonInputTest, GameInputCanBeSwitchedOffAndNetworkedPlayIsNeverPaused) {
  hub->AllowGameplayInput->Set(false);
  EXPECT_FALSE(input->allowGameplayInput());
  Press(KeyCode::W);
  Application::Step();
  ExpectNear(hub->MoveInput->Get(), Vector2(0, 0));
  input->SetAllowGameplayInput(true);
  Application::Step();
  ExpectNear(hub->MoveInput->Get(), Vector2(0, 1));

  framework::AuthorityFlag::Networked = true;
  Tap(KeyCode::P);
  EXPECT_FALSE(hub->Pause->Get());
}

// Space is in its press frame for the first group, so held and down are both true. In the release
// frame, up is true and held is already false.
TEST_F(FirstPersonInputTest, TheHubAsksButtonsAndTheClimbAxisThroughTheBindings) {
  Press(KeyCode::Space);
  Press(KeyCode::W);
  Application::Step();
  EXPECT_TRUE(hub->InputGetButton->Send(InputBindings::kJump));
  EXPECT_TRUE(hub->InputGetButtonDown->Send(InputBindings::kJump));
  EXPECT_FALSE(hub->InputGetButtonUp->Send(InputBindings::kJump));
  EXPECT_EQ(hub->ClimbInput->Get(), 1.0f);
  Release(KeyCode::Space);
  Application::Step();
  EXPECT_TRUE(hub->InputGetButtonUp->Send(InputBindings::kJump));
  EXPECT_FALSE(hub->InputGetButton->Send(InputBindings::kJump));
  EXPECT_EQ(log.lines().size(), 0u);
}

// Answers the hub's interaction gate, which the touch variant asks before interacting.
class InteractGateProbe : public engine::Behaviour {
  LANTERN_OBJECT(InteractGateProbe, engine::Behaviour)
  bool canInteract = true;

  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  bool OnGet_CanInteract() { return canInteract; }
};
LANTERN_REGISTER(InteractGateProbe) { LANTERN_CALLABLE(OnGet_CanInteract); }

// The touch variant on a player with motor and camera, on a floor; the touch controls' answer is
// `touch`. The keyboard stands in for the on-screen buttons: a held key is a touched button.
class FirstPersonInputVariantTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The answer is static because the delegate wraps a static function. Being static it also
    // outlives a test, which is why it is put back to false first.
    touch = false;
    framework::GlobalEventChannel<bool()>::Register(
        FirstPersonInputVariant::kTouchControlsActiveEvent,
        engine::Delegate<bool()>::Function(&TouchAnswer, "TouchAnswer"));
    InputBindings::Instance()->AddButton(InputBindings::kExtraAction, KeyCode::X);
    InputBindings::Instance()->RebuildTables();
    player_test_rig::Floor("Floor", 50);

    auto rig = player_test_rig::FirstPersonRig::Begin("Player");
    player = rig.object;
    hub = rig.hub;
    player->AddComponent<player::FirstPersonMotor>();
    input = player->AddComponent<FirstPersonInputVariant>();
    gate = player->AddComponent<InteractGateProbe>();
    camera = rig.AddEye("Eye");
    // No frame is stepped here. The components have woken but not started, so a test can still
    // change the camera's transform before its first Step.
    player->SetActive(true);
  }

  static bool TouchAnswer() { return touch; }
  static void Press(KeyCode key) { Input::source().PressKey(key); }
  static void Release(KeyCode key) { Input::source().ReleaseKey(key); }
  static bool Locked() { return FrameworkUtility::CursorLockState(); }

  static inline bool touch = false;
  GameObject* player = nullptr;
  FirstPersonEventHub* hub = nullptr;
  FirstPersonInputVariant* input = nullptr;
  InteractGateProbe* gate = nullptr;
  player::FirstPersonCamera* camera = nullptr;
};

TEST_F(FirstPersonInputVariantTest, StartTurnsTheCameraToItsTransformAndLooksWithoutTheLock) {
  // After the camera woke: the start must read the transform as it is then.
  camera->transform()->SetEulerAngles({350, 20, 0});
  Application::Step();
  EXPECT_NEAR(camera->Pitch(), -10, 1e-3f);
  EXPECT_NEAR(camera->Yaw(), 20, 1e-3f);
  EXPECT_FLOAT_EQ(hub->Zoom->Cooldown(), 0.25f);
  EXPECT_FLOAT_EQ(hub->Zoom->MinRunTime(), 0.25f);

  input->ResetState();  // states recombine from the captured default
  EXPECT_FALSE(input->LookNeedsCursorLock);
  ASSERT_FALSE(Locked());
  for (int frame = 0; frame < 2; ++frame) {
    Input::source().MoveMouse(Vector2(10, 0));
    Application::Step();
  }
  EXPECT_NEAR(hub->LookInput->Get().x, 5, 1e-3f);
}

// Three held frames and the release give one flip per round. Two rounds make two flips, so the
// game ends unpaused, which the last line checks.
TEST_F(FirstPersonInputVariantTest, PauseTogglesOncePerPressHoweverLongTheButtonIsInUse) {
  Application::Step();
  for (bool touchOn : {true, false}) {
    SCOPED_TRACE(touchOn ? "touch" : "keys");
    touch = touchOn;
    const bool before = hub->Pause->Get();
    Press(KeyCode::P);
    Application::StepFrames(3);
    EXPECT_NE(hub->Pause->Get(), before);
    Release(KeyCode::P);
    Application::StepFrames(2);  // the release frame is still a frame in use
    EXPECT_NE(hub->Pause->Get(), before);
  }
  EXPECT_FALSE(hub->Pause->Get());
}

TEST_F(FirstPersonInputVariantTest, TouchRunGoesStraightAheadAndTouchLeavesTheCursorAlone) {
  Application::Step();
  struct Case {
    bool touch;
    Vector2 moveInput;
    bool returnToggles;
  };
  // With touch, running forces the move input straight ahead although D is held; with keys the
  // sideways input stays. Return flips the cursor only in the key case.
  const Case cases[] = {{true, {0, 1}, false}, {false, {1, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touch ? "touch" : "keys");
    touch = c.touch;
    Press(KeyCode::D);
    Press(KeyCode::LeftShift);
    Application::Step();
    ExpectNear(hub->MoveInput->Get(), c.moveInput);
    EXPECT_TRUE(hub->Run->IsRunning());
    Release(KeyCode::D);
    Release(KeyCode::LeftShift);
    Application::StepFrames(2);
    EXPECT_FALSE(hub->Run->IsRunning());

    const bool before = Locked();
    Press(KeyCode::Return);
    Application::Step();
    Release(KeyCode::Return);
    Application::Step();
    EXPECT_EQ(Locked() != before, c.returnToggles);
  }
  // The menu key is no cursor toggle here.
  const bool before = Locked();
  Press(KeyCode::Escape);
  Application::Step();
  Release(KeyCode::Escape);
  Application::Step();
  EXPECT_EQ(Locked(), before);
}

TEST_F(FirstPersonInputVariantTest, ZoomTogglesAndAReloadEndsItAndBlocksAttackAndZoom) {
  Application::Step();
  Press(KeyCode::Mouse1);
  Application::Step();
  EXPECT_TRUE(hub->Zoom->IsRunning());
  Release(KeyCode::Mouse1);
  // Half a second covers both the zoom's least running time and its cooldown, 0.25 s each, so
  // neither blocks the next press.
  Application::StepSeconds(0.5f);
  EXPECT_TRUE(hub->Zoom->IsRunning()) << "a toggle: the release does not end it";
  Press(KeyCode::Mouse1);
  Application::Step();
  EXPECT_FALSE(hub->Zoom->IsRunning());
  Release(KeyCode::Mouse1);
  Application::StepSeconds(0.5f);

  Press(KeyCode::Mouse1);
  Application::Step();
  Release(KeyCode::Mouse1);
  ASSERT_TRUE(hub->Zoom->IsRunning());
  // The zoom began only one frame earlier, and the reload still ends it.
  Press(KeyCode::R);
  Application::Step();
  EXPECT_TRUE(hub->Reload->IsRunning());
  EXPECT_FALSE(hub->Zoom->IsRunning());
  Release(KeyCode::R);
  Press(KeyCode::Mouse0);  // the cursor stays free: the attack needs no lock here…
  Application::Step();
  EXPECT_FALSE(hub->Attack->IsRunning()) << "…but waits for the reload";
  Application::StepSeconds(0.5f);
  EXPECT_FALSE(hub->Zoom->TryBegin(true)) << "no zoom during the reload";
  Application::StepSeconds(0.6f);  // the reload stops by itself after a second
  EXPECT_FALSE(hub->Reload->IsRunning());
  // The attack button has been down since the reload began, so the attack starts without a new
  // press once the reload is over.
  Application::Step();
  EXPECT_TRUE(hub->Attack->IsRunning());
}

TEST_F(FirstPersonInputVariantTest, InteractOnTheReleaseWithKeysOnTheTouchWithTouchAndOnlyThroughTheGate) {
  Application::Step();
  struct Case {
    bool touch;
    bool canInteract;
    std::vector<bool> runningPerFrame;  // the press frame, a held frame, the release frame
  };
  // With keys the release frame starts the interaction; with touch it runs from the first touched
  // frame through the release frame. A closed gate keeps it off in all three.
  const Case cases[] = {
      {false, true, {false, false, true}},
      {true, true, {true, true, true}},
      {true, false, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "touch " << c.touch << ", gate " << c.canInteract);
    touch = c.touch;
    gate->canInteract = c.canInteract;
    std::vector<bool> running;
    Press(KeyCode::F);
    Application::Step();
    running.push_back(hub->Interact->IsRunning());
    Application::Step();
    running.push_back(hub->Interact->IsRunning());
    Release(KeyCode::F);
    Application::Step();
    running.push_back(hub->Interact->IsRunning());
    EXPECT_EQ(running, c.runningPerFrame);
    gate->canInteract = true;
    Application::StepFrames(2);
    EXPECT_FALSE(hub->Interact->IsRunning());
  }
}

}  // namespace first_person_input_test
