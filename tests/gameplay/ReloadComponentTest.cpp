/*
 * Drives reloads through the player's event hub, with a probe that plays the inventory and answers
 * questions about the current weapon's units. Beginning the hub's Reload activity starts the
 * component's sound and sets how long the activity runs. When it ends, the component asks the hub
 * for a refill, which the probe counts. Wake builds the player and gun for any of the reload
 * types, so the variants are tested on the same setup.
 */
#include "gameplay/weapons/ReloadComponent.h"

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "support/EngineTest.h"

namespace reload_component_test {

using engine::Application;
using engine::GameObject;
using gameplay::ReloadComponent;

// Stands in for the player's inventory: the current weapon's units and the refills asked.
class UnitsProbe : public engine::Behaviour {
  LANTERN_OBJECT(UnitsProbe, engine::Behaviour)
  bool wielded = true;
  int loaded = 9;
  int capacity = 10;
  int spare = 5;
  int refills = 0;
  // Looks the hub up by its base type, which also finds the first-person hub that Wake adds.
  void OnEnable() override { GetComponent<framework::PlayerEventHub>()->AttachListener(this); }
  bool OnGet_CurrentWeaponWielded() { return wielded; }
  int OnGet_CurrentWeaponAmmoCount() { return loaded; }
  int OnGet_CurrentWeaponMaxAmmoCount() { return capacity; }
  int OnGet_CurrentWeaponClipCount() { return spare; }
  // The comma operator counts the request and then reports success, without changing the units.
  bool OnAttempt_RefillCurrentWeapon() { return ++refills, true; }
};
LANTERN_REGISTER(UnitsProbe) {
  LANTERN_CALLABLE(OnGet_CurrentWeaponWielded);
  LANTERN_CALLABLE(OnGet_CurrentWeaponAmmoCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponMaxAmmoCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponClipCount);
  LANTERN_CALLABLE(OnAttempt_RefillCurrentWeapon);
}

class ReloadComponentTest : public lantern_test::EngineTest {
 protected:
  // Builds a player with a gun below it and returns the reload component ready for use. The gun is
  // put under the inactive player before it gets its components, so they wake together with the
  // hub and the probe, after the time and sound are set.
  template <typename R = ReloadComponent>
  R* Wake(float reloadTime = 1) {
    player = GameObject::Create("Player");
    player->SetActive(false);
    hub = player->AddComponent<framework::FirstPersonEventHub>();
    units = player->AddComponent<UnitsProbe>();
    gun = GameObject::Create("Gun");
    gun->transform()->SetParent(player->transform());
    gun->AddComponent<engine::AudioSource>();
    gun->AddComponent<gameplay::HeldWeapon>();
    R* reload = gun->AddComponent<R>();
    reload->ReloadTime = reloadTime;
    reload->ReloadSound = gameplay_test::Clip("Reload", 0.5f);
    player->SetActive(true);
    Application::Step();
    return reload;
  }
  // Counts the one-shot sounds played so far, including those that have ended.
  int Sounds() const { return static_cast<int>(gun->GetComponent<engine::AudioSource>()->oneShotHistory().size()); }

  GameObject* player = nullptr;
  GameObject* gun = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  UnitsProbe* units = nullptr;
};

TEST_F(ReloadComponentTest, AReloadNeedsTheWeaponInHandRoomAndSpareUnits) {
  struct Case {
    bool wielded;
    int loaded, capacity, spare;
    bool can;
  };
  // A full weapon (10 of 10) or no spare units refuses the reload. A capacity of 0 does not count
  // as full: 0 of 0 with one spare may reload, while 7 of 0 fails for want of spares.
  const Case cases[] = {
      {true, 10, 10, 5, false}, {true, 9, 10, 0, false}, {true, 9, 10, 5, true},
      {true, 0, 0, 1, true},    {true, 7, 0, 0, false},  {false, 9, 10, 5, false},
  };
  ReloadComponent* reload = Wake();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wielded << " " << c.loaded << "/" << c.capacity << " +" << c.spare);
    units->wielded = c.wielded;
    units->loaded = c.loaded;
    units->capacity = c.capacity;
    units->spare = c.spare;
    EXPECT_EQ(reload->CanReload(), c.can);
  }
}

TEST_F(ReloadComponentTest, TheReloadLastsItsTimeThenAsksTheRefillOnce) {
  Wake(2);
  // Short frames keep the end of the reload close to its set time, so checks at 1.9 s and 2.1 s
  // can bracket the 2 s.
  Application::SetFrameDelta(0.05f);
  ASSERT_TRUE(hub->Reload->TryBegin());
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(hub->CurrentWeaponReloadDuration->Get(), 2.0f);
  Application::StepSeconds(1.9f);
  EXPECT_TRUE(hub->Reload->IsRunning());
  EXPECT_EQ(units->refills, 0);
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(hub->Reload->IsRunning());
  EXPECT_EQ(units->refills, 1);
}

TEST_F(ReloadComponentTest, WithoutAReloadTimeTheAnimationSetsTheLength) {
  // A time of 0 leaves the length to the clip of 1.5 s, which the checks at 1.4 s and 1.6 s
  // bracket.
  auto* reload = Wake<gameplay::ReloadComponentVariant>(0);
  reload->ReloadAnimation = engine::AnimationClip::Create("Reload", 1.5f);
  Application::SetFrameDelta(0.05f);
  ASSERT_TRUE(hub->Reload->TryBegin());
  Application::StepSeconds(1.4f);
  EXPECT_TRUE(hub->Reload->IsRunning());
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(hub->Reload->IsRunning());
}

TEST_F(ReloadComponentTest, TheFirstPersonMotionIgnoresASecondStartWhileItsFirstStepIsPending) {
  auto* reload = Wake<gameplay::FirstPersonReloadComponent>(2);
  ASSERT_TRUE(hub->Reload->TryBegin());
  // TryBegin has already started the motion once, so this direct call must add no second sound.
  reload->OnReloadStart();
  EXPECT_EQ(Sounds(), 1);
  // Long enough for the pending first step to run, yet well within the 2 s reload. A new start is
  // then accepted and plays the sound again.
  Application::StepSeconds(0.45f);
  reload->OnReloadStart();
  EXPECT_EQ(Sounds(), 2) << "the first step has run";
}

}  // namespace reload_component_test
