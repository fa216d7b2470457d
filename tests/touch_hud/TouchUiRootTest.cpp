/*
 * Tests the root of the touch UI: anchors placed on the screen, controls registered, the player's
 * hub and audio source found, and the UI kept on its layer while editing. Each test builds its
 * scene first and then calls Activate, so fields set before that call are what the waking root
 * finds. Results are read from the root's public fields, from the global event channels it answers
 * or sends on, and from the journal of touch callbacks.
 */
#include "touch_hud/TouchUiRoot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/GlobalEventChannel.h"
#include "framework/PlainGlobalEventChannel.h"
#include "player/FirstPersonInputVariant.h"
#include "touch_hud/TouchRig.h"
#include "touch_hud/UiScreenAnchor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace touch_ui_root_test {

using engine::Application;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using touch_hud::TouchUiRoot;
using touch_hud::UiControl;
using touch_hud::UiScreenAnchor;
using touch_rig::TouchJournal;

class TouchUiRootTest : public touch_rig::TouchTest {
 protected:
  // Asks through the channel, as other code would, instead of reading touchUiActive. With no
  // handler registered the answer is false.
  static bool Active() { return framework::GlobalEventChannel<bool()>::Send(TouchUiRoot::kTouchUiActiveEvent); }
};

TEST_F(TouchUiRootTest, AnchorsPinTheirGroupsToTheScreenAsTheCameraSeesIt) {
  struct Case {
    int anchor;
    Vector3 at;
  };
  // Value 0 is the centre and 1 to 8 run clockwise from the upper left corner, while 9 lands on
  // the lower left just as 7 does. The side x is the aspect of the 1024 by 768 screen at three
  // decimals, 1024 / 768 = 1.33333 giving 1.333, and y reaches 1.
  const Case cases[] = {{0, {0, 0, 0}},          {1, {-1.333f, 1, 0}}, {2, {0, 1, 0}},  {3, {1.333f, 1, 0}},
                        {4, {1.333f, 0, 0}},     {5, {1.333f, -1, 0}}, {6, {0, -1, 0}}, {7, {-1.333f, -1, 0}},
                        {8, {-1.333f, 0, 0}},    {9, {-1.333f, -1, 0}}};
  std::vector<UiScreenAnchor*> anchors;
  for (const Case& c : cases) {
    auto* group = GameObject::Create("Group");
    group->transform()->SetParent(ui->transform(), false);
    // A scale that differs from 1, so the check for (1, 1, 1) below proves that the anchor resets
    // it.
    group->transform()->SetLocalScale(Vector3(3, 3, 3));
    anchors.push_back(group->AddComponent<UiScreenAnchor>());
    anchors.back()->anchor = c.anchor;
  }
  Activate();
  for (size_t i = 0; i < anchors.size(); ++i) {
    const Vector3 at = anchors[i]->transform()->position();
    EXPECT_EQ(at.x, cases[i].at.x) << cases[i].anchor;
    EXPECT_EQ(at.y, cases[i].at.y) << cases[i].anchor;
    EXPECT_EQ(at.z, 0.0f) << cases[i].anchor;
    EXPECT_EQ(anchors[i]->transform()->localScale(), Vector3(1, 1, 1));
  }
}

TEST_F(TouchUiRootTest, RoundingLeavesWholeCoordinatesAndRefusesSixteenDecimals) {
  EXPECT_EQ(TouchUiRoot::RoundToDecimals(3, Vector3(2, -7, 1.33349f)), Vector3(2, -7, 1.333f));
  // At one decimal 0.25 lies halfway between 0.2 and 0.3, and the even digit wins. Only x is
  // compared here.
  EXPECT_EQ(TouchUiRoot::RoundToDecimals(1, Vector3(0.25f, 0.35f, 16777216)).x, 0.2f) << "halves to even";
  EXPECT_THROW(TouchUiRoot::RoundToDecimals(16, Vector3(1.5f, 0, 0)), engine::ArgumentOutOfRangeException);
}

TEST_F(TouchUiRootTest, TheActiveQueryIsTheLastEnabledRootsAnswerAndTrueOffTheEditor) {
  EXPECT_STREQ(TouchUiRoot::kTouchUiActiveEvent, player::FirstPersonInputVariant::kTouchControlsActiveEvent);
  EXPECT_FALSE(Active()) << "no root yet";
  root->touchUiActive = false;
  Activate();
  EXPECT_TRUE(Active()) << "off the editor the root's awake switches it back on";
  EXPECT_TRUE(player::FirstPersonInputVariant::TouchActive());

  // In the editor the waking root keeps the flag it was given. The second root is created inactive
  // so that its flag can be set to false before it wakes.
  Application::SetIsEditor(true);
  auto* second = GameObject::Create("Second UI");
  second->SetActive(false);
  auto* later = second->AddComponent<TouchUiRoot>();
  later->touchUiActive = false;
  second->SetActive(true);
  EXPECT_FALSE(Active()) << "two roots: the later one answers";
  // The two flags now disagree, so the answer true can only be the later root's.
  later->touchUiActive = true;
  root->touchUiActive = false;
  EXPECT_TRUE(Active());
  later->SetEnabled(false);
  EXPECT_FALSE(Active()) << "back to the first root";
  root->SetEnabled(false);
  EXPECT_FALSE(Active()) << "nobody answers";
}

TEST_F(TouchUiRootTest, AwakeRegistersTheControlsFindsTheHubAndRefreshesOnce) {
  int refreshed = 0;
  auto count = framework::PlainGlobalEventCallback::Lambda([&refreshed] { ++refreshed; });
  // Registered before Activate, so that the refresh made while the root wakes is counted too.
  framework::PlainGlobalEventChannel::Register(TouchUiRoot::kTouchUiRefreshedEvent, count);
  auto* a = Control<UiControl>("A", Vector2(0, 0), Vector2(1, 1));
  a->gameObject()->AddComponent<TouchJournal>();
  Activate();
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(root->uiCamera.get(), camera);
  EXPECT_EQ(root->playerHub.get(), hub);
  EXPECT_NE(root->uiAudioSource.get(), nullptr);
  EXPECT_EQ(root->uiAudioSource->gameObject(), hub->gameObject());
  EXPECT_EQ(root->currentResolution, Vector2(1024, 768));
  ASSERT_EQ(root->controls.size(), 1u);

  // Registered again, and refreshed again: the touch handlers stay bound once.
  root->RegisterControl(a);
  root->Refresh();
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(root->controls.size(), 1u);
  BeginAt(0, Vector2(0, 0));
  Step();
  EXPECT_THAT(journal(), ElementsAre("A Press", "A Began 0", "A Hold")) << "the control first, then its neighbour";
  // The handler captures a local variable by reference and the channel is global, so it has to
  // leave before the counter goes out of scope.
  framework::PlainGlobalEventChannel::Unregister(TouchUiRoot::kTouchUiRefreshedEvent, count);
}

TEST_F(TouchUiRootTest, WhileEditingTheUiIsKeptOnItsLayerAndTheCameraDrawsIt) {
  struct Case {
    int mask;
    int expected;
  };
  // Bit 24 is added and the other bits stay: 1 becomes 1 | (1 << 24), a mask that already holds
  // the bit is unchanged, and so is -1, which has all bits set.
  for (Case c : {Case{1, 1 | (1 << 24)}, Case{1 << 24, 1 << 24}, Case{-1, -1}}) {
    Application::SetIsPlaying(false);
    camera->SetCullingMask(c.mask);
    auto* child = Box("Button", Vector2(0, 0), Vector2(1, 1));
    root->Refresh();
    EXPECT_EQ(camera->cullingMask(), c.expected) << c.mask;
    EXPECT_EQ(child->layer(), 24);
    EXPECT_EQ(ui->layer(), 24);
    EXPECT_TRUE(root->controls.empty());
  }
  // Playing, the layers are left as they are.
  Application::SetIsPlaying(true);
  // Created after the switch to playing, so no refresh made while editing can have moved it to
  // layer 24.
  auto* later = Box("Later", Vector2(0, 0), Vector2(1, 1));
  root->Refresh();
  EXPECT_EQ(later->layer(), 0);
}

}  // namespace touch_ui_root_test
