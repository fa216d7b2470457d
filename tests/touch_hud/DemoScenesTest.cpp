// The three demonstration scenes, loaded from the test assets folder by build index and stepped
// through all their screens by clicks on the header's arrows, the lists and the buttons.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUIRecord.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "framework/FrameworkUtility.h"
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

// Plays whole scenes through their own interface: a test loads one by build index, finds its
// controller by object name, and clicks what the last GUI pass drew or feeds keys and scripts. The
// controller's presenter, timers and positions then show what happened. A click needs a stepped
// frame before it, so that there is a drawn pass to hit.
class DemoScenesTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.emplace(lantern_test::TestsDir() / "touch_hud/data/demos");
    // Fixes the place of the header's arrows, and is wide enough for the fold-out panel to start
    // open.
    engine::Screen::SetResolution(1280, 720, true);
  }
  static void Step(int frames = 1) { Application::StepFrames(frames); }
  static void Load(int index) {
    engine::SceneManager::LoadScene(index);
    // The load needs stepping before the scene's objects can be found; after three frames the
    // controllers have made their presenters.
    Step(3);
  }
  // The header's next arrow, in screen GUI pixels; a cross-fade out and in takes about 70 frames.
  static void ClickNext() {
    GUIRecord::Click(Rect(static_cast<float>(engine::Screen::width() / 2 - 400 + 700), 45, 80, 80));
    Step(75);
  }
  static void ClickButton(const char* text) {
    const engine::GUICall* button = GUIRecord::LastPass().Find(GUICallKind::Button, text);
    // A failed assertion leaves this helper but not the test, so the text is printed to tell which
    // click went missing.
    ASSERT_NE(button, nullptr) << text;
    GUIRecord::Click(button->rect);
  }
  // The script's frames count from the start of the test.
  static void PlayScript(int scene, const char* script, int frames) {
    // The load has already used some frames, so `frames` is the frame number to stop at and not a
    // length of time from here.
    Load(scene);
    engine::Input::PlayScript(engine::InputScript::Load(lantern_test::TestsDir() / "touch_hud/data/demos" / script));
    while (engine::Time::frameCount() < frames) Step();
  }
  void ExpectNoErrors() {
    // Warnings are let through. Each error is reported with its own text, so one run shows them
    // all.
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
        // Twenty frames let an example's delayed weapon switch happen before the next button is
        // clicked.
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
    // Six clicks lead from screen 1 to 7; the seventh, after the loop, leaves the scene instead of
    // moving to an eighth screen.
    if (screen < 7) ClickNext();
  }
  ClickNext();
  // ClickNext has stepped 75 frames already; these 60 more leave time for the scene change itself.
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
    // Two seconds for each example to get under way before the next one replaces it.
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
  // The pointer is taken while the sign is still hidden, so the same object can be checked again
  // once the intro is left.
  GameObject* sign = play->introHiddenObject->gameObject();
  EXPECT_FALSE(sign->activeSelf()) << "hidden during the intro";
  ClickNext();
  EXPECT_EQ(play->presenter->currentScreen, 2);
  EXPECT_TRUE(sign->activeSelf());
  ClickNext();
  Step(60);
  // The three scenes form a ring through their last next arrow: 0 leads to 2, 2 to 1, and 1 back
  // to 0.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
  ExpectNoErrors();
}

TEST_F(DemoScenesTest, AnInputScriptPlaysTheTourThroughItsKeysAndArrowsToBuildIndexTwo) {
  // The test clicks nothing itself: the keys and clicks come from the script, which has to reach
  // the last screen and leave it before frame 1100.
  PlayScript(0, "tour.input", 1100);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
  ExpectNoErrors();
}

TEST_F(DemoScenesTest, AnInputScriptPlaysThePlayDemoToBuildIndexOne) {
  PlayScript(2, "play.input", 260);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
  ExpectNoErrors();
}

TEST_F(DemoScenesTest, OnTheExamplesScreenEAndQWrapAndARepeatedChoiceDoesNothing) {
  Load(0);
  auto* tour = GameObject::Find("Tour")->GetComponent<touch_hud::DemoSceneController>();
  touch_hud::DemoPlayerPresenter& p = *tour->presenter;
  ClickNext();
  ASSERT_EQ(p.currentScreen, 2);
  // Q and E are also the weapon keys: the demo answers no to those attempts.
  EXPECT_FALSE(p.eventHub->SetNextWeapon->Try());
  EXPECT_FALSE(p.eventHub->SetPrevWeapon->Try());
  struct Key {
    int from;
    engine::KeyCode key;
    int to;
  };
  // There are ten examples: E goes from 9 to 10 and then round to 1, and Q goes from 1 round to
  // 10.
  for (const Key& k : {Key{9, engine::KeyCode::E, 10}, Key{10, engine::KeyCode::E, 1}, Key{1, engine::KeyCode::Q, 10}}) {
    p.selection = k.from;
    engine::Input::source().PressKey(k.key);
    Step();
    engine::Input::source().ReleaseKey(k.key);
    // A frame with the key released separates the presses, as two cases in a row use E.
    Step();
    EXPECT_EQ(p.selection, k.to) << k.from;
  }

  // Example 10 leaves weapon 2 current, which is example 4's: its state switches at once, with no
  // delayed switch; the list answers in one pass and the example runs in the next.
  Step(30);
  ASSERT_EQ(p.weaponSelector->CurrentWeaponIndex(), 2);
  ClickButton("Crouching");
  Step();
  EXPECT_FALSE(tour->exampleTimer.Active());
  EXPECT_EQ(p.weaponSelector->CurrentWeaponIndex(), 2);
  EXPECT_NEAR((p.motor->transform()->position() - tour->spotPosition8).magnitude(), 0, 0.1f);
  // The player is put 5 units off before the same choice is clicked again. Setting the example up
  // once more would bring it back to the spot; a distance above 4 shows that it stayed, with a
  // unit of slack.
  p.motor->SetPosition(tour->spotPosition8 + engine::Vector3(0, 0, 5));
  ClickButton("Crouching");
  Step();
  EXPECT_GT((p.motor->transform()->position() - tour->spotPosition8).magnitude(), 4) << "not set up again";
  ClickButton("Pistol");
  Step();
  // This example needs weapon 1 while 2 is in hand, so the switch is put on the timer instead of
  // being skipped.
  EXPECT_TRUE(tour->exampleTimer.Active());
  Step(20);
  EXPECT_EQ(p.weaponSelector->CurrentWeaponIndex(), 1);
  ExpectNoErrors();
}

TEST_F(DemoScenesTest, TheTourPutsAWeaponAwayOnItsFirstScreenAndCancelsTheViewRestoreOnLeavingTheShakes) {
  Load(0);
  auto* tour = GameObject::Find("Tour")->GetComponent<touch_hud::DemoSceneController>();
  touch_hud::DemoPlayerPresenter& p = *tour->presenter;
  p.weaponSelector->SwitchInstantly(2);
  ASSERT_NE(p.CurrentWeapon(), nullptr);
  // A single frame on the first screen is enough to put away a weapon drawn from outside.
  Step();
  EXPECT_EQ(p.CurrentWeapon(), nullptr);

  ClickNext();
  ClickNext();
  ASSERT_EQ(p.currentScreen, 3);
  ClickButton("Strong earthquake");
  // The shake leaves a timer running that is to restore the view later; moving to the next screen
  // has to end it.
  EXPECT_TRUE(tour->fovRestoreTimer.Active());
  EXPECT_EQ(p.playerCamera->BaseFieldOfView, 80);
  ClickNext();
  EXPECT_EQ(p.currentScreen, 4);
  EXPECT_FALSE(tour->fovRestoreTimer.Active());
  ExpectNoErrors();
}

TEST_F(DemoScenesTest, TheMotionDemoReplaysDrivesTheRouteAndKeepsSoftLandingsSilent) {
  Load(1);
  auto* motion = GameObject::Find("Motion")->GetComponent<touch_hud::DemoMotionController>();
  touch_hud::DemoPlayerPresenter& p = *motion->presenter;

  ClickButton("Sliding");
  // The demo moves the player itself during this example, so the player's own input is shut off.
  EXPECT_FALSE(p.input->AllowGameplayInput);
  Step(360);  // past its five seconds
  // Moved off its spot first, so that the replay has a distance to undo. It does so within the
  // click, as no frame is stepped before the check.
  p.motor->SetPosition(motion->spotPosition2 + engine::Vector3(0, 0, 5));
  Step();
  ClickButton(touch_hud::DemoMotionController::kReplayText);
  EXPECT_NEAR((p.motor->transform()->position() - motion->spotPosition2).magnitude(), 0, 0.2f);

  ClickButton("Route");
  for (int i = 0; i < 10; ++i) {
    // Zeroed before every frame: reading 1 afterwards each time shows that the demo writes the
    // forward input anew each frame and not once at the start.
    p.eventHub->MoveInput->Set(Vector2(0, 0));
    Step();
    EXPECT_EQ(p.eventHub->MoveInput->Get().y, 1.0f) << i;
  }
  ClickButton("Mouse look");
  Step();
  // This example hands control back to the player and offers no replay button.
  EXPECT_TRUE(p.input->AllowGameplayInput);
  EXPECT_EQ(GUIRecord::LastPass().Find(GUICallKind::Button, touch_hud::DemoMotionController::kReplayText), nullptr);

  auto* source = motion->player->GetComponent<engine::AudioSource>();
  // Called directly with forces on either side of the limit: 0.2 plays nothing and 0.25 plays one
  // sound.
  motion->OnHardLanding(0.2f);
  EXPECT_TRUE(source->oneShotHistory().empty());
  motion->OnHardLanding(0.25f);
  EXPECT_EQ(source->oneShotHistory().size(), 1u);
  ExpectNoErrors();
}

TEST_F(DemoScenesTest, ThePlayScreenLeashesThePlayerAt100UnitsAndShowsItsHintWhileTheCursorIsLocked) {
  Load(2);
  auto* play = GameObject::Find("Play")->GetComponent<touch_hud::DemoPlayController>();
  ClickNext();
  ASSERT_EQ(play->presenter->currentScreen, 2);
  // Lets the player come to rest, as the exact position check below would fail on any drift of its
  // own.
  Step(30);
  engine::Transform* body = play->player->transform();
  const engine::Vector3 at = body->position();
  // The start position is moved rather than the player, which gives a distance of exactly 100
  // without disturbing the body.
  play->startPosition = at + engine::Vector3(100, 0, 0);
  Step();
  EXPECT_EQ(body->position(), at) << "exactly 100 units away stays";
  play->startPosition = at + engine::Vector3(100.5f, 0, 0);
  Step();
  // Past the limit the player is put back at the start position itself, not at the edge of the 100
  // units.
  EXPECT_NEAR((body->position() - play->startPosition).magnitude(), 0, 0.1f);

  const char* hint = touch_hud::DemoPlayController::kHint;
  EXPECT_TRUE(framework::FrameworkUtility::CursorLockState());
  EXPECT_NE(GUIRecord::LastPass().Find(GUICallKind::Label, hint), nullptr);
  play->hideHint = true;
  Step();
  EXPECT_EQ(GUIRecord::LastPass().Find(GUICallKind::Label, hint), nullptr);
  play->hideHint = false;
  // hideHint is off again, so the unlocked cursor alone accounts for the missing hint.
  framework::FrameworkUtility::SetCursorLockState(false);
  Step();
  EXPECT_EQ(GUIRecord::LastPass().Find(GUICallKind::Label, hint), nullptr);
  // The arrows end at y 125, so a point at y 400 lies clear of both.
  GUIRecord::Click(Vector2(640, 400));
  Step();
  EXPECT_TRUE(framework::FrameworkUtility::CursorLockState()) << "a click outside the arrows locks the cursor";
  EXPECT_NE(GUIRecord::LastPass().Find(GUICallKind::Label, hint), nullptr);
  ExpectNoErrors();
}

}  // namespace demo_scenes_test
