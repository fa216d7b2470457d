// The three demonstration scenes, loaded from the test assets folder by build index and stepped
// through all their screens by clicks on the header's arrows, the lists and the buttons.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUIRecord.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"
#include "touch_hud/DemoMotionController.h"
#include "touch_hud/DemoPlayController.h"
#include "touch_hud/DemoSceneController.h"

#include <gtest/gtest.h>

#include <optional>

namespace demo_scenes_test {

using engine::Application;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::Rect;
using engine::Vector2;

class DemoScenesTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.emplace(lantern_test::TestsDir() / "touch_hud/data/demos");
    engine::Screen::SetResolution(1280, 720, true);
  }
  static void Step(int frames = 1) { Application::StepFrames(frames); }
  static void Load(int index) {
    engine::SceneManager::LoadScene(index);
    Step(3);
  }
  // The header's next arrow, in screen GUI pixels; a cross-fade out and in takes about 70 frames.
  static void ClickNext() {
    GUIRecord::Click(Rect(static_cast<float>(engine::Screen::width() / 2 - 400 + 700), 45, 80, 80));
    Step(75);
  }
  static void ClickButton(const char* text) {
    const engine::GUICall* button = GUIRecord::LastPass().Find(GUICallKind::Button, text);
    ASSERT_NE(button, nullptr) << text;
    GUIRecord::Click(button->rect);
  }
  void ExpectNoErrors() {
    for (const auto& line : log.lines())
      if (line.type == engine::LogType::Error || line.type == engine::LogType::Exception) ADD_FAILURE() << line.text;
  }

  std::optional<lantern_test::ScopedAssetsFolder> assets;
};

TEST_F(DemoScenesTest, TheTourStepsThroughItsSevenScreensAndLoadsBuildIndexTwo) {
  Load(0);
  auto* tour = GameObject::Find("Tour")->GetComponent<touch_hud::DemoSceneController>();
  ASSERT_NE(tour->presenter, nullptr);
  for (int screen = 1; screen <= 7; ++screen) {
    EXPECT_EQ(tour->presenter->currentScreen, screen);
    if (screen == 2) {
      for (const char* example : touch_hud::DemoSceneController::kExampleTexts) {
        ClickButton(example);
        Step(20);
      }
    }
    if (screen == 3) {
      for (const char* button : touch_hud::DemoSceneController::kShakeButtons) {
        ClickButton(button);
        Step(10);
      }
    }
    if (screen == 4 || screen == 5) {
      const auto& texts = screen == 4 ? touch_hud::DemoSceneController::kMouseButtons
                                      : touch_hud::DemoSceneController::kWeaponButtons;
      for (const char* button : texts) {
        ClickButton(button);
        Step(5);
      }
    }
    if (screen == 6) {
      ClickButton(touch_hud::DemoPresenter::kOnText);
      Step(5);
    }
    if (screen < 7) ClickNext();
  }
  ClickNext();
  Step(60);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
  ExpectNoErrors();
}

TEST_F(DemoScenesTest, TheMotionDemoRunsItsExamplesAndLoadsBuildIndexZero) {
  Load(1);
  auto* motion = GameObject::Find("Motion")->GetComponent<touch_hud::DemoMotionController>();
  ASSERT_NE(motion->presenter, nullptr);
  for (const char* example : touch_hud::DemoMotionController::kExampleTexts) {
    ClickButton(example);
    Step(120);
  }
  ClickNext();
  EXPECT_EQ(motion->presenter->currentScreen, 2);
  ClickNext();
  Step(60);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 0);
  ExpectNoErrors();
}

TEST_F(DemoScenesTest, ThePlayDemoReleasesThePlayerAndLoadsBuildIndexOne) {
  Load(2);
  auto* play = GameObject::Find("Play")->GetComponent<touch_hud::DemoPlayController>();
  ASSERT_NE(play->presenter, nullptr);
  Step(5);
  ASSERT_TRUE(play->introHiddenObject);
  GameObject* sign = play->introHiddenObject->gameObject();
  EXPECT_FALSE(sign->activeSelf()) << "hidden during the intro";
  ClickNext();
  EXPECT_EQ(play->presenter->currentScreen, 2);
  EXPECT_TRUE(sign->activeSelf());
  ClickNext();
  Step(60);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
  ExpectNoErrors();
}

}  // namespace demo_scenes_test
