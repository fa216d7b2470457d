/*
 * Fires a weapon emitter through the player's hub and checks its dry-fire clicks, recoil, flash,
 * launch delay and firing interval. SetUp() leaves the player inactive with a probe on the root
 * and a recording weapon on the gun, so a test can add and configure an emitter before anything
 * wakes. Wake() does this for the plain cases. After that hub->Fire->Try() asks for a shot, the
 * probe supplies ammunition and view, and the results are read from the weapon's recorded forces,
 * the gun's audio history and the projectile clones in the scene. The last test builds its own
 * player with WeaponRig.
 */
#include "gameplay/weapons/WeaponEmitter.h"

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/AuthorityFlag.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/weapons/FireFlash.h"
#include "gameplay/weapons/FirstPersonWeaponEmitter.h"
#include "support/EngineTest.h"

#include <cmath>
#include <vector>

namespace weapon_emitter_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using gameplay::WeaponEmitter;

// Answers what the weapon emitter asks of the player: ammunition, the view, the gaze point and who
// controls the player.
class ShooterProbe : public engine::Behaviour {
  LANTERN_OBJECT(ShooterProbe, engine::Behaviour)
  int ammo = 0;
  bool firstPerson = true;
  bool local = true;
  Vector3 lookPoint;
  // Needs the hub on the same object, since the result is used unchecked; SetUp() adds it before
  // the probe.
  void OnEnable() override { GetComponent<framework::PlayerEventHub>()->AttachListener(this); }
  // Takes one unit for each granted attempt and refuses at zero, so the count never goes below
  // zero here and tells a test whether a shot was paid for.
  bool OnAttempt_DepleteAmmo() {
    if (ammo <= 0) return false;
    --ammo;
    return true;
  }
  bool OnGet_FirstPersonView() { return firstPerson; }
  bool OnGet_BodyYawTracking() { return local; }
  Vector3 OnGet_LookPoint() { return lookPoint; }
  std::string OnGet_CurrentWeaponName() { return "Gun"; }
};
LANTERN_REGISTER(ShooterProbe) {
  LANTERN_CALLABLE(OnAttempt_DepleteAmmo);
  LANTERN_CALLABLE(OnGet_FirstPersonView);
  LANTERN_CALLABLE(OnGet_BodyYawTracking);
  LANTERN_CALLABLE(OnGet_LookPoint);
  LANTERN_CALLABLE(OnGet_CurrentWeaponName);
}

// A held weapon that keeps the forces it is given instead of moving.
class KickedWeapon : public gameplay::HeldWeapon {
  LANTERN_OBJECT(KickedWeapon, gameplay::HeldWeapon)
  std::vector<Vector3> positionForces, rotationForces;
  // Nothing is passed to the base class, so recoil leaves the gun's pose alone and tests can rely
  // on the rotation they set.
  void AddForce(const Vector3& position, const Vector3& rotation) override {
    positionForces.push_back(position);
    rotationForces.push_back(rotation);
  }
};
LANTERN_REGISTER(KickedWeapon) {}

// A first-person weapon that keeps the kicks of its pivot's springs.
class KickedFirstPersonWeapon : public gameplay::FirstPersonWeapon {
  LANTERN_OBJECT(KickedFirstPersonWeapon, gameplay::FirstPersonWeapon)
  std::vector<Vector3> positionForces;
  void AddForce(const Vector3& position, const Vector3& rotation) override {
    positionForces.push_back(position);
    // Passed on after recording, unlike in KickedWeapon, so the springs still receive the kick.
    FirstPersonWeapon::AddForce(position, rotation);
  }
};
LANTERN_REGISTER(KickedFirstPersonWeapon) {}

class WeaponEmitterTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Fixes the frame at 0.01 s, which makes frame counts readable as time: 30 frames are 0.3 s.
    Application::SetFrameDelta(0.01f);
    player = GameObject::Create("Player");
    player->SetActive(false);
    hub = player->AddComponent<framework::FirstPersonEventHub>();
    probe = player->AddComponent<ShooterProbe>();
    gun = GameObject::Create("Gun");
    gun->transform()->SetParent(player->transform());
    gun->AddComponent<engine::AudioSource>();
    weapon = gun->AddComponent<KickedWeapon>();
    projectile = GameObject::CreateAsset("Projectile");
  }
  // Sets the fields before the player is activated, so the emitter wakes with them. A test that
  // needs further settings at that moment adds its emitter itself.
  template <typename E = WeaponEmitter>
  E* Wake() {
    auto* emitter = gun->AddComponent<E>();
    emitter->ProjectileTemplate = projectile;
    emitter->DryFireSound = gameplay_test::Clip("Click", 0.05f);
    player->SetActive(true);
    Application::Step();
    return emitter;
  }
  // Counts every one-shot on the gun's source, whatever its clip.
  int Clicks() const { return static_cast<int>(gun->GetComponent<engine::AudioSource>()->oneShotHistory().size()); }
  // Matches the clone's full name, so the template called "Projectile" is not counted.
  static int Projectiles() {
    int count = 0;
    for (engine::Transform* t : GameObject::FindObjectsOfType<engine::Transform>())
      count += t->gameObject()->name() == "Projectile (Clone)" ? 1 : 0;
    return count;
  }

  GameObject* player = nullptr;
  GameObject* gun = nullptr;
  GameObject* projectile = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  ShooterProbe* probe = nullptr;
  KickedWeapon* weapon = nullptr;
};

TEST_F(WeaponEmitterTest, ATriggerHeldOnAnEmptyWeaponClicksOnceUntilReleased) {
  Wake();
  // The trigger is held from here on. With no ammunition all thirty tries fail, yet they may give
  // only one click and one kick between them.
  ASSERT_TRUE(hub->Attack->TryBegin());
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_FALSE(hub->Fire->Try());
    Application::Step();
  }
  EXPECT_EQ(Clicks(), 1);
  ASSERT_EQ(weapon->positionForces.size(), 1u);
  EXPECT_GT(weapon->positionForces[0].z, 0.0f) << "a small kick the other way";

  hub->Attack->End();  // released 0.3 s after the click: a new pull clicks at once
  EXPECT_FALSE(hub->Fire->Try());
  EXPECT_EQ(Clicks(), 2);

  ASSERT_TRUE(hub->Attack->TryBegin());
  hub->Attack->End();  // released at once: 0.1 s must pass
  probe->ammo = 1;
  // Fails although a round is loaded, since the 0.1 s has not passed; the final count of two shows
  // that this refusal is silent.
  EXPECT_FALSE(hub->Fire->Try());
  Application::StepSeconds(0.11f);
  EXPECT_TRUE(hub->Fire->Try());
  EXPECT_EQ(probe->ammo, 0);
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(WeaponEmitterTest, AZRollKicksBetweenHalfAndAllOfItToARandomSide) {
  WeaponEmitter* emitter = Wake();
  emitter->RecoilRotationForce = {-10, 0, 4};
  bool left = false, right = false;
  // Many draws are needed to see both sides. If the sides are equally likely, all 200 falling on
  // one has a chance of 2 × 0.5^200.
  for (int i = 0; i < 200; ++i) emitter->Recoil();
  for (const Vector3& force : weapon->rotationForces) {
    EXPECT_EQ(force.x, -10.0f);
    // With a z of 4 the size must lie between 2 and 4, so it is never zero and the sign below
    // always names a side.
    EXPECT_GE(std::fabs(force.z), 2.0f);
    EXPECT_LE(std::fabs(force.z), 4.0f);
    (force.z > 0 ? right : left) = true;
  }
  EXPECT_TRUE(left && right);
}

TEST_F(WeaponEmitterTest, InThirdPersonABarrelPointingElsewhereOnlyLightsTheFlash) {
  GameObject* flash = GameObject::CreateAsset("Flash");
  flash->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
  flash->AddComponent<engine::Light>();
  flash->AddComponent<gameplay::FireFlash>();
  // Ten units away and 50° below the horizon, about (0, -7.66, 6.43).
  probe->lookPoint = Vector3(0, -std::sin(engine::Mathf::Deg2Rad * 50), std::cos(engine::Mathf::Deg2Rad * 50)) * 10;
  auto* emitter = gun->AddComponent<WeaponEmitter>();
  emitter->FireFlashTemplate = flash;
  emitter->ProjectileTemplate = projectile;  // the shot's rotation is taken when projectiles leave
  emitter->FireFlashPitchLimit = 30;
  player->SetActive(true);
  Application::Step();
  auto* renderer = emitter->FireFlashObject()->GetComponent<engine::Renderer>();
  auto* light = emitter->FireFlashObject()->GetComponent<engine::Light>();
  Application::StepFrames(20);

  probe->firstPerson = false;
  // One round for each of the two shots.
  probe->ammo = 2;
  // The barrel pitched 10° down, the shot 50°: 40° apart.
  gun->transform()->SetRotation(engine::Quaternion::Euler(10, 0, 0));
  // The 40° difference exceeds the limit of 30, so the flash mesh stays hidden while its light
  // still comes on.
  ASSERT_TRUE(hub->Fire->Try());
  EXPECT_FALSE(renderer->enabled());
  EXPECT_TRUE(light->enabled());

  Application::StepFrames(60);
  // The barrel and gaze point are as before, so the change of view alone must bring the mesh back.
  probe->firstPerson = true;
  ASSERT_TRUE(hub->Fire->Try());
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(WeaponEmitterTest, ARemotePlayersProjectilesIgnoreTheLaunchDelay) {
  struct Case {
    bool networked;
    bool local;
    bool atOnce;
  };
  WeaponEmitter* emitter = nullptr;
  // Only the player who is networked and not local launches at once; being one without the other
  // keeps the delay.
  for (Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(c.networked);
    SCOPED_TRACE(c.local);
    framework::AuthorityFlag::Networked = c.networked;
    probe->local = c.local;
    probe->ammo = 1;
    // One emitter serves all cases and is built in the first round, after the flag and the probe
    // have been set.
    if (emitter == nullptr) {
      emitter = gun->AddComponent<WeaponEmitter>();
      emitter->ProjectileTemplate = projectile;
      emitter->ProjectileLaunchDelay = 0.1f;
      player->SetActive(true);
      Application::Step();
    }
    // Taken anew in each round, because clones from earlier rounds may still be there.
    const int before = Projectiles();
    ASSERT_TRUE(hub->Fire->Try());
    EXPECT_EQ(Projectiles() > before, c.atOnce);
    // Skipping the delay must not be done by overwriting the setting, or later shots would lose it
    // too.
    EXPECT_NEAR(emitter->ProjectileLaunchDelay, 0.1f, 1e-6f);
    // Well beyond the 0.1 s delay, so the projectile must be out in every case.
    Application::StepSeconds(0.3f);
    EXPECT_GT(Projectiles(), before);
  }
  // The flag is static and would otherwise carry over into whatever runs next.
  framework::AuthorityFlag::Networked = false;
}

TEST_F(WeaponEmitterTest, AFirstPersonEmitterWithoutARateFiresAtTheLengthOfItsAnimation) {
  auto* emitter = gun->AddComponent<gameplay::FirstPersonWeaponEmitter>();
  emitter->ProjectileTemplate = projectile;
  emitter->FiringRate = 0;
  emitter->FireAnimation = engine::AnimationClip::Create("Fire", 0.8f);
  player->SetActive(true);
  Application::Step();
  // Despite its name the rate is an interval in seconds: with 0 given it becomes the clip's 0.8.
  // The try after 0.5 s is therefore too early and the one after 0.81 s succeeds.
  EXPECT_NEAR(emitter->FiringRate, 0.8f, 1e-6f);
  // Ten rounds rule out an empty weapon as the reason for the refusal.
  probe->ammo = 10;
  EXPECT_TRUE(hub->Fire->Try());
  Application::StepSeconds(0.5f);
  EXPECT_FALSE(hub->Fire->Try());
  Application::StepSeconds(0.31f);
  EXPECT_TRUE(hub->Fire->Try());
}

TEST_F(WeaponEmitterTest, EveryFirstPersonShotKicksTheWeaponTwice) {
  for (float delay : {0.0f, 0.1f}) {
    SCOPED_TRACE(delay);
    weapon_test_rig::WeaponRig rig = weapon_test_rig::WeaponRig::Begin();
    auto* kicked = rig.AddWeapon<KickedFirstPersonWeapon>("Gun", rig.camera);
    auto* emitter = kicked->gameObject()->AddComponent<gameplay::FirstPersonWeaponEmitter>();
    emitter->ProjectileTemplate = projectile;
    emitter->RecoilDelay = delay;
    rig.player->SetActive(true);
    Application::StepSeconds(0.5f);
    // Drops any kicks recorded while the rig woke and settled, so only those of the shot are
    // counted.
    kicked->positionForces.clear();
    emitter->Fire();
    // Without a delay both kicks come inside Fire(); with 0.1 s neither has come yet, and both
    // must be there 0.15 s later.
    EXPECT_EQ(kicked->positionForces.size(), delay == 0 ? 2u : 0u);
    Application::StepSeconds(0.15f);
    ASSERT_EQ(kicked->positionForces.size(), 2u);
    // Each kick carries the full force; it is not one force split in two.
    for (const Vector3& force : kicked->positionForces) EXPECT_EQ(force, emitter->RecoilPositionForce);
    // Clears the rig away before the next round builds another player and main camera.
    engine::Object::DestroyImmediate(rig.player);
  }
}

}  // namespace weapon_emitter_test
