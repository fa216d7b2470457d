/*
 * Checks the input module frame by frame. A test queues key, mouse, touch or axis changes on the
 * source that feed() returns, runs Frame() to have them applied, then reads the answers through
 * Input's static queries. A queued key stays invisible until the next Frame(), so the order is
 * feed, frame, expectation. Input keeps its state between calls, so loops over several keys either
 * release each one or call Statics::ResetAll() to start afresh.
 */
#include "engine/core/Exceptions.h"
#include "engine/input/Input.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using engine::ArgumentException;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// Expected axis steps such as 3 / 60 = 0.05 and the touch deltaTime are worked out from this frame
// length, so they must change with it.
constexpr float kDt = 1.0f / 60;

class InputTest : public lantern_test::EngineTest {
 protected:
  static void Frame() { Input::Update(kDt); }
  static engine::InputSource& feed() { return Input::source(); }
};

struct KeyFlags {
  bool held, down, up;
};

void ExpectKey(KeyCode key, KeyFlags f) {
  EXPECT_EQ(Input::GetKey(key), f.held);
  EXPECT_EQ(Input::GetKeyDown(key), f.down);
  EXPECT_EQ(Input::GetKeyUp(key), f.up);
}

TEST_F(InputTest, KeyIsDownForOneFrameHeldThenUpForOneFrame) {
  feed().PressKey(KeyCode::W);
  ExpectKey(KeyCode::W, {false, false, false});  // nothing before the next frame starts
  Frame();
  ExpectKey(KeyCode::W, {true, true, false});
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_TRUE(Input::GetKeyDown("w"));
  Frame();
  ExpectKey(KeyCode::W, {true, false, false});
  feed().PressKey(KeyCode::W);  // already held: no second down
  Frame();
  ExpectKey(KeyCode::W, {true, false, false});
  feed().ReleaseKey(KeyCode::W);
  Frame();
  ExpectKey(KeyCode::W, {false, false, true});
  EXPECT_TRUE(Input::GetKeyUp("w"));
  Frame();
  ExpectKey(KeyCode::W, {false, false, false});
}

// A tap that starts and ends between two frames must not get lost: each frame applies one queued
// change of a key and leaves the rest for later frames.
TEST_F(InputTest, ChangesOfOneKeyBetweenFramesTakeOneFrameEach) {
  feed().PressKey(KeyCode::Space);
  feed().ReleaseKey(KeyCode::Space);
  feed().PressKey(KeyCode::E);  // another key is not held back
  Frame();
  ExpectKey(KeyCode::Space, {true, true, false});
  ExpectKey(KeyCode::E, {true, true, false});
  Frame();
  ExpectKey(KeyCode::Space, {false, false, true});
  Frame();
  ExpectKey(KeyCode::Space, {false, false, false});

  // Release and press again of a held key: up in one frame, down in the next.
  feed().ReleaseKey(KeyCode::E);
  feed().PressKey(KeyCode::E);
  Frame();
  // The press is already queued but must wait, or the release would never be seen.
  ExpectKey(KeyCode::E, {false, false, true});
  Frame();
  ExpectKey(KeyCode::E, {true, true, false});
}

// Pins the enum's numeric values, with both ends of several runs: F1 to F15 is 282 to 296, and
// Mouse0 to Mouse6 is 323 to 329.
TEST_F(InputTest, KeyCodesHaveThePlatformsNumbers) {
  const std::pair<KeyCode, int> codes[] = {
      {KeyCode::Backspace, 8},    {KeyCode::Tab, 9},           {KeyCode::Return, 13},
      {KeyCode::Escape, 27},      {KeyCode::Space, 32},        {KeyCode::Alpha0, 48},
      {KeyCode::Alpha9, 57},      {KeyCode::A, 97},            {KeyCode::Z, 122},
      {KeyCode::Delete, 127},     {KeyCode::Keypad0, 256},     {KeyCode::KeypadEnter, 271},
      {KeyCode::UpArrow, 273},    {KeyCode::DownArrow, 274},   {KeyCode::RightArrow, 275},
      {KeyCode::LeftArrow, 276},  {KeyCode::Insert, 277},      {KeyCode::Home, 278},
      {KeyCode::End, 279},        {KeyCode::PageUp, 280},      {KeyCode::PageDown, 281},
      {KeyCode::F1, 282},         {KeyCode::F15, 296},         {KeyCode::RightShift, 303},
      {KeyCode::LeftShift, 304},  {KeyCode::RightControl, 305}, {KeyCode::LeftControl, 306},
      {KeyCode::RightAlt, 307},   {KeyCode::LeftAlt, 308},     {KeyCode::Mouse0, 323},
      {KeyCode::Mouse6, 329},
  };
  for (auto [key, number] : codes) EXPECT_EQ(static_cast<int>(key), number) << engine::KeyCodeName(key);
}

TEST_F(InputTest, KeysAreFoundByTheirNames) {
  const std::pair<const char*, KeyCode> names[] = {
      {"space", KeyCode::Space},        {"a", KeyCode::A},
      {"left shift", KeyCode::LeftShift}, {"1", KeyCode::Alpha1},
      {"up", KeyCode::UpArrow},         {"escape", KeyCode::Escape},
      {"return", KeyCode::Return},      {"tab", KeyCode::Tab},
      {"left ctrl", KeyCode::LeftControl}, {"right alt", KeyCode::RightAlt},
      {"mouse 0", KeyCode::Mouse0},     {"mouse 6", KeyCode::Mouse6},
      {"[1]", KeyCode::Keypad1},        {"enter", KeyCode::KeypadEnter},
      {"f12", KeyCode::F12},            {"page down", KeyCode::PageDown},
      {"backspace", KeyCode::Backspace}, {"#", KeyCode::Hash},
  };
  for (auto [name, key] : names) {
    SCOPED_TRACE(name);
    feed().PressKey(key);
    Frame();
    EXPECT_TRUE(Input::GetKey(name));
    EXPECT_TRUE(Input::GetKeyDown(name));
    EXPECT_EQ(engine::KeyName(key), name);
    feed().ReleaseKey(key);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(name));
  }
}

// Names match exactly: "Space" fails although "space" is known, and "mouse 7" lies one past the
// last mouse key tested above.
TEST_F(InputTest, UnknownKeyNameThrowsThePlatformsText) {
  for (const char* name : {"spacebar", "Space", "", "mouse 7"}) {
    SCOPED_TRACE(name);
    try {
      Input::GetKey(name);
      ADD_FAILURE() << "no exception";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(std::string(e.what()), "Input Key named: " + std::string(name) + " is unknown");
    }
    EXPECT_THROW(Input::GetKeyDown(name), ArgumentException);
    EXPECT_THROW(Input::GetKeyUp(name), ArgumentException);
  }
}

TEST_F(InputTest, KeyCodeNamesRoundTrip) {
  int keys = 0;
  for (int code = 0; code < 600; ++code) {
    auto key = static_cast<KeyCode>(code);
    std::string_view name = engine::KeyCodeName(key);
    if (name.empty()) continue;
    ++keys;
    EXPECT_EQ(engine::KeyCodeFromName(name), key) << name;
    if (key != KeyCode::None) {
      EXPECT_EQ(engine::KeyCodeFromKeyName(engine::KeyName(key)), key) << name;
    }
  }
  // Guards the loop itself: if KeyCodeName returned nothing for every code, all the checks above
  // would be skipped and still pass.
  EXPECT_GT(keys, 130);
  EXPECT_EQ(engine::KeyCodeName(KeyCode::Space), "Space");
  EXPECT_EQ(engine::KeyCodeName(KeyCode::LeftShift), "LeftShift");
  EXPECT_EQ(engine::KeyCodeName(KeyCode::Alpha1), "Alpha1");
  EXPECT_EQ(engine::KeyCodeName(KeyCode::W), "W");
  // LeftApple is a second name for the same key; it is accepted as input, while the loop above
  // tests only the name KeyCodeName gives out.
  EXPECT_EQ(engine::KeyCodeFromName("LeftApple"), KeyCode::LeftCommand);
  // The enum names and the names GetKey takes are separate sets: "space" is unknown here, and the
  // answer is nullopt, not an exception.
  EXPECT_EQ(engine::KeyCodeFromName("space"), std::nullopt);
  EXPECT_EQ(engine::KeyCodeName(static_cast<KeyCode>(200)), "");
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));  // no key, no crash
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-5)));
}

// Keys axes move by sensitivity × dt = 3 / 60 = 0.05 a frame toward the held direction and back
// by gravity × dt = 0.05 a frame when let go.
TEST_F(InputTest, KeyAxisIsSmoothedEachFrame) {
  // Runs `frames` further frames and then compares; the counts add up over the steps, since the
  // axis is never reset in between.
  struct Step {
    int frames;
    float axis;
    float raw;
  };
  feed().PressKey(KeyCode::D);
  // After 1 + 1 + 1 + 7 = 10 frames the value is 10 × 0.05 = 0.5, after 20 it is 1, and five more
  // frames must not push it past 1. The raw value jumps to 1 at once.
  const Step rising[] = {{1, 0.05f, 1}, {1, 0.10f, 1}, {1, 0.15f, 1}, {7, 0.5f, 1}, {10, 1.0f, 1}, {5, 1.0f, 1}};
  for (const Step& s : rising) {
    for (int i = 0; i < s.frames; ++i) Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), s.axis, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), s.raw);
  }
  feed().ReleaseKey(KeyCode::D);
  // Gravity mirrors the rise: 0.5 after 10 frames, 0 after 20, and the last three frames check
  // that it stops at 0 and does not run on below.
  const Step falling[] = {{1, 0.95f, 0}, {1, 0.90f, 0}, {8, 0.5f, 0}, {10, 0.0f, 0}, {3, 0.0f, 0}};
  for (const Step& s : falling) {
    for (int i = 0; i < s.frames; ++i) Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), s.axis, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), s.raw);
  }
}

TEST_F(InputTest, DefaultKeyAxesReadTheirKeys) {
  const std::tuple<const char*, KeyCode, float> cases[] = {
      {"Horizontal", KeyCode::RightArrow, 1}, {"Horizontal", KeyCode::LeftArrow, -1},
      {"Horizontal", KeyCode::D, 1},          {"Horizontal", KeyCode::A, -1},
      {"Vertical", KeyCode::UpArrow, 1},      {"Vertical", KeyCode::DownArrow, -1},
      {"Vertical", KeyCode::W, 1},            {"Vertical", KeyCode::S, -1},
  };
  for (auto [axis, key, sign] : cases) {
    SCOPED_TRACE(engine::KeyCodeName(key));
    // Keys are not released in this loop. Without the reset RightArrow would still be held when
    // LeftArrow is pressed, and the two would cancel to 0.
    engine::Statics::ResetAll();
    feed().PressKey(key);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw(axis), sign);
    EXPECT_NEAR(Input::GetAxis(axis), 0.05f * sign, 1e-6f);
  }
}

TEST_F(InputTest, OppositeKeySnapsToZeroFirst) {
  feed().PressKey(KeyCode::D);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  feed().ReleaseKey(KeyCode::D);
  feed().PressKey(KeyCode::A);
  // The change of direction drops 0.5 to 0 first, then takes one step: 0 - 0.05 = -0.05. Without
  // the snap it would be 0.45.
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-6f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);

  // Both directions held cancel out and the value falls back by gravity.
  feed().PressKey(KeyCode::D);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-6f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);

  // Without snap the value travels back through 0.
  engine::InputAxis lean;
  lean.name = "Lean";
  lean.negativeButton = "q";
  lean.positiveButton = "e";
  lean.sensitivity = 3;
  lean.gravity = 3;
  Input::AddAxis(lean);
  feed().PressKey(KeyCode::E);
  for (int i = 0; i < 10; ++i) Frame();
  feed().ReleaseKey(KeyCode::E);
  feed().PressKey(KeyCode::Q);
  Frame();
  // Ten frames up give 0.5 and one frame toward q takes off 0.05, leaving 0.45.
  EXPECT_NEAR(Input::GetAxis("Lean"), 0.45f, 1e-5f);
}

TEST_F(InputTest, DeadZoneAndInversion) {
  engine::InputAxis axis;
  axis.name = "Throttle";
  axis.positiveButton = "t";
  axis.sensitivity = 3;
  axis.gravity = 3;
  axis.dead = 0.12f;
  axis.invert = true;
  Input::AddAxis(axis);
  feed().PressKey(KeyCode::T);
  Frame();
  EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);  // 0.05 is inside the dead zone
  // The second frame brings 0.10, still under 0.12. The dead zone only hides the value, which goes
  // on growing underneath.
  Frame();
  EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
  Frame();
  // Past the zone the whole value counts, not just the part beyond 0.12: 3 × 0.05 = 0.15, then
  // negated by invert. The raw value is negated too.
  EXPECT_NEAR(Input::GetAxis("Throttle"), -0.15f, 1e-6f);
  EXPECT_EQ(Input::GetAxisRaw("Throttle"), -1);
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementTimesSensitivity) {
  feed().SetMousePosition({100, 50});
  Frame();
  EXPECT_EQ(Input::mousePosition().x, 100);
  EXPECT_EQ(Input::mousePosition().y, 50);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);  // placing the pointer is no movement

  // Unlike key changes, movements within one frame are summed: (20, -5) + (10, -5) = (30, -10).
  // That moves the pointer from (100, 50) to (130, 40).
  feed().MoveMouse({20, -5});
  feed().MoveMouse({10, -5});
  feed().ScrollMouse({0, 1});
  Frame();
  EXPECT_EQ(Input::mousePosition().x, 130);
  EXPECT_EQ(Input::mousePosition().y, 40);
  // The movement times a sensitivity of 0.1: 30 gives 3 and -10 gives -1. There is no smoothing
  // here, so raw and normal values agree, and the frame time plays no part.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-6f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 3.0f, 1e-6f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-6f);
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.1f, 1e-7f);
  EXPECT_EQ(Input::mouseScrollDelta().y, 1);

  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
  EXPECT_EQ(Input::mouseScrollDelta().y, 0);
  EXPECT_EQ(Input::mousePosition().x, 130);
}

TEST_F(InputTest, MouseButtonsAreTheMouseKeys) {
  // Button 1 and the key Mouse1 share one state, so a press through the button call shows in the
  // key queries as well.
  feed().PressMouseButton(1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_TRUE(Input::GetKey("mouse 1"));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A number without a button reads as not pressed; it does not throw as an unknown name does.
  EXPECT_FALSE(Input::GetMouseButton(9));
  feed().ReleaseMouseButton(1);
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, DefaultButtonsFollowTheirKeys) {
  const std::pair<const char*, KeyCode> cases[] = {
      {"Fire1", KeyCode::LeftControl}, {"Fire1", KeyCode::Mouse0}, {"Fire2", KeyCode::LeftAlt},
      {"Fire2", KeyCode::Mouse1},      {"Fire3", KeyCode::LeftShift}, {"Fire3", KeyCode::Mouse2},
      {"Jump", KeyCode::Space},        {"Submit", KeyCode::Return}, {"Submit", KeyCode::KeypadEnter},
      {"Submit", KeyCode::Space},      {"Cancel", KeyCode::Escape},
  };
  for (auto [button, key] : cases) {
    SCOPED_TRACE(std::string(button) + " " + std::string(engine::KeyCodeName(key)));
    engine::Statics::ResetAll();
    feed().PressKey(key);
    Frame();
    EXPECT_TRUE(Input::GetButton(button));
    EXPECT_TRUE(Input::GetButtonDown(button));
    EXPECT_EQ(Input::GetAxis(button), 1.0f);  // sensitivity 1000 reaches 1 in one frame
    Frame();
    EXPECT_TRUE(Input::GetButton(button));
    EXPECT_FALSE(Input::GetButtonDown(button));
    feed().ReleaseKey(key);
    Frame();
    EXPECT_FALSE(Input::GetButton(button));
    EXPECT_TRUE(Input::GetButtonUp(button));
    EXPECT_EQ(Input::GetAxis(button), 0.0f);
  }
}

TEST_F(InputTest, UnknownAxisOrButtonThrowsThePlatformsText) {
  try {
    Input::GetAxis("Sideways");
    ADD_FAILURE() << "no exception";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Input Axis Sideways is not setup.");
  }
  EXPECT_THROW(Input::GetAxisRaw("Sideways"), ArgumentException);
  try {
    Input::GetButtonDown("Sideways");
    ADD_FAILURE() << "no exception";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Input Button Sideways is not setup.");
  }
  EXPECT_THROW(Input::GetButton("horizontal"), ArgumentException);  // names are exact

  engine::InputAxis bad;
  bad.name = "Bad";
  bad.positiveButton = "no such key";
  EXPECT_THROW(Input::AddAxis(bad), ArgumentException);
  // The failed AddAxis must leave nothing behind, so the name is still unknown.
  EXPECT_THROW(Input::GetAxis("Bad"), ArgumentException);
}

TEST_F(InputTest, AxisOverrideWinsOverKeysUntilCleared) {
  feed().PressKey(KeyCode::D);
  feed().SetAxisOverride("Horizontal", -0.5f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
  EXPECT_THROW(Input::GetAxis("Unknown"), ArgumentException);
  feed().ClearAxisOverride("Horizontal");
  Frame();
  // Two frames with D held, one of them hidden by the override, make 2 × 0.05 = 0.1.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.1f, 1e-6f);  // the key kept moving the value
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
}

TEST_F(InputTest, ResetInputAxesZeroesAxesAndButtonsForTheRestOfTheFrame) {
  feed().PressKey(KeyCode::D);
  feed().PressKey(KeyCode::Space);
  feed().SetAxisOverride("Vertical", 0.5f);
  for (int i = 0; i < 10; ++i) Frame();
  // Fatal, because if the axis had not moved, the zeros checked below would prove nothing.
  ASSERT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  Input::ResetInputAxes();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(Input::GetButton("Jump"));
  // Keys are untouched; only the axes and buttons that read them go quiet.
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_THROW(Input::GetAxis("Unknown"), ArgumentException);
  Frame();
  // The held key starts its smoothing again from 0.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  // The override was hidden, not removed, so it is back in the next frame, and so is the held
  // Jump.
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
  EXPECT_TRUE(Input::GetButton("Jump"));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  feed().BeginTouch(3, {100, 200});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  engine::Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vector2(100, 200));
  EXPECT_EQ(t.tapCount, 1);

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  feed().MoveTouch(3, {120, 190});
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(120, 190));
  EXPECT_EQ(t.deltaPosition, Vector2(20, -10));
  // Time counts from the touch's last change, not from the last frame: it began in frame 1 and
  // moved in frame 3, which makes 2 / 60 s.
  EXPECT_NEAR(t.deltaTime, 2 * kDt, 1e-6f);

  feed().EndTouch(3, {120, 190});
  // An ended touch is listed for one more frame so that its last phase can be read; after that
  // index 0 is out of range and throws.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), ArgumentException);
}

TEST_F(InputTest, TouchChangesOfOneFingerTakeOneFrameEach) {
  // Finger 0 begins and ends between frames and, like a key, shows one change per frame, without
  // holding up finger 1. The move of finger 7 must add no touch, which leaves two.
  feed().BeginTouch(0, {10, 10});
  feed().EndTouch(0, {10, 10});
  feed().BeginTouch(1, {50, 50});
  feed().MoveTouch(7, {1, 1});  // a finger that is not down
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::touches()[1].fingerId, 1);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  // From here on one touch at a time: finger 2 has to wait while finger 1 is still listed, even in
  // its Canceled frame. Finger 0 is gone by then.
  Input::SetMultiTouchEnabled(false);
  feed().BeginTouch(2, {60, 60});
  feed().CancelTouch(1);
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  ASSERT_EQ(Input::touches().size(), 1u);
  EXPECT_EQ(Input::touches()[0].fingerId, 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Canceled);
  // The waiting touch was held back, not dropped, and takes the free place at index 0.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, AccelerationAndAnyKey) {
  feed().SetAcceleration({0, -1, 0.25f});
  feed().PressKey(KeyCode::Mouse0);
  Frame();
  EXPECT_EQ(Input::acceleration().y, -1);
  EXPECT_EQ(Input::acceleration().z, 0.25f);
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
  Frame();
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  feed().ReleaseKey(KeyCode::Mouse0);
  Frame();
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, ResetClearsStateAndCustomAxes) {
  engine::InputAxis lean;
  lean.name = "Lean";
  lean.positiveButton = "e";
  Input::AddAxis(lean);
  feed().PressKey(KeyCode::E);
  feed().BeginTouch(0, {1, 1});
  Frame();
  feed().PressKey(KeyCode::Q);  // pending when the reset comes
  engine::Statics::ResetAll();
  // This frame would apply the queued Q if the queue had outlived the reset.
  Frame();
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetAxis("Lean"), ArgumentException);
  // The added axis is gone but the default ones remain: this reads 0 where a missing axis would
  // throw.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
