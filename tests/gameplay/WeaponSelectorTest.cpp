/*
 * Drives a weapon selector through simulated frames and checks what it does to the weapons, to the
 * event hub and to the rig's probe, which counts refused switches and fire attempts. A test first
 * calls MakeSelector, because that call fills the pointers the other helpers read, and then steps
 * frames. Switches are requested through the hub's SetWeapon activity, and the outcome is read
 * back from the selector or the hub. Most waits come from three delays: 0.2 s before the start
 * weapon is asked for, 0.1 s for a switch, and a 0.2 s pause after it.
 */
#include "gameplay/weapons/WeaponSelector.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/TextAsset.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponSelectorVariant.h"
#include "support/EngineTest.h"

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

namespace weapon_selector_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using gameplay::HeldWeapon;
using gameplay::WeaponSelector;
using gameplay::WeaponSelectorVariant;
using weapon_test_rig::WeaponRig;

// One physics step a frame. A player with its weapons under one child object, "Arsenal", and the
// selector on its root; the player is built awake but no frame has run.
class WeaponSelectorTest : public lantern_test::EngineTest {
 protected:
  // The frame length is set equal to the physics step, so a wait in seconds is a whole number of
  // equal frames. That is why the timing checks below can allow a tolerance of about one frame.
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
  }

  // The callback's type is wrapped in type_identity_t so that it takes no part in deduction. A
  // plain lambda then converts to std::function, and Selector comes from the default or from the
  // explicit template argument.
  template <typename Selector = WeaponSelector>
  Selector* MakeSelector(const std::vector<std::string>& names,
                         const std::type_identity_t<std::function<void(Selector*)>>& configure = {}) {
    // The order matters: weapons first, then the selector, then the callback, and SetActive(true)
    // last. The selector wakes with its weapons and settings in place, so a start number such as
    // InitialWeapon can be checked against the weapons right then.
    rig_ = WeaponRig::Begin();
    hub_ = rig_.hub;
    arsenal_ = GameObject::Create("Arsenal");
    arsenal_->transform()->SetParent(rig_.player->transform(), false);
    for (const std::string& name : names) {
      HeldWeapon* weapon = rig_.AddWeapon<HeldWeapon>(name, arsenal_);
      // Gives the weapon an "Attack" state that sets its grip to 3. Tests recognise the state by
      // that value, since the grip reads 1 while the state is off.
      weapon->States.Add(framework::ComponentState(
          "HeldWeapon", "Attack", new engine::TextAsset("ComponentType HeldWeapon\nWeaponGrip 3\n", "Attack")));
    }
    auto* selector = rig_.player->AddComponent<Selector>();
    if (configure) configure(selector);
    selector_ = selector;
    rig_.player->SetActive(true);
    return selector;
  }

  // Turns a weapon number, which starts at 1, into a list index: number 3 reads element 2. The
  // number must lie between 1 and the list's size, because 0, which stands for no weapon, would
  // wrap round to a huge index.
  HeldWeapon* Weapon(int number) { return selector_->Weapons()[static_cast<size_t>(number - 1)].get(); }

  // Asks for the switch and waits until another may start: the switch's 0.1 s and its 0.2 s pause.
  bool SwitchTo(int number) {
    // The answer is kept before stepping, so the result says whether the switch was accepted, not
    // whether it finished. The wait also runs after a refusal; 0.35 s covers the 0.3 s of switch
    // and pause with a little to spare.
    const bool started = hub_->SetWeapon->TryBeginWithArgument(number);
    Application::StepSeconds(0.35f);
    return started;
  }

  // MakeSelector sets these four and points them at the newest player when a test calls it twice.
  // The selector is held by its base type so that the helpers also serve the variant.
  WeaponRig rig_;
  framework::FirstPersonEventHub* hub_ = nullptr;
  GameObject* arsenal_ = nullptr;
  WeaponSelector* selector_ = nullptr;
};

// Comparing bytes would give AXE, Bow, axe, crossbow. Ignoring case, the two axes tie and come out
// in the order they were added.
TEST_F(WeaponSelectorTest, WeaponsAreNumberedInNameOrderWhateverTheirCase) {
  MakeSelector({"crossbow", "Bow", "axe", "AXE"});
  std::vector<std::string> names;
  for (const auto& weapon : selector_->Weapons()) names.push_back(weapon->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"axe", "AXE", "Bow", "crossbow"}));
  // GetWeaponNumber is the reverse of Weapon(): the third weapon gives 3 again. Null gives 0, the
  // number that also means an empty hand.
  EXPECT_EQ(selector_->GetWeaponNumber(Weapon(3)), 3);
  EXPECT_EQ(selector_->GetWeaponNumber(nullptr), 0);
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Follows the start-up in order. The current number is -1 until a frame has run, then 0 with the
// weapons switched off, and after that the start weapon is brought out by an ordinary switch.
TEST_F(WeaponSelectorTest, TheNumberIsMinusOneBeforeTheFirstFrameAndTheStartWeaponIsAskedFor02sAfterIt) {
  MakeSelector({"a", "b", "c"}, [](WeaponSelector* s) { s->InitialWeapon = 9; });
  // A start number of 9 with three weapons becomes 3, and it does so on waking, before any frame.
  EXPECT_EQ(selector_->InitialWeapon, 3) << "clamped to the weapons there are";
  EXPECT_EQ(selector_->CurrentWeaponIndex(), -1);
  EXPECT_EQ(hub_->CurrentWeaponIndex->Get(), -1);
  Application::Step();
  // The delays are measured from the end of the first frame. Both loops below give up one second
  // after it, so a switch that does not come fails the test instead of hanging it.
  const float first = Time::time();
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 0);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Weapon(n)->gameObject()->activeSelf());

  while (!hub_->SetWeapon->IsRunning() && Time::time() < first + 1) Application::Step();
  // The tolerance is just over one 0.02 s frame, because the request can only be noticed on a
  // frame boundary.
  EXPECT_NEAR(Time::time(), first + 0.2f, 0.021f);
  while (selector_->CurrentWeaponIndex() != 3 && Time::time() < first + 1) Application::Step();
  EXPECT_NEAR(Time::time(), first + 0.3f, 0.021f) << "a switch runs 0.1 s";
  EXPECT_EQ(selector_->SelectedWeapon(), Weapon(3));
  EXPECT_TRUE(Weapon(3)->gameObject()->activeSelf());
  EXPECT_TRUE(Weapon(3)->Wielded());
  EXPECT_EQ(hub_->CurrentWeaponName->Get(), "c");
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(WeaponSelectorTest, ASwitchToTheCurrentOneOutOfRangeOrWhileReloadingIsRefused) {
  MakeSelector({"a", "b", "c"}, [](WeaponSelector* s) { s->InitialWeapon = 1; });
  // Covers 0.2 s until the request, 0.1 s of switching and the 0.2 s pause, 0.5 s together.
  // Refusals after this point are therefore not caused by the pause.
  Application::StepSeconds(0.6f);
  ASSERT_EQ(selector_->CurrentWeaponIndex(), 1);
  // Weapon 1 is already in hand, and -1 and 4 lie outside the valid range of 0 to 3.
  for (int n : {1, -1, 4}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(SwitchTo(n));
  }
  ASSERT_TRUE(hub_->Reload->TryBegin());
  EXPECT_FALSE(SwitchTo(2));
  // Three refusals come from the loop and one from the attempt during the reload.
  EXPECT_EQ(rig_.probe->refusedSwitches, 4);
  // Long enough for the reload to run out, after which the same switch to 2 is accepted.
  Application::StepSeconds(1);
  EXPECT_TRUE(SwitchTo(2));
  EXPECT_TRUE(SwitchTo(0)) << "putting the weapon away";
  EXPECT_EQ(selector_->SelectedWeapon(), nullptr);
  EXPECT_EQ(hub_->CurrentWeaponName->Get(), "");
}

// The deciding value is the WeaponType of the switch's target. With weapons 1 and 3 of type 2,
// going to 2 interrupts the running activities and going to 3 does not.
TEST_F(WeaponSelectorTest, ASwitchStopsReloadingZoomingAndAttackingFor04sUnlessItsTargetHasType2) {
  MakeSelector({"a", "b", "c"}, [](WeaponSelector* s) { s->InitialWeapon = 1; });
  // Set as a scene would set them: the weapons' default states take them when they first wake.
  Weapon(1)->WeaponType = 2;
  Weapon(3)->WeaponType = 2;
  Application::StepSeconds(0.6f);
  struct Case {
    int target;
    bool interrupts;
  };
  // Putting the weapon away (0) names weapon 1 as its target, so it interrupts nothing either.
  const Case cases[] = {{2, true}, {3, false}, {0, false}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ASSERT_TRUE(hub_->Zoom->TryBegin());
    ASSERT_TRUE(hub_->Attack->TryBegin());
    // No frame runs between this reading and the checks, so the blocked time can be compared with
    // exactly now + 0.4 s.
    const float now = Time::time();
    ASSERT_TRUE(hub_->SetWeapon->TryBeginWithArgument(c.target));
    EXPECT_EQ(hub_->Zoom->IsRunning(), !c.interrupts);
    EXPECT_EQ(hub_->Attack->IsRunning(), !c.interrupts);
    if (c.interrupts) {
      EXPECT_FLOAT_EQ(hub_->Zoom->NextAllowedStart(), now + 0.4f);
      EXPECT_FLOAT_EQ(hub_->Attack->NextAllowedStart(), now + 0.4f);
      // Reload was not running, yet it is blocked as well, so a reload cannot start in the middle
      // of the switch.
      EXPECT_FLOAT_EQ(hub_->Reload->NextAllowedStart(), now + 0.4f);
    }
    Application::StepSeconds(0.35f);
    EXPECT_EQ(selector_->CurrentWeaponIndex(), c.target);
    // Zoom and Attack are still running after a switch that did not interrupt them, so they are
    // ended here. The two waits add up to 0.45 s, which outlasts the 0.4 s block and lets the next
    // round start both again.
    hub_->Attack->End();
    hub_->Zoom->End();
    Application::StepSeconds(0.1f);
  }
}

// Wrapping round from weapon 3 to 1 costs two refused attempts on the probe. The steps back from 1
// to 3 and from 3 to 2 add none, so the count is still 2 further down.
TEST_F(WeaponSelectorTest, NextFromTheLastLandsOnTheFirstAfterTwoRefusalsAndPreviousFromTheFirstOnTheLast) {
  MakeSelector({"a", "b", "c"}, [](WeaponSelector* s) { s->InitialWeapon = 3; });
  Application::StepSeconds(0.6f);
  ASSERT_EQ(selector_->CurrentWeaponIndex(), 3);
  EXPECT_TRUE(hub_->SetNextWeapon->Try());
  EXPECT_EQ(rig_.probe->refusedSwitches, 2);
  Application::StepSeconds(0.35f);
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 1);

  EXPECT_TRUE(hub_->SetPrevWeapon->Try());
  Application::StepSeconds(0.35f);
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 3);
  EXPECT_TRUE(hub_->SetPrevWeapon->Try());
  Application::StepSeconds(0.35f);
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 2);
  EXPECT_EQ(rig_.probe->refusedSwitches, 2);

  // No frame is stepped after this request, so the switch is still running when the next weapon is
  // asked for.
  EXPECT_TRUE(hub_->SetWeapon->TryBeginWithArgument(1));
  EXPECT_FALSE(hub_->SetNextWeapon->Try()) << "nothing starts while a switch runs";
}

// Numbers follow the names, so Axe is 1 and Bow is 2 although Bow was added first. The start
// weapon is therefore the Axe.
TEST_F(WeaponSelectorTest, AWeaponIsSelectedByItsObjectsName) {
  MakeSelector({"Bow", "Axe"}, [](WeaponSelector* s) { s->InitialWeapon = 1; });
  Application::StepSeconds(0.6f);
  // The number 2 is refused although a weapon with that number exists: this request takes names.
  EXPECT_FALSE(hub_->SetWeaponByItem->Try(engine::Value(2)));
  EXPECT_FALSE(hub_->SetWeaponByItem->Try(engine::Value(std::string("Spear"))));
  EXPECT_FALSE(hub_->SetWeaponByItem->Try(engine::Value(std::string("Axe")))) << "already in hand";
  EXPECT_TRUE(hub_->SetWeaponByItem->Try(engine::Value(std::string("Bow"))));
  Application::StepSeconds(0.35f);
  EXPECT_EQ(selector_->SelectedWeapon()->gameObject()->name(), "Bow");
}

TEST_F(WeaponSelectorTest, TheVariantReloadsAnEmptyWeaponByItselfUnlessTurnedOffOrOfType2) {
  MakeSelector<WeaponSelectorVariant>({"a", "b"});
  Application::Step();
  EXPECT_FALSE(hub_->AutoReload->Try()) << "no weapon";
  // The weapon must read as empty before it is wielded, because the reload is triggered by the
  // wielding. The check falls 0.65 s after the switch was asked for: 0.35 s inside SwitchTo and
  // 0.3 s here.
  rig_.probe->loadedUnits = 0;
  EXPECT_TRUE(SwitchTo(1));
  Application::StepSeconds(0.3f);
  EXPECT_TRUE(hub_->Reload->IsRunning()) << "asked after the post-wield delay";
  // The reload is ended by hand, so that the attempts below start with none running and their
  // answers depend on the settings alone.
  hub_->Reload->End();
  Application::StepSeconds(0.5f);

  // The weapon is still empty here, so the two refusals come first from its type and then from the
  // switched-off setting. With both restored the same call succeeds.
  selector_->Weapons()[0]->WeaponType = 2;
  EXPECT_FALSE(hub_->AutoReload->Try());
  selector_->Weapons()[0]->WeaponType = 1;
  selector_->AutomaticReload = false;
  EXPECT_FALSE(hub_->AutoReload->Try());
  selector_->AutomaticReload = true;
  EXPECT_TRUE(hub_->AutoReload->Try());
  EXPECT_TRUE(hub_->Reload->IsRunning());
}

// Takes the same steps as the variant's test and waits longer, 0.85 s against 0.65 s, so a reload
// on the variant's schedule would have been seen.
TEST_F(WeaponSelectorTest, ThePlainSelectorLeavesAnEmptyWeaponAlone) {
  MakeSelector({"a"});
  Application::Step();
  rig_.probe->loadedUnits = 0;
  EXPECT_TRUE(SwitchTo(1));
  Application::StepSeconds(0.5f);
  EXPECT_FALSE(hub_->Reload->IsRunning());
}

TEST_F(WeaponSelectorTest, FiringIsAskedEveryAttackingFrameAlsoUnarmedButNeverDuringASwitchOrWithTheWeaponAway) {
  MakeSelector({"a", "b"});
  Application::Step();
  // A reference to the probe's own counter: it rises as frames run, and setting it to 0 further
  // down resets the probe.
  int& fired = rig_.probe->fireAttempts;
  Application::StepFrames(3);
  EXPECT_EQ(fired, 0) << "not attacking";
  ASSERT_TRUE(hub_->Attack->TryBegin());
  Application::StepFrames(3);
  EXPECT_EQ(fired, 3) << "unarmed";

  // A player that is not controlled locally asks for no shots by itself. With remoteFire set the
  // attempts resume, one a frame, taking the count from 3 to 5.
  rig_.probe->locallyControlled = false;
  Application::StepFrames(2);
  EXPECT_EQ(fired, 3);
  rig_.probe->remoteFire = true;
  Application::StepFrames(2);
  EXPECT_EQ(fired, 5);
  rig_.probe->locallyControlled = true;
  rig_.probe->remoteFire = false;

  // The attack is ended before the switch and forced on again after it has begun. It is then
  // really running during the switch, so the zero below is due to the switch and not to a stopped
  // attack.
  hub_->Attack->End();
  EXPECT_TRUE(hub_->SetWeapon->TryBeginWithArgument(1));
  hub_->Attack->Begin();  // past the pause the switch put on it
  fired = 0;
  while (hub_->SetWeapon->IsRunning()) Application::Step();
  EXPECT_EQ(fired, 0) << "during the switch";
  Application::StepFrames(2);
  EXPECT_EQ(fired, 2);
  // The attack keeps running while the weapon is put away. It is then wielded again before its
  // rendering is turned off, so the two conditions are tested separately.
  selector_->SelectedWeapon()->Wield(false);
  Application::StepFrames(2);
  EXPECT_EQ(fired, 2) << "the weapon is put away";
  selector_->SelectedWeapon()->Wield(true);
  selector_->SelectedWeapon()->SetRendering(false);
  Application::StepFrames(2);
  EXPECT_EQ(fired, 2) << "the weapon is not drawn";
}

TEST_F(WeaponSelectorTest, TheAttackStateIsSwitchedOffHalfASecondAfterTheAttackEnds) {
  MakeSelector({"a"}, [](WeaponSelector* s) { s->InitialWeapon = 1; });
  // Wielding refreshes the weapon's states for a moment, and a refresh falling inside the measured
  // half second would blur the result.
  Application::StepSeconds(1);  // past the states' refresh after wielding
  HeldWeapon* weapon = selector_->SelectedWeapon();
  ASSERT_TRUE(hub_->Attack->TryBegin());
  EXPECT_TRUE(weapon->IsStateEnabled("Attack"));
  EXPECT_EQ(hub_->CurrentWeaponGrip->Get(), 3);
  hub_->Attack->TryEnd();
  // The checks at 0.4 s and 0.55 s enclose the 0.5 s delay from both sides.
  Application::StepSeconds(0.4f);
  EXPECT_TRUE(weapon->IsStateEnabled("Attack"));
  Application::StepSeconds(0.15f);
  EXPECT_FALSE(weapon->IsStateEnabled("Attack"));
  EXPECT_EQ(hub_->CurrentWeaponGrip->Get(), 1);

  ASSERT_TRUE(hub_->Attack->TryBegin());
  hub_->Attack->TryEnd();
  // The second attack begins 0.2 s after the first ended, while the switch-off is still pending.
  // The check at 0.7 s lies past the moment it was due, so a leftover timer would show.
  Application::StepSeconds(0.2f);
  ASSERT_TRUE(hub_->Attack->TryBegin());
  Application::StepSeconds(0.5f);
  EXPECT_TRUE(weapon->IsStateEnabled("Attack")) << "attacking again";
}

TEST_F(WeaponSelectorTest, TheHubReadsTheCurrentWeaponAndNothingWithoutOne) {
  MakeSelector({"a", "b"}, [](WeaponSelector* s) { s->InitialWeapon = 2; });
  // One frame has run, but the start weapon is not asked for until 0.2 s later. The hub must
  // answer with empty values here rather than fail for want of a weapon.
  Application::Step();
  EXPECT_EQ(hub_->CurrentWeaponIndex->Get(), 0);
  EXPECT_EQ(hub_->CurrentWeaponName->Get(), "");
  EXPECT_FALSE(hub_->CurrentWeaponWielded->Get());
  EXPECT_EQ(hub_->CurrentWeaponType->Get(), 0);
  EXPECT_EQ(hub_->CurrentWeaponGrip->Get(), 0);
  Application::StepSeconds(0.4f);
  // The type is changed after the weapon has come to hand, so the 4 read below shows that the hub
  // asks the weapon each time and keeps no earlier copy.
  Weapon(2)->WeaponType = 4;
  EXPECT_EQ(hub_->CurrentWeaponIndex->Get(), 2);
  EXPECT_EQ(hub_->CurrentWeaponName->Get(), "b");
  EXPECT_TRUE(hub_->CurrentWeaponWielded->Get());
  EXPECT_EQ(hub_->CurrentWeaponType->Get(), 4);
  EXPECT_EQ(hub_->CurrentWeaponGrip->Get(), 1);
}

TEST_F(WeaponSelectorTest, BadNumbersAndMissingWeaponsAreReportedOnce) {
  MakeSelector({"a", "b"}, [](WeaponSelector* s) { s->InitialWeapon = 1; });
  Application::StepSeconds(0.6f);
  // An instant switch to a number that does not exist logs one error and leaves weapon 1 in hand.
  // The valid one that follows takes effect inside the call, with no frame needed.
  selector_->SwitchInstantly(7);
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 1);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("Player (WeaponSelector): there is no weapon number 7"));
  selector_->SwitchInstantly(2);
  EXPECT_EQ(selector_->SelectedWeapon(), Weapon(2));
  EXPECT_FALSE(Weapon(1)->gameObject()->activeSelf());

  log.Clear();
  // Builds a second player, this time without weapons. Its selector reports that once and disables
  // itself, so five frames still leave a single error.
  MakeSelector({});
  Application::StepFrames(5);
  EXPECT_FALSE(selector_->enabled());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("WeaponSelector): found no weapons"));
}

TEST_F(WeaponSelectorTest, AGroupUnderAWeaponStaysEmptyAndTheFirstFrameRunsOnceWithoutWeapons) {
  // The callback uses the rig that MakeSelector has just filled in. It makes three weapons: "a"
  // under the arsenal, "holster" directly under the player and "knife" under the holster.
  MakeSelector({"a"}, [&](WeaponSelector*) {
    GameObject* holster = rig_.AddWeapon<HeldWeapon>("holster", rig_.player)->gameObject();
    rig_.AddWeapon<HeldWeapon>("knife", holster);
  });
  // One group per parent met: the arsenal, the player (all its weapons) and the holster.
  ASSERT_EQ(selector_->WeaponLists().size(), 3u);
  EXPECT_EQ(selector_->WeaponLists()[0].size(), 1u);
  EXPECT_EQ(selector_->WeaponLists()[1].size(), 3u);
  // The holster is a weapon itself, so the group it heads stays empty and an error is logged,
  // while the knife still counts in the player's group of three.
  EXPECT_TRUE(selector_->WeaponLists()[2].empty());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("the weapons' parent is a weapon itself"));

  log.Clear();
  // Chooses the empty group before any frame has run. The index still goes from -1 to 0, so the
  // first frame's work is done even with nothing to select.
  selector_->UseWeaponList(2);
  Application::StepFrames(5);
  EXPECT_EQ(log.ErrorCount(), 1) << "said once, not every frame";
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 0);
  selector_->UseWeaponList(1);
  EXPECT_EQ(selector_->Weapons().size(), 3u);
  // Groups are numbered from 0, so 3 is one past the last of the three and changes nothing.
  selector_->UseWeaponList(3);
  EXPECT_EQ(selector_->Weapons().size(), 3u) << "no such group: the active one stays";
}

TEST_F(WeaponSelectorTest, ARefusedStartWeaponIsAWarningNamingIt) {
  MakeSelector({"a", "b"}, [](WeaponSelector* s) { s->InitialWeapon = 2; });
  Application::Step();
  // Ending the idle activity with an argument blocks it for that many seconds. The request for
  // weapon 2, due 0.2 s after the first frame, falls inside that second and is refused.
  hub_->SetWeapon->End(1);  // nothing may switch for a second
  Application::StepSeconds(0.4f);
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("Player (WeaponSelector): could not wield the start weapon 'b'"));
}

TEST_F(WeaponSelectorTest, TheCurrentWeaponGoesOnALayerWithItsChildren) {
  MakeSelector({"a"}, [](WeaponSelector* s) { s->InitialWeapon = 1; });
  WeaponRig::Child("sight", Weapon(1)->gameObject());
  // Called before any frame, when no weapon is current, so the layer stays 0. The same call after
  // the start weapon is out reaches the weapon and its child.
  selector_->PutWeaponOnLayer(12);
  EXPECT_EQ(Weapon(1)->gameObject()->layer(), 0) << "no current weapon yet";
  Application::StepSeconds(0.6f);
  selector_->PutWeaponOnLayer(12);
  EXPECT_EQ(Weapon(1)->gameObject()->layer(), 12);
  EXPECT_EQ(Weapon(1)->transform()->GetChild(0)->gameObject()->layer(), 12);
}

}  // namespace weapon_selector_test
