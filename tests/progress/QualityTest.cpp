/*
 * Checks that the quality menu, the quality buttons, the indicator and the applier agree on one
 * table of four settings. A selector turns a setting into an engine level and stores the setting;
 * the indicator and the applier read that stored value when they start and show the matching
 * markers or scene details. Expected results come from the table and from a marker pattern
 * computed in the fixture, so changing a setting means changing its row. Components that read the
 * store at start are kept inactive until they are wired.
 */
#include "engine/render/Light.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "FlowFixture.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/menus/QualityApplier.h"
#include "progress/menus/QualityButton.h"
#include "progress/menus/QualityIndicator.h"
#include "progress/menus/QualityMenu.h"

#include <array>
#include <string>

namespace quality_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::QualitySettings;
using progress::LevelFlowKeys;

// Setting → engine level, and what QualityApplier shows: the rows the menus rely on.
struct Row {
  // Counts from 1, and is the number that goes into the store and into the handler names.
  int setting;
  // The engine's own scale runs the other way: setting 1 is level 5 and setting 4 is level 0.
  int level;
  bool detailFirst;
  bool detailSecond;
  bool effectOn;
};
// Settings 3 and 4 look the same to the applier and differ in engine level alone. Levels 1 and 2
// appear in no row, which lets tests use them as starting points that a selection must leave.
constexpr std::array<Row, 4> kRows = {{{1, 5, true, true, true},
                                       {2, 4, false, true, true},
                                       {3, 3, false, false, false},
                                       {4, 0, false, false, false}}};

class QualityTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    QualitySettings::SetQualityLevel(2, false);  // a level no setting chooses
  }
  // Reads 0 when nothing is stored, which is no valid setting, so 0 in a test means that nothing
  // was written.
  static int Stored() { return PlayerPrefs::GetInt(LevelFlowKeys::kQualityKey); }

  // highlight4..1 and normal4..1, all active as the scene left them.
  std::array<GameObject*, 8> Markers(progress::QualityMarkers& on) {
    std::array<GameObject*, 8> m{};
    const char* names[] = {"h4", "h3", "h2", "h1", "n4", "n3", "n2", "n1"};
    for (int i = 0; i < 8; ++i) m[i] = Obj(names[i]);
    // The order runs from setting 4 down to 1, highlights first and plain looks after them;
    // MarkersFor fills its array in the same order, and the two must stay in step.
    on.highlight4 = m[0], on.highlight3 = m[1], on.highlight2 = m[2], on.highlight1 = m[3];
    on.normal4 = m[4], on.normal3 = m[5], on.normal2 = m[6], on.normal1 = m[7];
    return m;
  }
  // Which markers show for setting s: its own highlight and the three other plain looks.
  static std::array<bool, 8> MarkersFor(int s) {
    std::array<bool, 8> shown{};
    for (int i = 0; i < 4; ++i) {
      // Index 0 stands for setting 4 and index 3 for setting 1. For s = 3 the highlight at index 1
      // is on and the plain look at index 5 is off, which gives off, on, off, off, on, off, on,
      // on.
      int setting = 4 - i;
      shown[i] = setting == s;
      shown[4 + i] = setting != s;
    }
    return shown;
  }
  static std::array<bool, 8> States(const std::array<GameObject*, 8>& m) {
    std::array<bool, 8> s{};
    for (int i = 0; i < 8; ++i) s[i] = m[i]->activeSelf();
    return s;
  }
};

TEST_F(QualityTest, EverySelectorMapsTheSettingToItsEngineLevelAndStoresIt) {
  auto* menu = Obj("Menu")->AddComponent<progress::QualityMenu>();
  for (const char* page : {"p1", "p2", "p3", "p4"}) Obj(page);
  menu->qualityClip = Clip("quality");
  menu->clickSource = ClickSource();
  auto* button = Obj("Button")->AddComponent<progress::QualityButton>();
  Markers(*button);
  button->clickClip = Clip("button");
  button->clickSource = ClickSource();

  for (const Row& row : kRows) {
    SCOPED_TRACE("setting " + std::to_string(row.setting));
    // Back to the unused level, without expensive changes, so that both the level and the
    // expensive flag seen below must come from the selection.
    QualitySettings::SetQualityLevel(2, false);
    menu->gameObject()->SendMessage("SelectQuality" + std::to_string(row.setting));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), row.level);
    EXPECT_TRUE(QualitySettings::lastChangeWasExpensive());
    EXPECT_EQ(Stored(), row.setting);

    QualitySettings::SetQualityLevel(2, false);
    // The menu has just stored the same setting; without clearing it the button's own write could
    // not be told apart.
    PlayerPrefs::DeleteAll();
    button->setting = row.setting;
    button->Select();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), row.level);
    EXPECT_TRUE(QualitySettings::lastChangeWasExpensive());
    EXPECT_EQ(Stored(), row.setting);
  }
  EXPECT_EQ(ClickSource()->oneShotHistory().size(), 8u) << "one click per choice";
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(QualityTest, TheFirstRunLevelIsReappliedWhenChosenAgain) {
  auto* menu = Obj("Menu")->AddComponent<progress::QualityMenu>();
  for (const char* page : {"p1", "p2", "p3", "p4"}) Obj(page);
  menu->clickSource = ClickSource();
  menu->qualityClip = Clip("quality");
  menu->SelectQuality2();
  // The engine level is moved behind the menu's back while the stored setting stays 2. Choosing 2
  // again has to apply level 4 once more and click again, so a selector must not skip a setting
  // because it is already stored.
  QualitySettings::SetQualityLevel(1, false);
  menu->SelectQuality2();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_EQ(ClickSource()->oneShotHistory().size(), 2u);
}

TEST_F(QualityTest, AMenuWithoutClickSourceHasStoredTheSettingBeforeItsError) {
  auto* menu = Obj("Menu")->AddComponent<progress::QualityMenu>();
  // The failing click is wrapped so that the test can go on and look at what was done before it:
  // the menu applies and stores first and plays its sound afterwards.
  SafeCall(menu, "SelectQuality4", [&] { menu->SelectQuality4(); });
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(Stored(), 4);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(QualityTest, AButtonClicksFirstSoWithoutClickSourceItChangesNothing) {
  auto* button = Obj("Button")->AddComponent<progress::QualityButton>();
  auto markers = Markers(*button);
  button->setting = 1;
  SafeCall(button, "Select", [&] { button->Select(); });
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(Stored(), 0);
  // The button works in the opposite order from the menu, so a failed click leaves level, store
  // and all eight markers as they were.
  EXPECT_EQ(States(markers), (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
  EXPECT_EQ(log.ErrorCount(), 1);

  log.Clear();
  // With the click source in place, the one error now comes from the setting itself, since 5 is
  // outside the table.
  button->setting = 5;
  button->clickSource = ClickSource();
  button->Select();
  EXPECT_EQ(log.ErrorCount(), 1) << "no such setting";
  EXPECT_EQ(Stored(), 0);
}

TEST_F(QualityTest, ButtonsAndTheIndicatorHighlightTheChosenSettingOnly) {
  for (const Row& row : kRows) {
    SCOPED_TRACE("setting " + std::to_string(row.setting));
    auto* button = Obj("Button")->AddComponent<progress::QualityButton>();
    auto button_markers = Markers(*button);
    button->setting = row.setting;
    button->clickSource = ClickSource();
    // Selecting also stores the setting, and the indicator created below reads that value; the two
    // halves of the round depend on this order.
    button->Select();
    EXPECT_EQ(States(button_markers), MarkersFor(row.setting));

    auto* indicator = Obj("Indicator", false)->AddComponent<progress::QualityIndicator>();
    auto indicator_markers = Markers(*indicator);
    indicator->gameObject()->SetActive(true);
    Application::Step();
    EXPECT_EQ(States(indicator_markers), MarkersFor(row.setting)) << "from the stored setting at start";
  }
}

TEST_F(QualityTest, WithNothingStoredTheIndicatorAndTheApplierChangeNothing) {
  auto* holder = Obj("Effect");
  holder->AddComponent<engine::Light>()->SetEnabled(false);
  auto* applier = Obj("Applier", false)->AddComponent<progress::QualityApplier>();
  applier->effectHolder = holder->transform();
  applier->detailFirst = Obj("Fine");
  // First detail on, second off and effect off matches no row of the table, so applying any
  // setting would change something here.
  applier->detailSecond = Obj("Medium", false);
  auto* indicator = Obj("Indicator", false)->AddComponent<progress::QualityIndicator>();
  auto markers = Markers(*indicator);
  // Hiding one highlight while the others stay visible likewise gives a pattern that no setting
  // produces.
  markers[2]->SetActive(false);
  indicator->gameObject()->SetActive(true);
  applier->gameObject()->SetActive(true);
  Application::Step();
  EXPECT_EQ(States(markers), (std::array<bool, 8>{true, true, false, true, true, true, true, true}));
  EXPECT_TRUE(applier->detailFirst->activeSelf());
  EXPECT_FALSE(applier->detailSecond->activeSelf());
  EXPECT_FALSE(holder->GetComponent<engine::Light>()->enabled());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(QualityTest, TheApplierShowsTheStoredRowAndItsHandlersLeaveTheStoreAlone) {
  // Builds a fresh applier with its own details and light, all switched on, so no round inherits
  // the look left by another. It is returned inactive so that the stored value can take effect
  // when it starts.
  auto make = [&] {
    auto* holder = Obj("Effect");
    holder->AddComponent<engine::Light>();
    auto* applier = Obj("Applier", false)->AddComponent<progress::QualityApplier>();
    applier->effectHolder = holder->transform();
    applier->detailFirst = Obj("Fine");
    applier->detailSecond = Obj("Medium");
    return applier;
  };
  auto state = [](progress::QualityApplier* a) {
    return std::array<bool, 3>{a->detailFirst->activeSelf(), a->detailSecond->activeSelf(),
                               a->effectHolder->GetComponent<engine::Light>()->enabled()};
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE("setting " + std::to_string(row.setting));
    std::array<bool, 3> expected{row.detailFirst, row.detailSecond, row.effectOn};
    PlayerPrefs::SetInt(LevelFlowKeys::kQualityKey, row.setting);
    auto* at_start = make();
    at_start->gameObject()->SetActive(true);
    Application::Step();
    EXPECT_EQ(state(at_start), expected);

    // An unknown stored value leaves everything on at start. It also separates the handler from
    // the store: the handler must show the row named in its message while 7 stays stored.
    PlayerPrefs::SetInt(LevelFlowKeys::kQualityKey, 7);
    auto* by_handler = make();
    by_handler->gameObject()->SetActive(true);
    Application::Step();
    EXPECT_EQ(state(by_handler), (std::array<bool, 3>{true, true, true})) << "7 is no setting";
    by_handler->gameObject()->SendMessage("ApplyQuality" + std::to_string(row.setting));
    EXPECT_EQ(state(by_handler), expected);
    EXPECT_EQ(Stored(), 7) << "neither read nor written";
  }
}

TEST_F(QualityTest, MenuPagesShowOneAndClickTheirClip) {
  auto* menu = Obj("Menu", false)->AddComponent<progress::QualityMenu>();
  // The pages are all visible at first, so start has to hide three of them.
  GameObject* pages[] = {Obj("p1"), Obj("p2"), Obj("p3"), Obj("p4")};
  menu->pageFirst = pages[0], menu->pageSecond = pages[1], menu->pageThird = pages[2], menu->pageFourth = pages[3];
  menu->pageClip = Clip("page");
  menu->homeClip = Clip("home");
  menu->clickSource = ClickSource();
  menu->extraPanel = Obj("Extra", false);
  // The sub-panel starts open, so that the visit to the third page has something to close.
  menu->subPanel = Obj("Sub");
  menu->gameObject()->SetActive(true);
  Application::Step();
  auto shown = [&] {
    return std::array<bool, 4>{pages[0]->activeSelf(), pages[1]->activeSelf(), pages[2]->activeSelf(), pages[3]->activeSelf()};
  };
  EXPECT_EQ(shown(), (std::array<bool, 4>{true, false, false, false})) << "home at start";
  EXPECT_TRUE(ClickSource()->oneShotHistory().empty()) << "without a sound";

  struct Case {
    const char* handler;
    int page;
    const char* clip;
  };
  // The first page comes last because start has already opened it; after the fourth page,
  // returning to it is a real change, and it plays the home clip instead of the page clip.
  for (Case c : {Case{"ShowSecondPage", 2, "page"}, Case{"ShowThirdPage", 3, "page"}, Case{"ShowFourthPage", 4, "page"},
                 Case{"ShowFirstPage", 1, "home"}}) {
    SCOPED_TRACE(c.handler);
    menu->gameObject()->SendMessage(c.handler);
    std::array<bool, 4> expected{};
    expected[c.page - 1] = true;
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(ClickSource()->oneShotHistory().back()->name(), c.clip);
  }
  EXPECT_FALSE(menu->subPanel->activeSelf()) << "the third page closes the sub-panel";
  menu->ShowExtra();
  EXPECT_TRUE(menu->extraPanel->activeSelf());
  // Four page changes and the extra panel make five clicks, so opening the panel plays a sound as
  // well.
  EXPECT_EQ(ClickSource()->oneShotHistory().size(), 5u);
}

}  // namespace quality_test
