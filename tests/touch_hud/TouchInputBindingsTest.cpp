#include "touch_hud/TouchInputBindings.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "player/InputBindings.h"
#include "touch_hud/TouchRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace touch_input_bindings_test {

using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::LogType;
using engine::Vector2;
using player::InputBindings;
using testing::ElementsAre;
using touch_hud::AxisValueCallback;
using touch_hud::TouchEvent;
using touch_hud::TouchInputBindings;
using touch_rig::TouchJournal;

class TouchInputBindingsTest : public touch_rig::TouchTest {
 protected:
  // A journal on an object of its own, registered as a control.
  static TouchJournal* Listener(const char* name) {
    auto* journal = GameObject::Create(name)->AddComponent<TouchJournal>();
    TouchInputBindings::RegisterControl(journal);
    return journal;
  }
};

TEST_F(TouchInputBindingsTest, KeysAnswerUntilAFingerIsDownThenOnlyTheControls) {
  EXPECT_EQ(InputBindings::Instance(), bindings);
  Input::source().PressKey(KeyCode::Space);
  Input::source().PressKey(KeyCode::W);
  Step();
  EXPECT_TRUE(InputBindings::GetButton(InputBindings::kJump));
  EXPECT_TRUE(InputBindings::GetButtonInUse(InputBindings::kJump));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 1.0f);
  EXPECT_FALSE(InputBindings::GetButtonInUse("Fly"));
  EXPECT_THAT(log.Texts(LogType::Error), ElementsAre("InputBindings: no button named 'Fly' is bound"));

  // One finger anywhere: the keys no longer count, not even for buttons that no control serves.
  log.Clear();
  Begin(0, Vector2(10, 10));
  Step();
  EXPECT_FALSE(InputBindings::GetButton(InputBindings::kJump));
  EXPECT_FALSE(InputBindings::GetButtonInUse(InputBindings::kJump));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 0.0f);
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kMouseX), 0.0f);
  EXPECT_FALSE(InputBindings::GetButtonDown("Fly"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TouchInputBindingsTest, EveryTouchReachesEveryHandlerInRegistrationOrderByPhase) {
  Listener("A");
  Listener("B");
  Begin(0, Vector2(10, 10));
  Step();
  Move(0, Vector2(20, 10));
  Begin(1, Vector2(50, 50));
  Step();
  Step();  // both stand still
  End(0, Vector2(20, 10));
  engine::Input::source().CancelTouch(1);
  Step();
  EXPECT_THAT(journal(), ElementsAre("A Began 0", "B Began 0",                                      //
                                     "A Moved 0", "B Moved 0", "A Began 1", "B Began 1",            //
                                     "A Stationary 0", "B Stationary 0", "A Stationary 1", "B Stationary 1",
                                     "A Ended 0", "B Ended 0", "A EndedOrCanceled 0", "B EndedOrCanceled 0",
                                     "A Canceled 1", "B Canceled 1", "A EndedOrCanceled 1", "B EndedOrCanceled 1"));
}

TEST_F(TouchInputBindingsTest, UnregisteringAControlLeavesTheHandlersAsTheyWere) {
  TouchJournal* a = Listener("A");
  for (const auto& e : touch_hud::kTouchEvents) EXPECT_EQ(TouchInputBindings::TouchHandlers(e.event).Count(), 1u);
  TouchInputBindings::UnregisterControl(a);
  for (const auto& e : touch_hud::kTouchEvents) EXPECT_TRUE(TouchInputBindings::TouchHandlers(e.event).IsEmpty());
  // Registering again binds the same callbacks, which the next removal finds.
  TouchInputBindings::RegisterControl(a);
  TouchInputBindings::UnregisterControl(a);
  EXPECT_TRUE(TouchInputBindings::TouchHandlers(TouchEvent::Began).IsEmpty());
  Begin(0, Vector2(10, 10));
  Step();
  EXPECT_TRUE(journal().empty());
}

TEST_F(TouchInputBindingsTest, InTheEditorTheMouseIsFingerZero) {
  Listener("A");
  Input::source().SetMousePosition(Vector2(300, 200));
  Input::source().PressMouseButton(0);
  Step();
  EXPECT_TRUE(journal().empty()) << "off the editor the mouse is no finger";
  Input::source().ReleaseMouseButton(0);
  Step();

  Application::SetIsEditor(true);
  Input::source().PressMouseButton(0);
  Step();
  EXPECT_THAT(journal(), ElementsAre("A Began 0", "A Moved 0", "A Stationary 0"));
  journal().clear();
  Input::source().MoveMouse(Vector2(5, 0));
  Step();
  EXPECT_THAT(journal(), ElementsAre("A Moved 0"));
  journal().clear();
  Input::source().ReleaseMouseButton(0);
  Step();
  EXPECT_THAT(journal(), ElementsAre("A Ended 0", "A EndedOrCanceled 0"));
}

TEST_F(TouchInputBindingsTest, AllAxisProvidersAreAskedAndTheLastOneCounts) {
  std::vector<std::string> asked;
  auto provider = [&asked](const char* who, float value) {
    return AxisValueCallback::Lambda([&asked, who, value](std::string_view axis) {
      asked.push_back(std::string(who) + " " + std::string(axis));
      return value;
    });
  };
  TouchInputBindings::moveAxisProvider() += provider("first", 0.5f);
  TouchInputBindings::moveAxisProvider() += provider("second", -1.0f);
  TouchInputBindings::lookAxisProvider() += provider("pad", 3.0f);
  Begin(0, Vector2(10, 10));
  Step();
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), -1.0f);
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kMouseY), 3.0f);
  EXPECT_EQ(InputBindings::GetAxisRaw("Anything"), 3.0f) << "every other axis is a look axis";
  EXPECT_THAT(asked, ElementsAre("first Vertical", "second Vertical", "pad Mouse Y", "pad Anything"));
}

class TouchBindingsPrefabTest : public TouchInputBindingsTest {
 protected:
  static TouchInputBindings* BindingsFrom(const char* folder) {
    lantern_test::ScopedAssetsFolder::Use(touch_rig::DataDir() / folder);
    return GameObject::Create("More bindings")->AddComponent<TouchInputBindings>();
  }
};

TEST_F(TouchBindingsPrefabTest, ThePrefabsTablesAreCopiedAndServedByTouch) {
  TouchInputBindings* more = BindingsFrom("configured");
  EXPECT_EQ(InputBindings::Instance(), more);
  EXPECT_THAT(more->buttonNames, ElementsAre("Fire", "Use"));
  EXPECT_EQ(more->buttonKeys[0], KeyCode::K);
  EXPECT_EQ(more->axisNames.size(), 2u) << "the key axes the prefab leaves out are the defaults";
  EXPECT_EQ(engine::Application::targetFrameRate(), TouchInputBindings::kTargetFrameRate);
  auto& down = TouchInputBindings::ButtonProviders(TouchInputBindings::ButtonQuery::Down);
  EXPECT_EQ(down.count("Fire"), 1u);
  EXPECT_EQ(down.count(InputBindings::kJump), 1u) << "the tables are class-wide: the first bindings' names stay";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TouchBindingsPrefabTest, APrefabWithoutBindingsGivesTheDefaultsWithAWarning) {
  TouchInputBindings* more = BindingsFrom("bare");
  EXPECT_EQ(more->buttonNames.size(), 14u);
  EXPECT_THAT(log.Texts(LogType::Warning),
              ElementsAre("TouchInputBindings: the prefab 'InputBindings' holds no input bindings; the default "
                          "bindings are used"));
}

}  // namespace touch_input_bindings_test
