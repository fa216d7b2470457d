/*
 * Checks the options menu's sensitivity levels and the device resolution table, and two on-screen
 * displays of frame rate and frame time. The components act on their first frame, so tests set
 * stored keys, device or starting values first, then step, then read the result. The display tests
 * rely on the engine test's default frame of 1/60 s and its 1280 by 720 screen, from which their
 * expected numbers follow.
 */
#include "engine/core/Application.h"
#include "engine/core/Device.h"
#include "engine/gui/GUIRecord.h"
#include "engine/gui/GUIText.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "progress/menus/DeviceResolutionSetter.h"
#include "progress/menus/FrameRateCounter.h"
#include "progress/menus/FrameTimeDisplay.h"
#include "progress/menus/SensitivityOption.h"
#include "support/EngineTest.h"
#include "touch_hud/TouchLookPad.h"

namespace options_test {

using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::PlayerPrefs;
using progress::SensitivityOption;
using touch_hud::TouchLookPad;

using OptionsTest = lantern_test::EngineTest;

// Keeps the pad next to the option that drives it, since tests act on one and read the other.
struct Pads {
  TouchLookPad* pad;
  SensitivityOption* option;
};

// Passing false leaves out the first frame, so a test can change the pad before the option's start
// runs.
Pads StartOption(bool step = true) {
  auto* pad = GameObject::Create("look pad")->AddComponent<TouchLookPad>();
  auto* option = GameObject::Create("sensitivity")->AddComponent<SensitivityOption>();
  option->lookPadObject = pad->gameObject();
  if (step) Application::Step();
  return {pad, option};
}

TEST_F(OptionsTest, SensitivityLevelsWriteTheLookPadPairAndAreSaved) {
  struct Case {
    void (SensitivityOption::*set)();
    int level;
    float horizontal;
    float vertical;
  };
  Pads p = StartOption();
  EXPECT_FLOAT_EQ(p.pad->sensitivity.x, 0.3f);
  EXPECT_FLOAT_EQ(p.pad->sensitivity.y, 0.2f);
  // Low comes last because the pad already holds the low pair at the beginning; after High and
  // Medium, setting it is a visible change.
  for (Case c : {Case{&SensitivityOption::SetHigh, 2, 0.7f, 0.6f}, Case{&SensitivityOption::SetMedium, 1, 0.45f, 0.3f},
                 Case{&SensitivityOption::SetLow, 0, 0.3f, 0.2f}}) {
    (p.option->*c.set)();
    EXPECT_FLOAT_EQ(p.pad->sensitivity.x, c.horizontal) << c.level;
    EXPECT_FLOAT_EQ(p.pad->sensitivity.y, c.vertical) << c.level;
    EXPECT_EQ(PlayerPrefs::GetInt(SensitivityOption::kSensitivityKey), c.level);
  }
}

TEST_F(OptionsTest, SensitivityStartAppliesTheStoredLevelAndIgnoresAnUnknownOne) {
  PlayerPrefs::SetInt(SensitivityOption::kSensitivityKey, 1);
  Pads medium = StartOption();
  EXPECT_FLOAT_EQ(medium.pad->sensitivity.x, 0.45f);
  EXPECT_FLOAT_EQ(medium.pad->sensitivity.y, 0.3f);

  // Level 5 has no pair. The pad is given 0.9 and 0.8, values that belong to no level, before the
  // option starts, so any write by the option would show.
  PlayerPrefs::SetInt(SensitivityOption::kSensitivityKey, 5);
  Pads odd = StartOption(false);
  odd.pad->sensitivity = {0.9f, 0.8f};
  Application::Step();
  EXPECT_FLOAT_EQ(odd.pad->sensitivity.x, 0.9f);
  EXPECT_FLOAT_EQ(odd.pad->sensitivity.y, 0.8f);
}

TEST_F(OptionsTest, SensitivityWithoutALookPadStillStoresTheLevel) {
  auto* option = GameObject::Create("sensitivity")->AddComponent<SensitivityOption>();
  Application::Step();
  option->SetHigh();
  EXPECT_EQ(PlayerPrefs::GetInt(SensitivityOption::kSensitivityKey), 2);
  // A pad that is not assigned is an accepted setup: neither an error nor any other line is
  // logged.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(OptionsTest, ResolutionFollowsTheDeviceTable) {
  struct Case {
    int generation;
    int width;
    int height;
  };
  for (Case c : {Case{13, 960, 540}, Case{17, 960, 540}, Case{18, 1136, 640}, Case{29, 1136, 640},
                 Case{21, 1334, 750}, Case{26, 1334, 750}, Case{10, 768, 576}, Case{12, 1024, 768},
                 Case{23, 1024, 768}, Case{19, 1280, 960}, Case{24, 1400, 1050}, Case{30, 1400, 1050},
                 Case{11, 800, 600}, Case{0, 800, 600}}) {
    // Each row starts from 800 by 600, so the expected 800 by 600 for generations 11 and 0 means
    // the resolution was left as it was.
    engine::Screen::SetResolution(800, 600, false);
    engine::Device::SetGeneration(c.generation);
    GameObject::Create("resolution")->AddComponent<progress::DeviceResolutionSetter>();
    Application::Step();
    EXPECT_EQ(engine::Screen::width(), c.width) << c.generation;
    EXPECT_EQ(engine::Screen::height(), c.height) << c.generation;
  }
}

class FrameRateCounterTest : public lantern_test::EngineTest {
 protected:
  // The text component is added before the counter starts, because a counter that finds none
  // disables itself. The step included here means that tests receive a counter which has already
  // measured one frame.
  progress::FrameRateCounter* Counter() {
    text_ = GameObject::Create("fps")->AddComponent<engine::GUIText>();
    auto* counter = text_->gameObject()->AddComponent<progress::FrameRateCounter>();
    Application::Step();
    return counter;
  }
  engine::GUIText* text_ = nullptr;
};

TEST_F(FrameRateCounterTest, ColourFollowsTheThresholds) {
  struct Case {
    float fps;
    Color colour;
  };
  const Color red(1, 0, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1), green(0, 1, 0, 1);
  auto* counter = Counter();
  // The pairs 30 and 29.9, and 10 and 9.9, pin the limits: a rate equal to a limit already gets
  // the better colour.
  for (Case c : {Case{30, green}, Case{29.9f, yellow}, Case{10, yellow}, Case{9.9f, red}, Case{60, green}}) {
    // One frame that closes the interval, with the average already gathered.
    counter->timeLeft = 0;
    counter->frames = 1;
    // The closing frame adds its own rate and makes the count 2, so this sum is chosen to average
    // to c.fps. For 30 at 1/60 s it is 60 - 60 = 0; the frame adds 60, and 60 / 2 gives 30.
    counter->accumulated = 2 * c.fps - 1 / engine::Time::deltaTime();
    Application::Step();
    EXPECT_EQ(text_->material()->color(), c.colour) << c.fps;
    EXPECT_EQ(counter->frames, 0);
    EXPECT_FLOAT_EQ(counter->timeLeft, counter->updateInterval);
  }
}

TEST_F(FrameRateCounterTest, AveragesHalfSecondIntervalsAndDrawsItsBox) {
  auto* counter = Counter();
  EXPECT_FLOAT_EQ(counter->timeLeft, 0.5f - 1.0f / 60);
  // Together with the frame in Counter() this makes 36 frames or 0.6 s, enough to close the
  // half-second interval once.
  Application::StepFrames(35);
  EXPECT_EQ(text_->text(), "60.00 FPS");
  EXPECT_EQ(text_->material()->color(), Color(0, 1, 0, 1));
  const auto boxes = engine::GUIRecord::LastPass().OfKind(engine::GUICallKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->rect, engine::Rect(1280 / 2 - 200, 720 - 50, 400, 30));
}

TEST_F(FrameRateCounterTest, FramesOfZeroFrameTimeAreSkipped) {
  auto* counter = Counter();
  counter->updateInterval = 0.05f;
  // A new interval takes effect only when the countdown restarts, so the running countdown is
  // shortened as well. At 0.05 s an interval lasts about three frames.
  counter->timeLeft = 0.05f;
  Application::StepFrames(10);
  const std::string shown = text_->text();
  ASSERT_FALSE(shown.empty());
  const int frames = counter->frames;
  const float left = counter->timeLeft;
  // Time scale 0 gives frames of zero length, whose rate would be a division by zero. They must
  // change neither count, countdown nor text.
  engine::Time::SetTimeScale(0);
  Application::StepFrames(40);
  EXPECT_EQ(counter->frames, frames);
  EXPECT_FLOAT_EQ(counter->timeLeft, left);
  EXPECT_EQ(text_->text(), shown) << "a paused game keeps the last rate";
  EXPECT_EQ(text_->material()->color(), Color(0, 1, 0, 1));
}

TEST_F(FrameRateCounterTest, WithoutAGUITextTheCounterSwitchesOff) {
  auto* counter = GameObject::Create("fps")->AddComponent<progress::FrameRateCounter>();
  Application::Step();
  EXPECT_FALSE(counter->enabled());
}

TEST_F(OptionsTest, FrameTimeDisplaySmoothsAndLabelsTheTopOfTheScreen) {
  auto* display = GameObject::Create("frame time")->AddComponent<progress::FrameTimeDisplay>();
  Application::Step();
  // The average starts at zero and moves a tenth of the way to the current frame time: 0.1 times
  // 1/60 after one frame. After 200 more the remaining gap is far below the tolerance.
  EXPECT_FLOAT_EQ(display->smoothedDeltaTime, 0.1f / 60);
  Application::StepFrames(200);
  EXPECT_NEAR(display->smoothedDeltaTime, 1.0f / 60, 1e-6f);
  const auto labels = engine::GUIRecord::LastPass().OfKind(engine::GUICallKind::Label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->content.text, "16.7 ms (60 fps)");
  // Integer division: 720 / 50 gives a height of 14, and the font size below is 36.
  EXPECT_EQ(labels[0]->rect, engine::Rect(0, 0, 1280, 720 / 50));
  EXPECT_EQ(labels[0]->style.fontSize(), 720 / 20);
  EXPECT_EQ(labels[0]->style.alignment(), engine::TextAnchor::UpperLeft);
}

}  // namespace options_test
