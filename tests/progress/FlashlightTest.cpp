/*
 * Checks the flashlight's drain, switch, HUD, spare batteries and pickups by stepping game time
 * and simulating keys. Charge, the lit flag and the spare count are statics of
 * FlashlightController, so a pickup can change them with no controller present and a scene load
 * keeps them. Tests therefore set the statics first, build a controller where one is needed, step,
 * and read the result. Spare counts and taken flags also go to PlayerPrefs, where a later run
 * finds them.
 */
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "progress/flashlight/FlashlightBatteryPickup.h"
#include "progress/flashlight/FlashlightController.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"
#include "progress/saved/SavedKeys.h"
#include "support/EngineTest.h"

#include <filesystem>

#include <limits>

namespace flashlight_test {

using engine::Application;
using engine::GameObject;
using engine::KeyCode;
using engine::PlayerPrefs;
using engine::Sprite;
using progress::FlashlightBatteryPickup;
using progress::FlashlightBatteryTriggerPickup;
using progress::FlashlightController;
using progress::KeyBindingsController;
using progress::SavedKeys;

std::filesystem::path DataDir() { return lantern_test::TestsDir() / "progress/data"; }

class FlashlightTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(0.02f);
    // Key slots and the gameplay flag are static, so every test sets them again here; otherwise
    // one that ends with gameplayActive false would stop the drain in the next.
    KeyBindingsController::keys[KeyBindingsController::kFlashlightSlot] = KeyCode::F;
    KeyBindingsController::keys[KeyBindingsController::kSpareBatterySlot] = KeyCode::T;
    KeyBindingsController::gameplayActive = true;
    for (Sprite*& s : icons) s = Sprite::Create(new engine::Texture2D(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
  }

  // Builds the controller on an inactive object so that its start sees all the references, then
  // activates it and steps one frame. Charge, spare count and saved keys that the start should see
  // must be set before the call. The frame stepped here already counts 0.02 s towards the drain.
  FlashlightController* MakeController(bool spares = false) {
    auto* go = GameObject::Create("Flashlight");
    go->SetActive(false);
    auto* c = go->AddComponent<FlashlightController>();
    c->useAnimation = false;
    c->lightObject = GameObject::Create("Light");
    c->hudRoot = GameObject::Create("Hud");
    c->chargeLabel = GameObject::Create("ChargeLabel")->AddComponent<engine::Text>();
    c->batteryIcon = GameObject::Create("Icon")->AddComponent<engine::Image>();
    c->iconEmpty = icons[0];
    c->iconQuarter = icons[1];
    c->iconHalf = icons[2];
    c->iconThreeQuarters = icons[3];
    c->iconFull = icons[4];
    c->usesSpareBatteries = spares;
    c->spareHud = GameObject::Create("SpareHud");
    c->spareLabel = GameObject::Create("SpareLabel")->AddComponent<engine::Text>();
    go->SetActive(true);
    Application::Step();
    return c;
  }
  // Uses two frames, one with the key down and one with it up, so that a later Tap of the same key
  // is a new press. It costs 0.04 s of game time.
  static void Tap(KeyCode key) {
    engine::Input::source().PressKey(key);
    Application::Step();
    engine::Input::source().ReleaseKey(key);
    Application::Step();
  }
  // At 1000 samples a second the sample count is the length in milliseconds: 0.5 s gives 500
  // samples.
  static engine::AudioClip* Clip(float seconds) {
    return engine::AudioClip::Create("pickup", static_cast<int>(seconds * 1000), 1, 1000);
  }
  // Does not step, so the caller can still set the flag key, source or sound before the pickup
  // starts.
  static FlashlightBatteryPickup* Battery(int kind, bool spare = false) {
    auto* go = GameObject::Create("Battery");
    auto* p = go->AddComponent<FlashlightBatteryPickup>();
    p->kind = kind;
    p->isSpare = spare;
    return p;
  }

  Sprite* icons[5] = {};
};

TEST_F(FlashlightTest, DrainsOnePointPerTwoSecondsOfActivePlayAndKeepsTheTimerWhilePaused) {
  auto* c = MakeController();
  EXPECT_TRUE(FlashlightController::lit);
  EXPECT_EQ(FlashlightController::charge, 100);
  // Slightly more than two seconds, so that rounding in the summed frame times cannot leave the
  // timer just short of its mark.
  Application::StepSeconds(2.01f);
  EXPECT_EQ(FlashlightController::charge, 99);
  EXPECT_EQ(c->chargeLabel->text(), "99%");

  Application::StepSeconds(1.0f);
  KeyBindingsController::gameplayActive = false;
  Application::StepSeconds(10.0f);
  EXPECT_EQ(FlashlightController::charge, 99);
  EXPECT_FALSE(c->hudRoot->activeSelf());
  KeyBindingsController::gameplayActive = true;
  // One second before the pause and 1.01 after it pass the two-second mark. A timer cleared by the
  // pause would still show 99, and one that ran on through it would have drained several points.
  Application::StepSeconds(1.01f);
  EXPECT_EQ(FlashlightController::charge, 98) << "the second already accumulated counts";
  EXPECT_TRUE(c->hudRoot->activeSelf());
}

TEST_F(FlashlightTest, GoesDarkAtZeroAndIgnoresTheSwitchKeyThen) {
  FlashlightController::charge = 1;
  auto* c = MakeController();
  Application::StepSeconds(2.01f);
  EXPECT_EQ(FlashlightController::charge, 0);
  EXPECT_FALSE(c->lightObject->activeSelf());
  // lit holds the switch position, not whether light is visible: an empty battery hides the light
  // object but leaves the switch on.
  EXPECT_TRUE(FlashlightController::lit);
  Application::StepSeconds(4.0f);
  EXPECT_EQ(FlashlightController::charge, 0) << "never below zero";
  Tap(KeyCode::F);
  // Half a second outlasts the tenth-of-a-second switch-off wait, so a sequence started by the key
  // would have cleared lit by now.
  Application::StepSeconds(0.5f);
  EXPECT_TRUE(c->toggleReady);
  EXPECT_TRUE(FlashlightController::lit);
}

TEST_F(FlashlightTest, IconFollowsTheChargeBands) {
  auto* c = MakeController();
  KeyBindingsController::gameplayActive = false;  // no drain while the bands are read
  struct Case {
    int charge;
    int icon;
  };
  // The cases sit on both sides of each band edge. The upper end belongs to the lower band, so 20
  // still shows icons[0] and 21 shows icons[1]. The icon is updated even while gameplay is
  // inactive.
  for (Case k : {Case{0, 0}, Case{20, 0}, Case{21, 1}, Case{40, 1}, Case{41, 2}, Case{60, 2}, Case{61, 3},
                 Case{80, 3}, Case{81, 4}, Case{100, 4}}) {
    FlashlightController::charge = k.charge;
    Application::Step();
    EXPECT_EQ(c->batteryIcon->sprite(), icons[k.icon]) << k.charge;
  }
}

TEST_F(FlashlightTest, SwitchKeyTurnsTheLightOffAndOnAgain) {
  auto* c = MakeController();
  Tap(KeyCode::F);
  // The light object goes dark at once, but lit and toggleReady change only when the wait is over.
  // Tap itself takes 0.04 s, which is still inside that wait.
  EXPECT_FALSE(c->lightObject->activeSelf());
  EXPECT_FALSE(c->toggleReady) << "off waits a tenth of a second before it is done";
  Application::StepSeconds(0.15f);
  EXPECT_FALSE(FlashlightController::lit);
  EXPECT_TRUE(c->toggleReady);
  Tap(KeyCode::F);
  // Switching on has no such wait: light and flag are both set within the two frames of the tap.
  EXPECT_TRUE(c->lightObject->activeSelf());
  EXPECT_TRUE(FlashlightController::lit);
}

TEST_F(FlashlightTest, BatteryKindsAddTheirChargeOrFillAndTheControllerCapsAtAHundred) {
  struct Case {
    int kind;
    int before;
    int after;
  };
  // Kinds 0 to 3 add 21, 41, 61 and 81, and kind 4 sets the charge to 100. Other kinds change
  // nothing, yet the pickup is still hidden. Take does not cap at a hundred, so 90 + 81 gives 171,
  // but it stops at the largest int instead of overflowing.
  for (Case k : {Case{0, 10, 31}, Case{1, 10, 51}, Case{2, 10, 71}, Case{3, 10, 91}, Case{4, 10, 100},
                 Case{5, 10, 10}, Case{-1, 10, 10}, Case{3, 90, 171},
                 Case{0, std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}}) {
    FlashlightController::charge = k.before;
    auto* b = Battery(k.kind);
    b->Take();
    EXPECT_EQ(FlashlightController::charge, k.after) << "kind " << k.kind;
    EXPECT_FALSE(b->gameObject()->activeSelf());
  }
  // The last case left the charge at the largest int; the controller brings it down to 100 by its
  // first frame.
  MakeController();
  EXPECT_EQ(FlashlightController::charge, 100);
}

TEST_F(FlashlightTest, SpareBatteryIsSavedAndAddsTwentyOneWhenPutIn) {
  FlashlightController::charge = 0;
  auto* spare = Battery(0, true);
  spare->saveTaken = true;
  spare->takenFlagKey = "Battery7Taken";
  // A spare raises the stored count and sets its taken flag straight away, without touching the
  // charge.
  spare->Take();
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kSpareBatteriesKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Battery7Taken"), 1);
  EXPECT_EQ(FlashlightController::charge, 0);

  auto* c = MakeController(true);
  EXPECT_EQ(FlashlightController::spareBatteries, 1);
  EXPECT_TRUE(c->spareHud->activeSelf());
  EXPECT_FALSE(c->lightObject->activeSelf());
  Tap(KeyCode::T);
  EXPECT_EQ(FlashlightController::charge, 21);
  EXPECT_EQ(FlashlightController::spareBatteries, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kSpareBatteriesKey), 0);
  EXPECT_EQ(c->chargeLabel->text(), "21%");
  EXPECT_FALSE(c->lightObject->activeSelf()) << "a spare at zero leaves the light hidden";
  // The switch was never turned off, so lit stays true while the light is hidden. The next press
  // of the switch key therefore takes the switch-off path.
  EXPECT_TRUE(FlashlightController::lit);

  // The first switch press runs the switch-off sequence, the second switches on.
  Tap(KeyCode::F);
  Application::StepSeconds(0.15f);
  EXPECT_FALSE(FlashlightController::lit);
  Tap(KeyCode::F);
  EXPECT_TRUE(c->lightObject->activeSelf());
}

TEST_F(FlashlightTest, NoSpareShowsTheMessageForTwoAndAHalfSecondsFromTheFirstPress) {
  auto* line = GameObject::Create("Message")->AddComponent<engine::Text>();
  // The message line and the language index are statics shared with the controller, which picks
  // the entry of kNoSpareMessages by that index.
  progress::LanguageSelector::messageText = line;
  progress::LanguageSelector::languageIndex = 3;
  MakeController(true);
  Tap(KeyCode::T);
  EXPECT_EQ(line->text(), FlashlightController::kNoSpareMessages[3]);
  Application::StepSeconds(1.0f);
  Tap(KeyCode::T);
  // Counted from the first press, 0.04 + 1.0 + 0.04 + 1.45 makes 2.53 s, just past the two and a
  // half. A timer restarted by the second press would keep the text for about another second.
  Application::StepSeconds(1.45f);
  EXPECT_EQ(line->text(), "") << "the first routine clears the line";
}

TEST_F(FlashlightTest, TakenBatteryStaysHiddenInALaterRun) {
  PlayerPrefs::SetInt("Battery3Taken", 1);
  auto* b = Battery(0);
  b->takenFlagKey = "Battery3Taken";
  // The start check runs in this step, after the key has been assigned.
  Application::Step();
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

// The pickup hides its object at once: its sound must not stop with it.
TEST_F(FlashlightTest, PickupSoundIsHeardAfterThePickupIsHidden) {
  auto* b = Battery(0);
  b->gameObject()->AddComponent<engine::AudioSource>();
  b->pickupSound = Clip(0.5f);
  Application::Step();
  b->Take();
  Application::Step();
  // The sound plays on a separate object found by this name, so hiding the battery does not cut it
  // off. The clip lasts 0.5 s and is still running after one frame of 0.02 s.
  GameObject* sound = GameObject::Find(engine::AudioSource::kOneShotObjectName);
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

// A pickup without a source of its own keeps the one its scene chose.
TEST_F(FlashlightTest, PickupKeepsTheScenesSourceWhenItHasNoneOfItsOwn) {
  auto* chosen = GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  // An unusual volume marks this source: finding 0.25 on the one-shot object shows that the
  // assigned source was used. The value is exact in binary, so plain equality works.
  chosen->SetVolume(0.25f);
  auto* b = Battery(0);
  b->audioSource = chosen;
  b->pickupSound = Clip(0.5f);
  Application::Step();
  b->Take();
  GameObject* sound = GameObject::Find(engine::AudioSource::kOneShotObjectName);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetComponent<engine::AudioSource>()->volume(), 0.25f);
}

TEST_F(FlashlightTest, SpareCountStopsAtTheTopInsteadOfWrapping) {
  FlashlightController::spareBatteries = std::numeric_limits<int>::max();
  // No controller exists here, so the count and its stored copy are both written by Take.
  Battery(0, true)->Take();
  EXPECT_EQ(FlashlightController::spareBatteries, std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kSpareBatteriesKey), std::numeric_limits<int>::max());
}

TEST_F(FlashlightTest, TriggerPickupSoundsForAnyoneAndIsTakenOnlyByThePlayer) {
  FlashlightController::charge = 50;
  auto* go = GameObject::Create("TriggerBattery");
  go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* pickup = go->AddComponent<FlashlightBatteryTriggerPickup>();
  pickup->kind = 1;
  pickup->pickupSound = Clip(0.5f);

  auto* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 5, 0});
  ball->AddComponent<engine::SphereCollider>();
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  // Moved in from y = 5 by the physics step, so the trigger sees a real entry by an untagged
  // object.
  rb->MovePosition({0, 0, 0});
  Application::StepFrames(2);
  EXPECT_NE(GameObject::Find(engine::AudioSource::kOneShotObjectName), nullptr);
  EXPECT_EQ(FlashlightController::charge, 50);
  EXPECT_TRUE(go->activeSelf());
  // Removed at once, so that only the player can affect the trigger from here on.
  engine::Object::DestroyImmediate(ball);

  auto* player = GameObject::Create("Player");
  player->SetTag("Player");
  player->transform()->SetPosition({-3, -0.9f, 0});
  auto* cc = player->AddComponent<engine::CharacterController>();
  // At most four units of travel from x = -3, ending as soon as the pickup hides itself. Kind 1
  // then adds 41 to the untouched 50, giving 91.
  for (int i = 0; i < 40 && go->activeSelf(); ++i) {
    cc->Move({0.1f, 0, 0});
    Application::Step();
  }
  EXPECT_EQ(FlashlightController::charge, 91);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(FlashlightTest, ChargeCarriesOverASceneLoad) {
  engine::SceneManager::SetBuildList({DataDir() / "scenes/lit_a.json", DataDir() / "scenes/lit_b.json"});
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(0));
  // Long enough for two drains, 100 to 98, with about 0.1 s left on the timer. The two frames
  // after the load are too short for a third, so 98 must survive unchanged; a reset would show
  // 100.
  Application::StepSeconds(4.1f);
  EXPECT_EQ(FlashlightController::charge, 98);
  engine::SceneManager::LoadScene(1);
  Application::StepFrames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "lit_b");
  EXPECT_EQ(FlashlightController::charge, 98);
  EXPECT_TRUE(FlashlightController::lit);
}

}  // namespace flashlight_test
