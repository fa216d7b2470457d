// The two HUDs and the label HUD: what they show of the hub's values, the slides and warnings of
// the immediate-mode HUD, and the message fades.

#include "touch_hud/HudOverlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUIRecord.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UILabel.h"
#include "framework/FirstPersonEventHub.h"
#include "support/EngineTest.h"
#include "touch_hud/HudRig.h"
#include "touch_hud/HudTextMesh.h"
#include "touch_hud/UiToolkitAdapters.h"

#include <gtest/gtest.h>

namespace hud_overlay_test {

using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using touch_hud::HudOverlay;
using touch_hud::HudTextMesh;

// Fixture for the HUD tests: a player carries the hub and a probe that answers the hub's values. A
// test changes the probe's fields, runs frames and reads what the HUD shows.
class HudTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1024, 768, true);
    player = GameObject::Create("Player");
    // The hub goes on first: the probe looks for it on its own object in OnEnable and attaches to
    // nothing when none is there.
    hub = player->AddComponent<framework::FirstPersonEventHub>();
    probe = player->AddComponent<hud_rig::PlayerProbe>();
  }
  void SetDead(bool dead) { hub->Dead->SetRunning(dead); }
  void Message(const char* text) { hub->HudText->Send(engine::Value(std::string(text))); }

  GameObject* player = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  hud_rig::PlayerProbe* probe = nullptr;
};

TEST_F(HudTest, HealthShowsAtLeastOneWhileAliveAndAtMostZeroWhileDead) {
  auto* hud = player->AddComponent<HudOverlay>();
  struct Case {
    float health;
    bool dead;
    const char* text;
  };
  // The number is health times ten with the fraction dropped, then limited by the dead state. 0.05
  // gives 0, which is raised to 1 while alive; 7.39 gives 73 alive but is held down to 0 when
  // dead; −0.5 stays −5 when dead, since 0 is a ceiling there and not a floor.
  for (const Case& c : {Case{0.05f, false, "1"}, Case{0.05f, true, "0"}, Case{-0.5f, true, "-5"}, Case{-0.5f, false, "1"},
                        Case{7.39f, false, "73"}, Case{7.39f, true, "0"}}) {
    probe->health = c.health;
    SetDead(c.dead);
    EXPECT_EQ(hud->HealthText(), c.text) << c.health << (c.dead ? " dead" : " alive");
  }
}

TEST_F(HudTest, TheLowHealthWarningStartsBelowTheThresholdAndRepeatsEveryInterval) {
  auto* source = player->AddComponent<engine::AudioSource>();
  auto* hud = player->AddComponent<HudOverlay>();
  hud->lowHealthSound = engine::AudioClip::Create("Beep", 4410, 1, 44100);
  // 2.5 is exact as a float, so this is the boundary itself: two seconds on it must bring no sound
  // and no colour change.
  probe->health = 2.5f;
  Application::StepFrames(120);
  EXPECT_TRUE(source->oneShotHistory().empty());
  EXPECT_EQ(hud->healthColor(), Color::white());

  probe->health = 2.49f;
  Application::StepFrames(150);  // 2.5 s: sounds at 0, 1 and 2 s
  EXPECT_EQ(source->oneShotHistory().size(), 3u);
  EXPECT_FALSE(hud->healthColor() == Color::white()) << "pulsing toward red";
  // Health stays at 2.49, so the black of death has to win over the low-health pulse.
  SetDead(true);
  Application::Step();
  EXPECT_EQ(hud->healthColor(), Color(0, 0, 0, 1));
}

TEST_F(HudTest, TheAmmunitionBlockSlidesOutWithoutAWeaponOrDisplayAndInOtherwise) {
  auto* hud = player->AddComponent<HudOverlay>();
  struct Case {
    int index;
    int kind;
    float target;
  };
  // 10 is the shown position and 200 the hidden one. The cases share one HUD: the block is in,
  // slides out, must stay out for a weapon of kind 2, and slides back in.
  for (const Case& c : {Case{1, 1, 10}, Case{0, 1, 200}, Case{1, 2, 200}, Case{2, 3, 10}}) {
    probe->weaponIndex = c.index;
    probe->kind = c.kind;
    Application::StepFrames(90);
    EXPECT_EQ(hud->ammoTargetOffset(), c.target) << c.index << " kind " << c.kind;
    EXPECT_NEAR(hud->ammoOffset(), c.target, 0.5f);
  }
}

TEST_F(HudTest, AnEmptyWeaponFlashesExceptKindThreeWhichShowsOneSum) {
  auto* hud = player->AddComponent<HudOverlay>();
  probe->weaponIndex = 1;
  probe->loaded = 0;
  probe->spare = 12;
  probe->kind = 1;
  bool flashed = false;
  // A flash may be white on a given frame, so one coloured frame within a second is enough.
  for (int i = 0; i < 60; ++i) {
    Application::Step();
    flashed = flashed || !(hud->ammoColor() == Color::white());
  }
  EXPECT_TRUE(flashed);
  EXPECT_NE(GUIRecord::LastPass().Find(GUICallKind::Label, "/ 12"), nullptr);

  // The counts stay at 0 and 12. With kind 3 they must be added into one label, 0 + 12 = 12, and
  // the colour must be white from the first frame after the change.
  probe->kind = 3;
  for (int i = 0; i < 60; ++i) {
    Application::Step();
    EXPECT_EQ(hud->ammoColor(), Color::white());
  }
  const auto& pass = GUIRecord::LastPass();
  EXPECT_NE(pass.Find(GUICallKind::Label, "12"), nullptr) << "loaded + spare";
  EXPECT_EQ(pass.Find(GUICallKind::Label, "/ 12"), nullptr);
}

TEST_F(HudTest, AMessageIsDrawnAtFullStrengthAndNoLongerOnceItHasFadedBelowOnePercent) {
  auto* hud = player->AddComponent<HudOverlay>();
  Application::Step();
  Message("Door locked");
  Application::Step();
  const engine::GUICall* drawn = GUIRecord::LastPass().Find(GUICallKind::Box, "Door locked");
  ASSERT_NE(drawn, nullptr);
  EXPECT_GT(drawn->color.a, 0.99f);
  // Counts the step that drew the message. The limit of 2000 frames, about 33 s, makes a message
  // that never fades fail the test instead of hanging it; over 600 frames means more than 10 s on
  // screen.
  int frames = 1;
  while (GUIRecord::LastPass().Find(GUICallKind::Box, "Door locked") != nullptr && frames < 2000) {
    Application::Step();
    ++frames;
  }
  EXPECT_LT(hud->messageColor().a, 0.01f);
  EXPECT_GT(frames, 600) << "the fade takes its time";
  EXPECT_LT(frames, 2000);
}

TEST_F(HudTest, TheHealthBlockIsDrawnAndNothingWhileTheHudIsOff) {
  auto* hud = player->AddComponent<HudOverlay>();
  auto* box = new engine::Texture2D(4, 4);
  hud->boxTexture = box;
  probe->health = 5;
  Application::Step();
  const auto& pass = GUIRecord::LastPass();
  const engine::GUICall* number = pass.Find(GUICallKind::Label, "50");
  ASSERT_NE(number, nullptr);
  // "50" at size 28 is 28 wide: the number sits at hw − 63, the box spans hw + 80.
  EXPECT_EQ(number->rect, engine::Rect(28 - 63, 768 - 69, 110, 60));
  ASSERT_NE(pass.Find(GUICallKind::Label, HudOverlay::kHealthSuffix), nullptr);
  ASSERT_GE(pass.Count(GUICallKind::DrawTexture), 2);
  EXPECT_EQ(pass.OfKind(GUICallKind::DrawTexture)[0]->rect, engine::Rect(0, 768 - 68, 28 + 80, 52));
  EXPECT_EQ(pass.OfKind(GUICallKind::DrawTexture)[0]->color, hud->boxColor);

  hud->showHud = false;
  // Health 1 is under the low-health threshold, so the colour leaving white shows that the HUD
  // still updates while it draws nothing.
  probe->health = 1;
  Application::Step();
  EXPECT_TRUE(GUIRecord::LastPass().calls.empty());
  EXPECT_FALSE(hud->healthColor() == Color::white()) << "the update goes on";
}

TEST_F(HudTest, WithoutAHubTheHudWarnsOnceAndShowsNothing) {
  // This object is not under the player, so it has no hub to find. Three frames with one warning
  // show that the lack is not reported again each frame.
  auto* lone = GameObject::Create("Lone")->AddComponent<HudOverlay>();
  Application::StepFrames(3);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(GUIRecord::LastPass().calls.empty());
  EXPECT_EQ(lone->eventHub(), nullptr);
}

// Puts a text-mesh HUD and its three text objects below the player, and reads texts and material
// alphas back.
class TextMeshHudTest : public HudTest {
 protected:
  GameObject* Text(const char* name) {
    auto* object = GameObject::Create(name);
    object->transform()->SetParent(player->transform(), false);
    // Each text gets a material of its own, so fading the message leaves the alpha of the others
    // alone.
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
    object->AddComponent<engine::TextMesh>();
    return object;
  }
  HudTextMesh* Hud() {
    auto* holder = GameObject::Create("Hud");
    // The holder stays inactive while the text objects are assigned, so the HUD wakes with them in
    // place and with the player already above it.
    holder->SetActive(false);
    holder->transform()->SetParent(player->transform(), false);
    auto* hud = holder->AddComponent<HudTextMesh>();
    hud->ammoTextObject = Text("Ammo");
    hud->healthTextObject = Text("Health");
    hud->messageTextObject = Text("Message");
    holder->SetActive(true);
    return hud;
  }
  static std::string TextOf(const engine::Ref<GameObject>& object) { return object->GetComponent<engine::TextMesh>()->text(); }
  static float AlphaOf(const engine::Ref<GameObject>& object) {
    return object->GetComponent<engine::Renderer>()->material()->color().a;
  }
};

TEST_F(TextMeshHudTest, ShowsHealthInPercentAndTheCountsOrTheNoWeaponText) {
  HudTextMesh* hud = Hud();
  struct Case {
    float health;
    int index;
    const char* healthText;
    const char* ammoText;
  };
  // Here health is a fraction of one: 0.456 × 100 = 45.6 is cut to 45, and −0.2 is held at 0%.
  // Indexes 0 and −1 both count as no weapon, although the probe still offers 3 and 20.
  for (const Case& c : {Case{0.456f, 1, "45%", "3 / 20"}, Case{-0.2f, 0, "0%", HudTextMesh::kNoWeaponText},
                        Case{1, -1, "100%", HudTextMesh::kNoWeaponText}}) {
    probe->health = c.health;
    probe->weaponIndex = c.index;
    probe->loaded = 3;
    probe->spare = 20;
    Application::Step();
    EXPECT_EQ(TextOf(hud->healthTextObject), c.healthText);
    EXPECT_EQ(TextOf(hud->ammoTextObject), c.ammoText);
  }
  EXPECT_EQ(AlphaOf(hud->messageTextObject), 0);
}

TEST_F(TextMeshHudTest, ASecondMessageDuringTheFadeInKeepsItAndOneDuringTheFadeOutFadesBackIn) {
  HudTextMesh* hud = Hud();
  Application::Step();
  Message("First");
  // Six frames are 0.1 s, still inside the fade-in, so the elapsed time read after the second
  // message tells whether the tween was restarted.
  Application::StepFrames(6);
  Message("Second");
  EXPECT_EQ(TextOf(hud->messageTextObject), "Second");
  EXPECT_NEAR(hud->messageTweenHandle()->job.lock()->elapsed, 6.0f / 60, 1e-4f) << "the fade-in goes on";
  Application::StepFrames(10);  // past 0.25 s: fading out
  // This job is kept for the checks further down, which show that the third message redirects the
  // same tween instead of starting another.
  auto job = hud->messageTweenHandle()->job.lock();
  EXPECT_EQ(job->toColor, hud->messageEndColor);
  EXPECT_EQ(job->duration, hud->messageFadeDuration);

  Application::StepFrames(60);  // 1 s into the fade-out
  const float reached = AlphaOf(hud->messageTextObject);
  EXPECT_LT(reached, 1.0f);
  Message("Third");
  // Starting from the alpha already reached avoids a jump in brightness.
  EXPECT_EQ(job->fromColor.a, reached);
  EXPECT_EQ(job->toColor, Color(1, 1, 1, 1));
  EXPECT_EQ(job->duration, HudTextMesh::kFadeInTime);
  // 16 frames cover the 0.25 s fade-in, 180 the fade-out, and 2 are spare.
  Application::StepFrames(16 + 3 * 60 + 2);
  EXPECT_EQ(hud->messageTextObject->GetComponent<engine::Renderer>()->material()->color(), hud->messageEndColor);

  hud->showMessages = false;
  Message("Ignored");
  EXPECT_EQ(TextOf(hud->messageTextObject), "Third");
}

TEST_F(HudTest, TheLabelHudWritesLabelsAndFadesItsMessageLabelOutToTransparentYellow) {
  auto label = [this](const char* name) {
    auto* object = GameObject::Create(name);
    object->transform()->SetParent(player->transform(), false);
    return object->AddComponent<engine::UILabel>();
  };
  auto* holder = GameObject::Create("Hud");
  holder->SetActive(false);
  holder->transform()->SetParent(player->transform(), false);
  auto* hud = holder->AddComponent<touch_hud::HudLabelsAdapter>();
  engine::UILabel* ammo = label("Ammo");
  engine::UILabel* message = label("Message");
  hud->ammoTextObject = ammo->gameObject();
  hud->messageTextObject = message->gameObject();
  holder->SetActive(true);
  // Activation alone must clear the label: no frame has run since.
  EXPECT_EQ(message->color(), Color(0, 0, 0, 0));

  for (int index : {0, -1}) {
    probe->weaponIndex = index;
    Application::Step();
    EXPECT_EQ(ammo->text(), HudTextMesh::kNoWeaponText) << index;
  }
  Message("Saved");
  EXPECT_EQ(message->text(), "Saved");
  // The text changes as the message is sent, but the colour needs frames: opaque white after 16,
  // transparent yellow about three seconds later.
  Application::StepFrames(16);
  EXPECT_EQ(message->color(), Color(1, 1, 1, 1));
  Application::StepFrames(3 * 60 + 2);
  EXPECT_EQ(message->color(), Color(1, 1, 0, 0));
}

}  // namespace hud_overlay_test
