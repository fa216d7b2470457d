// The screen-space joystick: tap counting, the dead zone, the stick's limits, resets, and the
// shared list of joysticks across a disabled stick and a scene load.

#include "touch_hud/TouchJoystick.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUITexture.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace touch_joystick_test {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using touch_hud::TouchJoystick;

// Touches given to Fingers() reach a joystick only when a frame runs, so each touch call here is
// followed by Step before a result is read. The joysticks need a frame as well: the tests run one
// between creating them and the first touch.
class JoystickTest : public lantern_test::EngineTest {
 protected:
  // A joystick whose texture sits at the pixel rectangle; a touch area when `area`.
  static TouchJoystick* Joystick(const char* name, Rect rect, bool area = false) {
    auto* object = GameObject::Create(name);
    // Unscaled, the pixel rectangle alone places the texture.
    object->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
    auto* texture = object->AddComponent<engine::GUITexture>();
    texture->SetPixelInset(rect);
    if (area) texture->SetTexture(new engine::Texture2D(4, 4));
    auto* joystick = object->AddComponent<TouchJoystick>();
    // Set after the component has been added, so the flag has to be in place before the test's
    // first Step.
    joystick->isTouchArea = area;
    return joystick;
  }
  static engine::InputSource& Fingers() { return engine::Input::source(); }
  static void Step(int frames = 1) { engine::Application::StepFrames(frames); }
  static void Tap(Vector2 at) {
    // Begin and end get a frame each, so one tap costs two frames, and two taps in a row stay well
    // inside the 0.3 s window.
    Fingers().BeginTouch(0, at);
    Step();
    Fingers().EndTouch(0, at);
    Step();
  }
};

TEST_F(JoystickTest, TakesWithinTheTapWindowAreCounted) {
  TouchJoystick* stick = Joystick("Stick", Rect(100, 100, 100, 100));
  Step();
  Tap(Vector2(150, 150));
  EXPECT_EQ(stick->tapCounter, 1);
  Tap(Vector2(150, 150));
  EXPECT_EQ(stick->tapCounter, 2) << "within 0.3 s";
  // Thirty frames without a touch outlast the window: the count falls back to 0 by itself, and the
  // next tap counts as 1, not 3.
  Step(30);
  EXPECT_EQ(stick->tapCounter, 0);
  Tap(Vector2(150, 150));
  EXPECT_EQ(stick->tapCounter, 1);
}

TEST_F(JoystickTest, TheDeadZoneRescalesWhatLiesBeyondIt) {
  TouchJoystick* area = Joystick("Area", Rect(0, 0, 400, 400), true);
  area->deadZone = Vector2(0.2f, 0.2f);
  area->rescaleBeyondDeadZone = true;
  Step();
  struct Case {
    float moved;  // in halves of the area's width
    float value;
  };
  // The value is the movement in half widths less the dead zone, stretched over what remains: (0.6
  // − 0.2) / (1 − 0.2) = 0.5. Exactly 0.2 still reads 0, and a full half width still reads 1.
  for (const Case& c : {Case{0.2f, 0}, Case{0.6f, 0.5f}, Case{-1, -1}, Case{0.1f, 0}}) {
    // The touch starts 50 pixels right of the area's centre at 200, which shows that movement
    // counts from where the finger went down. Measured from the centre, the 0.2 case would not
    // read 0.
    Fingers().BeginTouch(0, Vector2(250, 200));
    Step();
    EXPECT_TRUE(area->IsTouched());
    Fingers().MoveTouch(0, Vector2(250 + c.moved * 200, 200));
    Step();
    EXPECT_NEAR(area->stickValue.x, c.value, 1e-6f) << c.moved;
    EXPECT_EQ(area->stickValue.y, 0);
    Fingers().EndTouch(0, Vector2(250, 200));
    Step();
  }
}

TEST_F(JoystickTest, TheStickReadsExactlyOneAtItsLimitAndACancelResetsIt) {
  TouchJoystick* stick = Joystick("Stick", Rect(100, 100, 100, 100));
  Step();
  // A finger id other than 0 shows that the stick keeps the id of the finger it took.
  Fingers().BeginTouch(3, Vector2(150, 150));
  Step();
  EXPECT_EQ(stick->activeFingerId, 3);
  EXPECT_EQ(stick->stickValue, Vector2(0, 0));
  // The texture is 100 pixels wide, so its half range is 50. Across, 350 pixels are cut to exactly
  // 1; down, −30 / 50 = −0.6 stays within the limit.
  Fingers().MoveTouch(3, Vector2(500, 120));
  Step();
  EXPECT_EQ(stick->stickValue.x, 1.0f);
  EXPECT_FLOAT_EQ(stick->stickValue.y, -0.6f);
  Fingers().CancelTouch(3);
  Step();
  EXPECT_FALSE(stick->IsTouched());
  EXPECT_EQ(stick->stickValue, Vector2(0, 0));
  EXPECT_EQ(stick->GetComponent<engine::GUITexture>()->pixelInset(), Rect(100, 100, 100, 100));
}

TEST_F(JoystickTest, AFingerTakenByOneIsLetGoByTheOther) {
  TouchJoystick* left = Joystick("Left", Rect(100, 100, 100, 100));
  TouchJoystick* right = Joystick("Right", Rect(300, 100, 100, 100));
  Step();
  Fingers().BeginTouch(0, Vector2(150, 150));
  Step();
  ASSERT_EQ(left->activeFingerId, 0);
  // The same finger slides over onto the other stick.
  Fingers().MoveTouch(0, Vector2(250, 150));
  Step();
  // The move before this one ended at x = 250, in the gap between the left stick (100 to 200) and
  // the right one (300 to 400). Only this one reaches the right stick, which then takes the finger
  // while the left gives it up.
  Fingers().MoveTouch(0, Vector2(350, 150));
  Step();
  EXPECT_EQ(right->activeFingerId, 0);
  EXPECT_EQ(left->activeFingerId, -1);
  EXPECT_EQ(left->stickValue, Vector2(0, 0));
}

TEST_F(JoystickTest, TheSharedListIsRebuiltAfterADisabledStickAndASceneLoad) {
  // Counts entries instead of looking for one, so a stick listed twice would fail too. It compares
  // addresses alone, so `left` is not dereferenced after the scene load.
  auto listed = [](const TouchJoystick* j) {
    return std::count_if(TouchJoystick::allJoysticks.begin(), TouchJoystick::allJoysticks.end(),
                         [j](const auto& r) { return r.get() == j; });
  };
  TouchJoystick* left = Joystick("Left", Rect(100, 100, 100, 100));
  TouchJoystick* right = Joystick("Right", Rect(300, 100, 100, 100));
  Step();
  EXPECT_EQ(TouchJoystick::allJoysticks.size(), 2u);
  right->DisableStick();
  Step();
  EXPECT_EQ(TouchJoystick::allJoysticks.size(), 1u);
  EXPECT_EQ(listed(left), 1);

  lantern_test::ScopedAssetsFolder assets(lantern_test::TestsDir() / "touch_hud/data/joysticks");
  engine::SceneManager::LoadScene(0);
  Step(2);
  ASSERT_EQ(TouchJoystick::allJoysticks.size(), 2u);
  EXPECT_EQ(listed(left), 0);
  // The loaded stick takes this finger only if the rebuilt list serves the new scene's sticks.
  Fingers().BeginTouch(0, Vector2(150, 150));
  Step();
  auto* loaded = GameObject::Find("LeftStick")->GetComponent<TouchJoystick>();
  EXPECT_EQ(loaded->activeFingerId, 0);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace touch_joystick_test
