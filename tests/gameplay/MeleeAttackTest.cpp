/*
 * Drives a knife through the player's event hub and checks when it swings, how long a swing lasts,
 * when its emitter fires and which attack state is picked. Wake builds the player, knife, emitter
 * and MeleeAttack, wakes them and waits until the knife is raised; the tests then hold the Attack
 * activity and step frames of 0.01 s. Swings are read from the weapon's swing state, shots from
 * the ammunition the emitter asks for, which EndlessAmmo grants and counts.
 */
#include "gameplay/weapons/MeleeAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "gameplay/weapons/RaycastBullet.h"
#include "gameplay/weapons/WeaponEmitter.h"
#include "player/FirstPersonCamera.h"
#include "support/EngineTest.h"

#include <functional>

namespace melee_attack_test {

using engine::Application;
using engine::GameObject;
using gameplay::FirstPersonWeapon;
using gameplay::MeleeAttack;
using weapon_test_rig::WeaponRig;

// A melee weapon never runs dry; counts the shots.
class EndlessAmmo : public engine::Behaviour {
  LANTERN_OBJECT(EndlessAmmo, engine::Behaviour)
  int shots = 0;
  void OnEnable() override { GetComponent<framework::PlayerEventHub>()->AttachListener(this); }
  bool OnAttempt_DepleteAmmo() { return ++shots, true; }
};
LANTERN_REGISTER(EndlessAmmo) { LANTERN_CALLABLE(OnAttempt_DepleteAmmo); }

class MeleeAttackTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(0.01f);
  }
  // The state's text is a single line naming the component it applies to, for example
  // "ComponentType MeleeAttack", and sets no values.
  static framework::ComponentState State(const char* type, const std::string& name) {
    return framework::ComponentState(type, name, new engine::TextAsset(std::string("ComponentType ") + type + "\n", name));
  }
  // Runs configure after the defaults but before the player is activated, so what it sets is what
  // the components see on waking; changes made to the returned MeleeAttack come after that. The
  // closing 1.5 s leave the knife raised.
  MeleeAttack* Wake(const std::function<void(MeleeAttack*)>& configure = {}) {
    rig = WeaponRig::Begin();
    ammo = rig.player->AddComponent<EndlessAmmo>();
    rig.camera->AddComponent<player::FirstPersonCamera>();
    weapon = rig.AddWeapon<FirstPersonWeapon>("Knife", rig.camera);
    weapon->IdleShakeRate = 0;
    weapon->States = {State("FirstPersonWeapon", MeleeAttack::kDefaultRaiseState),
                      State("FirstPersonWeapon", MeleeAttack::kDefaultSwingState)};
    weapon->gameObject()->AddComponent<engine::AudioSource>();
    GameObject* blade = GameObject::CreateAsset("Blade");
    blade->AddComponent<gameplay::RaycastBullet>()->Range = 2;
    auto* emitter = weapon->gameObject()->AddComponent<gameplay::WeaponEmitter>();
    emitter->ProjectileTemplate = blade;
    auto* melee = weapon->gameObject()->AddComponent<MeleeAttack>();
    melee->SwingSounds = {gameplay_test::Clip("Swish", 0.05f)};
    if (configure) configure(melee);
    rig.player->SetActive(true);
    Application::Step();
    weapon->Wield(true);
    Application::StepSeconds(1.5f);
    return melee;
  }
  // Steps for that long, counting the swings (the weapon entering its swing state).
  int Swings(float seconds) {
    int swings = 0;
    // Starting from the present state keeps a swing already under way from being counted; after
    // that each change from not swinging to swinging adds one.
    bool swinging = Swinging();
    for (float t = 0; t < seconds; t += 0.01f) {
      Application::Step();
      if (Swinging() && !swinging) ++swings;
      swinging = Swinging();
    }
    return swings;
  }
  bool Swinging() const { return weapon->IsStateEnabled(MeleeAttack::kDefaultSwingState); }
  WeaponRig rig;
  EndlessAmmo* ammo = nullptr;
  FirstPersonWeapon* weapon = nullptr;
};

TEST_F(MeleeAttackTest, HoldingTheAttackSwingsOnceASecondButNotDuringASwitch) {
  Wake();
  ASSERT_TRUE(rig.hub->Attack->TryBegin());
  EXPECT_EQ(Swings(3.05f), 3);
  rig.hub->Attack->End();
  Application::StepSeconds(1.5f);
  // A switch lasts a second.
  ASSERT_TRUE(rig.hub->SetWeapon->TryBeginWithArgument(2));
  ASSERT_TRUE(rig.hub->Attack->TryBegin());
  EXPECT_EQ(Swings(0.9f), 0);
}

TEST_F(MeleeAttackTest, AHitEndsAfterTwoThirdsOfASecondAndFiresOnceAMissAfterOneAndAHalf) {
  for (bool wall : {true, false}) {
    SCOPED_TRACE(wall);
    // Centred at 1.5 and 0.2 thick, the wall has its near face at z = 1.4, within the blade's
    // range of 2.
    if (wall) gameplay_test::Box("Wall", {0, 1.6f, 1.5f}, {4, 4, 0.2f});
    Wake();
    ASSERT_TRUE(rig.hub->Attack->TryBegin());
    Application::Step();
    // Both waits give up 2 s after this moment, so a swing that never starts or ends fails the
    // check below instead of hanging the test.
    const float start = engine::Time::time();
    while (!Swinging() && engine::Time::time() < start + 2) Application::Step();
    while (Swinging() && engine::Time::time() < start + 2) Application::Step();
    EXPECT_NEAR(engine::Time::time() - start, wall ? 0.66f : 1.05f, 0.035f);
    rig.hub->Attack->End();
    Application::StepSeconds(1.0f);
    EXPECT_EQ(ammo->shots, wall ? 1 : 0) << "the emitter fires on a hit only";
    // The next round builds its own player, and the wall has to be gone before the round that
    // swings at nothing.
    engine::Object::DestroyImmediate(rig.player);
    if (GameObject* w = GameObject::Find("Wall")) engine::Object::DestroyImmediate(w);
  }
}

TEST_F(MeleeAttackTest, SwingsFasterThanTheIntervalTheEmitterWasGivenFireItOnceAnInterval) {
  gameplay_test::Box("Wall", {0, 1.6f, 1.5f}, {4, 4, 0.2f});
  MeleeAttack* melee = Wake([](MeleeAttack* m) {
    m->WindUpTime = 0.1f;
    m->RandomAttackStates = false;
  });
  // Quicker swings than the second the emitter took on awake, as a state of the weapon could give.
  melee->AttackInterval = 0.3f;
  ASSERT_TRUE(rig.hub->Attack->TryBegin());
  // Hits 0.21 s into each swing: the emitter fires at the first and at the one 1.2 s later.
  EXPECT_EQ(Swings(2.05f), 7);
  // The first shot comes at 0.21 s; hits at 0.51, 0.81 and 1.11 are less than a second later, the
  // one at 1.41 is not, and 1.71 and 2.01 are again too soon.
  EXPECT_EQ(ammo->shots, 2);
}

TEST_F(MeleeAttackTest, TwoStatesAlwaysGiveTheVariantAndThreeRepeatHalfAsOften) {
  for (int variants : {1, 2}) {
    SCOPED_TRACE(variants);
    MeleeAttack* melee = Wake([variants](MeleeAttack* m) {
      for (int i = 0; i < variants; ++i) m->States.Add(State("MeleeAttack", "Variant" + std::to_string(i)));
    });
    engine::Random::InitState(7);
    int repeats = 0;
    // Read before the loop, so the first pick counts too: with one variant, 1000 repeats need the
    // index to be the same before that pick.
    int last = melee->LastAttackState();
    for (int i = 0; i < 1000; ++i) {
      melee->PickAttackState();
      EXPECT_LT(melee->LastAttackState(), variants);
      repeats += melee->LastAttackState() == last ? 1 : 0;
      last = melee->LastAttackState();
    }
    if (variants == 1) {
      EXPECT_EQ(repeats, 1000);
    } else {
      EXPECT_GT(repeats, 290);  // a third, against two thirds that change
      EXPECT_LT(repeats, 380);
    }
    engine::Object::DestroyImmediate(rig.player);
  }
}

}  // namespace melee_attack_test
