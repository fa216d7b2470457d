// The drop-down list, the toggle, the settings menu and the control sound.

#include "touch_hud/UiDropDownList.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMesh.h"
#include "framework/TimeScaleControl.h"
#include "touch_hud/TouchRig.h"
#include "touch_hud/TouchSettingsMenu.h"
#include "touch_hud/UiToggle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ui_drop_down_list_test {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using touch_hud::UiDropDownList;

// Builds a drop-down list from plain parts, without the toolkit: a box with the list component, a
// button that serves as template, a caption and a journal. The helpers reach the generated items
// through their option text, so the tests do not depend on how the item objects are named.
class DropDownTest : public touch_rig::TouchTest {
 protected:
  // Options are separated by '|'. The fields are filled in here, before the tests call Activate,
  // and the finished list is looked at only after that call. The button is 0.2 high, the same as
  // an item, which the placement check relies on.
  UiDropDownList* DropDown(const char* options) {
    // Far enough from the camera that the items, drawn 20 units nearer, stay in front of it.
    GameObject* object = Box("StickMode", Vector2(0, 0.5f), Vector2(0.5f, 0.2f));
    object->transform()->SetPosition(Vector3(0, 0.5f, 30));
    auto* list = object->AddComponent<UiDropDownList>();
    list->optionsText = options;
    list->itemHeight = 0.2f;
    auto* button = GameObject::Create("Button");
    button->transform()->SetParent(object->transform(), false);
    button->transform()->SetLocalScale(Vector3(0.5f, 0.2f, 1));
    button->AddComponent<engine::MeshFilter>();
    button->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
    auto* caption = GameObject::Create("Caption");
    caption->transform()->SetParent(object->transform(), false);
    list->captionText = caption->AddComponent<engine::TextMesh>();
    list->buttonTemplate = button->transform();
    list->itemFont = new engine::Font("Sans");
    object->AddComponent<touch_rig::TouchJournal>();
    return list;
  }
  // Looks the option up by its text, so the option must be in the list. The empty text is a valid
  // option too.
  static Color Shade(UiDropDownList* list, const std::string& option) {
    return list->BackgroundOf(option)->GetComponent<engine::Renderer>()->material()->color();
  }
  // The collider sits on the item itself, the parent of its background. Its world bounds give the
  // point to tap, and z is dropped because touches are given in x and y.
  Vector2 ItemCentre(UiDropDownList* list, const std::string& option) {
    const Vector3 c = list->BackgroundOf(option)->transform()->parent()->GetComponent<engine::BoxCollider>()->bounds().center;
    return Vector2(c.x, c.y);
  }
};

TEST_F(DropDownTest, TwoSeparatorsInARowGiveAnEmptyOptionAndTheListSitsUnderTheButton) {
  UiDropDownList* list = DropDown("Floating||Trail");
  Activate();
  // "Floating||Trail" splits into "Floating", "" and "Trail". The empty middle part is kept as an
  // item of its own, and the first option becomes the selection.
  EXPECT_EQ(list->ListObject()->transform()->childCount(), 3);
  EXPECT_NE(list->BackgroundOf(""), nullptr);
  EXPECT_EQ(list->Selection(), "Floating");
  EXPECT_EQ(list->captionText->text(), "Floating");
  EXPECT_FALSE(list->Open());
  EXPECT_FALSE(list->ListObject()->activeSelf());
  // The first item's top edge meets the button's bottom edge.
  const float top = list->ListObject()->transform()->localPosition().y + list->itemHeight * 0.5f;
  // List positions are item centres. With the button's lower edge at -0.1 and half an item being
  // 0.1, the first item has to sit at y -0.2.
  EXPECT_NEAR(top, -list->buttonTemplate->localScale().y * 0.5f, 1e-6f);
}

TEST_F(DropDownTest, OpeningShadesTheSelectionAndSelectingClosesWithOneChangeCallback) {
  UiDropDownList* list = DropDown("Floating|Fixed|Trail");
  Activate();
  Tap(0, Vector2(0, 0.5f));
  ASSERT_TRUE(list->Open());
  EXPECT_EQ(Shade(list, "Floating"), Color(0.8f, 0.8f, 0.8f, 1));
  EXPECT_EQ(Shade(list, "Fixed"), Color(0.9f, 0.9f, 0.9f, 1));
  Step();  // the items start
  // Drops the lines of the opening tap, so the counts below cover only the selection.
  journal().clear();

  // The tap starts and ends on the item. The list reports one change and no release of its own, so
  // a release handler on the list does not also run for a selection.
  Tap(1, ItemCentre(list, "Trail"));
  EXPECT_EQ(list->Selection(), "Trail");
  EXPECT_EQ(list->captionText->text(), "Trail");
  EXPECT_FALSE(list->Open());
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "StickMode Changed"), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "StickMode Release"), 0) << "the item took the touch";
}

TEST_F(DropDownTest, ARepeatedOptionIsLeftOutWithOneWarningAndTheListIsBuiltAndClosed) {
  UiDropDownList* list = DropDown("A|A|B");
  Activate();
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  // The second "A" is dropped and reading goes on: "B" still gets its item, which makes two in
  // all.
  EXPECT_EQ(list->ListObject()->transform()->childCount(), 2);
  EXPECT_NE(list->BackgroundOf("B"), nullptr);
  EXPECT_FALSE(list->Open());
}

// Builds on the drop-down fixture because the menu takes its stick mode from such a list. The menu
// stands outside the UI root and is driven by calling its methods directly.
class MenuTest : public DropDownTest {
 protected:
  touch_hud::TouchSettingsMenu* Menu() {
    auto* menu = GameObject::Create("Menu")->AddComponent<touch_hud::TouchSettingsMenu>();
    return menu;
  }
  touch_hud::UiToggle* Toggle() { return Control<touch_hud::UiToggle>("Toggle", Vector2(0.5f, -0.5f), Vector2(0.2f, 0.2f)); }
};

TEST_F(MenuTest, ToggleMenuTwiceRestoresBothPanelsAndThePause) {
  auto* menu = Menu();
  menu->panelA = GameObject::Create("Panel");
  menu->panelB = GameObject::Create("Controls");
  // The panels start in opposite states, so one call has to show the first and hide the second,
  // and the next call has to undo both.
  menu->panelA->SetActive(false);
  menu->ToggleMenu();
  EXPECT_TRUE(menu->panelA->activeSelf());
  EXPECT_FALSE(menu->panelB->activeSelf());
  EXPECT_TRUE(framework::TimeScaleControl::Paused());
  menu->ToggleMenu();
  EXPECT_FALSE(menu->panelA->activeSelf());
  EXPECT_TRUE(menu->panelB->activeSelf());
  EXPECT_FALSE(framework::TimeScaleControl::Paused());

  // With one panel unset the menu still switches the other. The two calls bring it back to hidden,
  // and the warning comes once rather than once per call.
  menu->panelB = nullptr;
  menu->ToggleMenu();
  menu->ToggleMenu();
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "the unset panel, once";
  EXPECT_FALSE(menu->panelA->activeSelf());
}

TEST_F(MenuTest, TheTogglesSetLevellingAndMessagesAndTheDropDownTheStickMode) {
  auto* pad = Control<touch_hud::TouchLookPad>("Pad", Vector2(-0.5f, -0.5f), Vector2(0.2f, 0.2f));
  pad->levelSpeed = 1.5f;
  touch_hud::UiToggle* toggle = Toggle();
  toggle->checkMark = GameObject::Create("Tick");
  auto* hud = GameObject::Create("Hud")->AddComponent<touch_hud::HudTextMesh>();
  auto* stick = Stick("Stick", Vector2(-1, -0.5f), Vector2(0.4f, 0.4f), 0.1f);
  UiDropDownList* modes = DropDown("Floating|Fixed|Trail");
  Activate();
  auto* menu = Menu();
  menu->lookPad = pad;
  menu->messagesHud = hud;
  menu->stick = stick;
  // The menu's object is active from the start, so its fields are filled in only after the
  // component was added. Awake is called by hand once they are set.
  menu->Awake();

  toggle->Toggle();
  EXPECT_FALSE(toggle->checkMark->activeSelf());
  // Switching levelling off stores the speed 1.5 in the menu and sets the pad to 0. Switching it
  // on puts the stored speed back.
  menu->OnLevellingToggled(toggle);
  menu->OnMessagesToggled(toggle);
  EXPECT_EQ(pad->levelSpeed, 0);
  EXPECT_FALSE(hud->showMessages);
  toggle->Toggle();
  menu->OnLevellingToggled(toggle);
  menu->OnMessagesToggled(toggle);
  EXPECT_EQ(pad->levelSpeed, 1.5f);
  EXPECT_TRUE(hud->showMessages);
  // With nothing stored, switching levelling on falls back to 2.75, as a restored speed of 0 would
  // leave it off.
  menu->savedLevelSpeed = 0;
  menu->OnLevellingToggled(toggle);
  EXPECT_EQ(pad->levelSpeed, 2.75f);

  // The list starts at "Floating", so beginning with "Fixed" makes each of the three selections a
  // real change. The mode follows the option's text: Floating 0, Fixed 1, Trail 2.
  for (const auto& [option, mode] : {std::pair{"Fixed", 1}, std::pair{"Floating", 0}, std::pair{"Trail", 2}}) {
    modes->Select(option);
    menu->OnStickModeChanged(modes);
    EXPECT_EQ(stick->StickMode(), mode) << option;
  }
  // The handlers cast the sender to the control they expect, so a toggle passed as list, or a list
  // passed as toggle, throws instead of being ignored.
  EXPECT_THROW(menu->OnStickModeChanged(toggle), engine::InvalidCastException);
  EXPECT_THROW(menu->OnLevellingToggled(modes), engine::InvalidCastException);
}

TEST_F(MenuTest, ASoundSetToPlayOnReleaseIsSilentOnPress) {
  auto* button = Box("Button", Vector2(0.5f, 0), Vector2(0.2f, 0.2f));
  auto* sound = button->AddComponent<touch_hud::UiControlSound>();
  sound->clip = engine::AudioClip::Create("Click", 441, 1, 44100);
  // The value 1 moves the sound from the press to the release. The history is checked after each
  // half of the tap, so a sound on the press would show up at once.
  sound->playOn = 1;
  button->AddComponent<touch_hud::UiControl>();
  Activate();
  ASSERT_NE(root->uiAudioSource.get(), nullptr);
  BeginAt(0, Vector2(0.5f, 0));
  Step();
  EXPECT_TRUE(root->uiAudioSource->oneShotHistory().empty());
  EndAt(0, Vector2(0.5f, 0));
  Step();
  EXPECT_EQ(root->uiAudioSource->oneShotHistory().size(), 1u);
}

TEST_F(MenuTest, TheSortModeComponentMakesItsCameraSortOrthographically) {
  Activate();
  // Added while the UI is already active, so the camera is changed as soon as the component wakes
  // and no frame is needed.
  ui->AddComponent<touch_hud::UiCameraSortMode>();
  EXPECT_EQ(camera->transparencySortMode(), engine::TransparencySortMode::Orthographic);
}

}  // namespace ui_drop_down_list_test
