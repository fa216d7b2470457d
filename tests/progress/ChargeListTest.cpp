/*
 * Checks a list of charges that drains while a device is on: its display, its saved form and the
 * objects that add, save or reset it. Time advances in quarter-second frames, and each full record
 * lasts 200 seconds, so the expected counts and totals follow by arithmetic. Starting the manager
 * loads the stored list, so tests that need saved values write them before building it. The last
 * test saves in a child process and loads in the parent, which proves that the file alone carries
 * the state.
 */
#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "progress/flashlight/ChargeListManager.h"
#include "progress/flashlight/ChargePickup.h"
#include "progress/flashlight/ChargeStateSaver.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/saved/SavedKeys.h"
#include "support/EngineTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace charge_list_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using progress::ChargeListDisplay;
using progress::ChargeListManager;
using progress::ChargeRecord;
using progress::SavedKeys;

class ChargeListTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A quarter is exact in binary, so long runs of frames add up without drift.
    Application::SetFrameDelta(0.25f);
  }
  ChargeListManager* MakeManager() {
    auto* go = GameObject::Create("Charges");
    // Kept inactive while the device, glow objects and display are wired up, so the manager does
    // not wake with them unset.
    go->SetActive(false);
    auto* m = go->AddComponent<ChargeListManager>();
    m->device = GameObject::Create("Device");
    m->device->AddComponent<engine::Light>();
    m->device->AddComponent<engine::MeshRenderer>();
    m->device->AddComponent<engine::Animation>();
    m->activeObject1 = GameObject::Create("Glow");
    m->inactiveObject = GameObject::Create("Dark");
    ChargeListDisplay& d = m->display;
    d.fillSprite = GameObject::Create("Fill")->AddComponent<engine::UISprite>();
    d.countLabel = GameObject::Create("Count")->AddComponent<engine::UILabel>();
    d.timeLabel = GameObject::Create("Time")->AddComponent<engine::UILabel>();
    d.stateLabel = GameObject::Create("State")->AddComponent<engine::UILabel>();
    d.toggleButton = GameObject::Create("Toggle")->AddComponent<engine::UIButton>();
    go->SetActive(true);
    Application::Step();
    return m;
  }
};

// The records empty one after another, at about 200, 400 and 600 seconds of active time. The last
// one also switches the manager off, which restores the off text and swaps the objects and the
// light back.
TEST_F(ChargeListTest, ThreeRecordsRunAboutSixHundredSecondsReportingTheCountsOnTheWay) {
  auto* m = MakeManager();
  for (int i = 0; i < 3; ++i) m->Add(ChargeRecord{});
  std::vector<std::pair<int, float>> counts;
  // The handler stores the running total beside each count, which dates the change without a
  // separate clock.
  m->onCountChanged += engine::Delegate<void(int)>::Lambda(
      [&](int n) { counts.emplace_back(n, m->totalActiveTime); }, "<counts>");
  m->display.toggleButton->Press();
  EXPECT_TRUE(m->active);
  EXPECT_TRUE(m->display.shown);
  EXPECT_EQ(m->display.stateLabel->text(), "");
  EXPECT_TRUE(m->activeObject1->activeSelf());
  EXPECT_FALSE(m->inactiveObject->activeSelf());
  EXPECT_TRUE(m->device->GetComponent<engine::Light>()->enabled());
  EXPECT_FALSE(m->device->GetComponent<engine::MeshRenderer>()->enabled());

  Application::StepSeconds(100.0f);
  // 100 of the first record's 200 seconds are gone, so half the fill remains.
  EXPECT_NEAR(m->display.fillSprite->fillAmount(), 0.5f, 0.01f);
  // 2500 frames are 625 s, enough for the 500 left, and the limit stops the test from hanging if
  // the drain stalls.
  for (int i = 0; i < 2500 && m->active; ++i) Application::Step();
  EXPECT_FALSE(m->active);
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[0].first, 2);
  EXPECT_NEAR(counts[0].second, 200.0f, 0.5f);
  EXPECT_EQ(counts[1].first, 1);
  EXPECT_NEAR(counts[1].second, 400.0f, 0.5f);
  EXPECT_EQ(counts[2].first, 0);
  EXPECT_NEAR(m->totalActiveTime, 600.0f, 0.5f);
  EXPECT_EQ(m->display.countLabel->text(), std::string(ChargeListDisplay::kCountPrefix) + "0");
  EXPECT_EQ(m->display.stateLabel->text(), ChargeListDisplay::kOffText);
  EXPECT_FALSE(m->display.shown);
  EXPECT_FALSE(m->activeObject1->activeSelf());
  EXPECT_TRUE(m->inactiveObject->activeSelf());
  EXPECT_FALSE(m->device->GetComponent<engine::Light>()->enabled());
}

TEST_F(ChargeListTest, TheButtonSwitchesOffAndTheLowQualityChoicesStopTheAnimationWhileRunning) {
  // Written before the manager is built, so the choice is in place when the device is switched on.
  PlayerPrefs::SetInt(progress::LevelFlowKeys::kQualityKey, 2);
  auto* m = MakeManager();
  m->Add(ChargeRecord{});
  auto* animation = m->device->GetComponent<engine::Animation>();
  m->display.toggleButton->Press();
  EXPECT_FALSE(animation->enabled());
  Application::StepSeconds(10.0f);
  m->display.toggleButton->Press();
  EXPECT_FALSE(m->active);
  // The animation is stopped only while the device runs, so switching off must bring it back.
  EXPECT_TRUE(animation->enabled());
  const float total = m->totalActiveTime;
  Application::StepSeconds(10.0f);
  EXPECT_EQ(m->totalActiveTime, total) << "no drain while off";
  EXPECT_EQ(m->Count(), 1);
}

// Fractions are cut, not rounded: 59.9 shows as 59. 86525 s is a day plus 125 s, so the hours wrap
// to 0 and 0:02:05 remains.
TEST_F(ChargeListTest, TimeLabelShowsHoursMinutesSecondsAndWrapsTheHours) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Only the time label is set, so SetTime must work without the other widgets.
  ChargeListDisplay d;
  d.timeLabel = GameObject::Create("Time")->AddComponent<engine::UILabel>();
  for (Case c : {Case{3605.0f, "1:00:05"}, Case{59.9f, "0:00:59"}, Case{0.0f, "0:00:00"},
                 Case{86400.0f + 125.0f, "0:02:05"}}) {
    d.SetTime(c.seconds);
    EXPECT_EQ(d.timeLabel->text(), c.text) << c.seconds;
  }
}

// The stored value belongs to the first record only. Loading keeps an empty one, so the count is
// still 2, and the first drain step drops it.
TEST_F(ChargeListTest, LoadDropsAnEmptyFirstRecordAndClampsADamagedCount) {
  PlayerPrefs::SetInt(SavedKeys::kChargeCountKey, 2);
  PlayerPrefs::SetFloat(SavedKeys::kChargeHeadValueKey, 0.0f);
  auto* m = MakeManager();
  ASSERT_EQ(m->Count(), 2);
  m->Activate();  // the drain's first step runs at once
  EXPECT_EQ(m->Count(), 1);
  // The same step takes its quarter second from the next record: 200 - 0.25 = 199.75.
  EXPECT_FLOAT_EQ(m->records.front().value, 200.0f - 0.25f);

  // An oversized count is cut to the limit with one warning, so a damaged store cannot ask for two
  // billion records. A negative count gives an empty list.
  PlayerPrefs::SetInt(SavedKeys::kChargeCountKey, 2000000000);
  ChargeListManager big;
  big.Load();
  EXPECT_EQ(big.Count(), ChargeListManager::kMaxLoadedRecords);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  PlayerPrefs::SetInt(SavedKeys::kChargeCountKey, -5);
  ChargeListManager none;
  none.Load();
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(ChargeListTest, SavingAfterARecordEmptiedStoresAFullHead) {
  auto* m = MakeManager();
  m->Add(ChargeRecord{});
  m->Add(ChargeRecord{});
  m->Activate();
  while (m->Count() == 2) Application::Step();
  m->Deactivate();
  m->Save();
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kChargeCountKey), 1);
  // The tolerance leaves room for the one 0.25 s step that may already have come out of the new
  // head.
  EXPECT_NEAR(PlayerPrefs::GetFloat(SavedKeys::kChargeHeadValueKey), 200.0f, 0.3f);
}

// Both pickup variants add one record and remove themselves from the scene. The saver and the
// resetter each do their work within the first frame after being added.
TEST_F(ChargeListTest, PickupsAddAFullRecordAndTheSaverAndResetterWriteAndDeleteTheKeys) {
  auto* m = MakeManager();
  for (int variant : {0, 1}) GameObject::Create("Charge")->AddComponent<progress::ChargePickup>()->variant = variant;
  Application::Step();
  EXPECT_EQ(m->Count(), 2);
  EXPECT_EQ(GameObject::Find("Charge"), nullptr);
  EXPECT_EQ(m->display.countLabel->text(), std::string(ChargeListDisplay::kCountPrefix) + "2");

  GameObject::Create("Saver")->AddComponent<progress::ChargeStateSaver>();
  Application::Step();
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kChargeCountKey), 2);
  EXPECT_TRUE(PlayerPrefs::HasKey(SavedKeys::kChargeHeadValueKey));
  EXPECT_TRUE(PlayerPrefs::HasKey(SavedKeys::kChargeTotalTimeKey));
  GameObject::Create("Resetter")->AddComponent<progress::ChargeListResetter>();
  Application::Step();
  for (const char* key : {SavedKeys::kChargeCountKey, SavedKeys::kChargeHeadValueKey, SavedKeys::kChargeTotalTimeKey})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// Saved by one process, restored by the next, as between two runs of the game.
TEST_F(ChargeListTest, TheListSurvivesANewProcessThroughTheStore) {
  // The process id in the name keeps test runs going on at the same time out of each other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lantern_charges_" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PlayerPrefs::SetPath(file);
    ChargeListManager m;
    for (int i = 0; i < 3; ++i) m.records.push_back(ChargeRecord{});
    m.records.front().value = 50.5f;
    m.totalActiveTime = 349.5f;
    // Save has to reach the file by itself: _exit runs no destructors or exit handlers that could
    // write it later. It also keeps the child from carrying on with the parent's tests.
    m.Save();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Opened only after the child has ended, so the parent reads the finished file.
  PlayerPrefs::SetPath(file);
  auto* m = MakeManager();
  ASSERT_EQ(m->Count(), 3);
  EXPECT_FLOAT_EQ(m->records.front().value, 50.5f);
  // Only the first record's value is stored, so the others come back full.
  EXPECT_FLOAT_EQ(m->records.back().value, 200.0f);
  EXPECT_FLOAT_EQ(m->totalActiveTime, 349.5f);
  // The store is pointed away from the file before it is deleted, so later tests do not use it.
  PlayerPrefs::SetPath({});
  std::filesystem::remove(file);
}

}  // namespace charge_list_test
