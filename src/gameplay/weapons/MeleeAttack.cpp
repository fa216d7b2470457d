/*
 * Runs a melee attack as a chain of timed steps: Update starts it and schedules Swing, Swing
 * schedules TestImpact, and that leads to Hit or Miss, each of which schedules End. Once started,
 * the chain doesn't look at the attack input again. The ray cast here only decides between Hit and
 * Miss; the damage comes from the emitter, whose bullet casts its own ray.
 */
#include "gameplay/weapons/MeleeAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "framework/LayerUtility.h"
#include "framework/TimerScheduler.h"
#include "gameplay/body/BodyAnimationDriver.h"
#include "gameplay/weapons/FirstPersonWeaponEmitter.h"

namespace gameplay {

using engine::Vector3;
using framework::TimerCallback;
using framework::TimerScheduler;

LANTERN_REGISTER(MeleeAttack) {
  LANTERN_FIELD(RaiseState);
  LANTERN_FIELD(SwingState);
  LANTERN_FIELD(WindUpTime);
  LANTERN_FIELD(SwingTime);
  LANTERN_FIELD(AttackInterval);
  LANTERN_FIELD(SwingSoftness);
  LANTERN_FIELD(SwingPositionForce);
  LANTERN_FIELD(SwingRotationForce);
  LANTERN_FIELD(ImpactDelay);
  LANTERN_FIELD(ImpactPositionForce);
  LANTERN_FIELD(ImpactSecondaryPositionForce);
  LANTERN_FIELD(ImpactRotationForce);
  LANTERN_FIELD(ImpactSecondaryRotationForce);
  LANTERN_FIELD(RandomAttackStates);
  LANTERN_FIELD(SwingSounds);
  LANTERN_FIELD(SwingSoundPitch);
  LANTERN_CALLABLE(RefreshSpawnPoint);
  LANTERN_CALLABLE(OnMessage_ToggleView);
}

MeleeAttack::MeleeAttack() : RaiseState(kDefaultRaiseState), SwingState(kDefaultSwingState) {}

framework::PlayerEventHub* MeleeAttack::Hub() {
  if (!hub_) hub_ = dynamic_cast<framework::PlayerEventHub*>(EventHub());
  return hub_.get();
}

FirstPersonWeapon* MeleeAttack::Weapon() {
  if (!weapon_) weapon_ = GetComponent<FirstPersonWeapon>();
  return weapon_.get();
}

// Settles once which emitter the attack fires. A FirstPersonWeaponEmitter is switched off and
// replaced by a new WeaponEmitter, another kind of emitter is used as it is, and if there is none
// a WeaponEmitter is added.
ProjectileEmitter* MeleeAttack::Emitter() {
  if (!emitter_) {
    ProjectileEmitter* found = GetComponent<ProjectileEmitter>();
    // A first-person emitter would start the shot at the camera on its own terms: a plain weapon
    // emitter takes its place.
    if (auto* firstPerson = dynamic_cast<FirstPersonWeaponEmitter*>(found)) firstPerson->SetEnabled(false);
    if (found == nullptr || dynamic_cast<FirstPersonWeaponEmitter*>(found) != nullptr)
      found = gameObject()->AddComponent<WeaponEmitter>();
    emitter_ = found;
  }
  return emitter_.get();
}

player::FirstPersonCamera* MeleeAttack::Camera() {
  if (!camera_) camera_ = Root()->gameObject()->GetComponentInChildren<player::FirstPersonCamera>(true);
  return camera_.get();
}

engine::Transform* MeleeAttack::Body() {
  if (!body_) {
    if (auto* body = Root()->gameObject()->GetComponentInChildren<BodyAnimationDriver>(true))
      body_ = body->transform();
  }
  if (!body_) {
    if (auto* controller = Root()->gameObject()->GetComponentInChildren<engine::CharacterController>(true))
      body_ = controller->transform();
  }
  return body_.get();
}

// Searches once and remembers even a failure, so the warning appears at most once per component. A
// projectile template changed after the first call therefore doesn't change the reach.
RaycastBullet* MeleeAttack::Bullet() {
  if (!bullet_sought_) {
    bullet_sought_ = true;
    ProjectileEmitter* emitter = Emitter();
    if (emitter->ProjectileTemplate) bullet_ = emitter->ProjectileTemplate->GetComponent<RaycastBullet>();
    if (!bullet_) engine::Debug::LogWarningf(kNoBulletWarningFormat, gameObject()->name(), kDefaultReach);
  }
  return bullet_.get();
}

void MeleeAttack::Awake() {
  StateComponent::Awake();
  ProjectileEmitter* emitter = Emitter();
  emitter->FiringRate = AttackInterval;
  emitter->ProjectileLaunchDelay = WindUpTime;
  emitter->ProjectileSize = 1;
  emitter->ProjectilesPerShot = 1;
  emitter->ProjectileScatter = 0;
  if (auto* weaponEmitter = dynamic_cast<WeaponEmitter*>(emitter)) {
    weaponEmitter->RefireDelay = AttackInterval;
    weaponEmitter->SaveLaunchDelay();
  }
  // The emitter's start restores what its default state holds.
  emitter->CaptureDefaultState();
  if (!emitter->ProjectileTemplate) engine::Debug::LogWarningf(kNoProjectileWarningFormat, gameObject()->name());
}

void MeleeAttack::OnEnable() {
  RefreshSpawnPoint();
  StateComponent::OnEnable();
}

// Reads emitter_ directly instead of calling Emitter, so a call before Awake leaves everything as
// it is and adds no component. If the wanted camera or body is missing, EmitPoint keeps its
// earlier value.
void MeleeAttack::RefreshSpawnPoint() {
  framework::PlayerEventHub* hub = Hub();
  ProjectileEmitter* emitter = emitter_.get();
  if (hub == nullptr || emitter == nullptr) return;
  player::FirstPersonCamera* camera = Camera();
  engine::Transform* body = Body();
  if (hub->FirstPersonView->Get()) {
    if (camera != nullptr) emitter->EmitPoint = camera->gameObject();
  } else if (body != nullptr) {
    emitter->EmitPoint = body->gameObject();
  }
  // This check comes last and overrides the view: while the current weapon is another one, shots
  // start at the camera even in third person.
  if (hub->CurrentWeaponName->Get() != gameObject()->name() && camera != nullptr)
    emitter->EmitPoint = camera->gameObject();
}

void MeleeAttack::Update() {
  StateComponent::Update();
  framework::PlayerEventHub* hub = Hub();
  FirstPersonWeapon* weapon = Weapon();
  if (hub == nullptr || !hub->Attack->IsRunning() || hub->SetWeapon->IsRunning()) return;
  if (weapon == nullptr || !weapon->WieldedAndVisible() || engine::Time::time() < next_attack_time_) return;
  // Counted from the start of the attack, not its end: with an interval of 1, an attack begun at
  // 10.0 allows the next from 11.0 while the input is held.
  next_attack_time_ = engine::Time::time() + AttackInterval;
  if (RandomAttackStates) PickAttackState();
  weapon->SetNamedState(RaiseState, true);
  weapon->RefreshSettings();
  TimerScheduler::Schedule(WindUpTime, TimerCallback::Bind<&MeleeAttack::Swing>(this, "Swing"), &swing_timer_);
}

void MeleeAttack::PickAttackState() {
  // The last state is the default: the variants are the others.
  const int variants = static_cast<int>(States.size()) - 1;
  if (variants < 1) return;
  // With four states the draw gives 0, 1 or 2, and index 3, the default, is left out. The loop
  // below makes a repeat rarer without ruling it out: with three variants it happens once in five
  // attacks instead of once in three.
  int pick = engine::Random::Range(0, variants);
  // A repeat survives each draw with even odds.
  while (States.size() >= 2 && pick == last_attack_state_ && engine::Random::value() < 0.5f)
    pick = engine::Random::Range(0, variants);
  last_attack_state_ = pick;
  SetNamedState(States[static_cast<size_t>(pick)].Name, true);
}

void MeleeAttack::Swing() {

  engine::AudioSource* audio = Audio();
  if (!SwingSounds.empty() && audio != nullptr) {
    // Scaled by game time, so the sound drops in pitch with slow motion: a draw of 1.0 at time
    // scale 0.5 plays at 0.5.
    audio->SetPitch(engine::Random::Range(SwingSoundPitch.x, SwingSoundPitch.y) * engine::Time::timeScale());
    audio->SetClip(SwingSounds[engine::Random::Range(0, static_cast<int>(SwingSounds.size()))].get());
    // The timer may fire after the object was deactivated; the sound is then skipped, but the
    // swing goes on.
    if (gameObject()->activeInHierarchy()) audio->Play();
  }
  if (FirstPersonWeapon* weapon = Weapon()) {
    weapon->SetNamedState(RaiseState, false);
    weapon->SetNamedState(SwingState, true);
    weapon->RefreshSettings();
    weapon->AddSpreadForce(SwingPositionForce, SwingRotationForce, SwingSoftness);
  }
  TimerScheduler::Schedule(ImpactDelay, TimerCallback::Bind<&MeleeAttack::TestImpact>(this, "TestImpact"),
                           &impact_timer_);
}

void MeleeAttack::TestImpact() {
  player::FirstPersonCamera* camera = Camera();
  engine::Transform* body = Body();
  // Without a camera or a body there is no ray: the swing goes through as a miss, so the attack ends.
  if (camera == nullptr || body == nullptr) {
    Miss();
    return;
  }
  const Vector3 bodyAt = body->position();
  // The ray starts at the body's horizontal position and the camera's height, so a camera set off
  // to the side doesn't shift it: a body at (3, 0, 5) and a camera at (4, 1.7, 2) give (3, 1.7,
  // 5).
  const Vector3 origin(bodyAt.x, camera->transform()->position().y, bodyAt.z);
  RaycastBullet* bullet = Bullet();
  const float reach = bullet != nullptr ? bullet->Range : kDefaultReach;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, camera->transform()->forward(), hit, reach,
                                framework::LayerUtility::LocalHitMask)) {
    // ImpactDelay has already passed, so only the rest of the swing is waited for: 0.5 - 0.11 =
    // 0.39 seconds by default. A hit cuts the swing short instead.
    TimerScheduler::Schedule(SwingTime - ImpactDelay, TimerCallback::Bind<&MeleeAttack::Miss>(this, "Miss"),
                             &miss_timer_);
    return;
  }
  ProjectileEmitter* emitter = Emitter();
  if (engine::Camera* main = engine::Camera::main()) emitter->ShotOrigin = main->transform()->position();
  emitter->FireIfReady();
  Hit();
}

void MeleeAttack::Hit() {
  if (FirstPersonWeapon* weapon = Weapon()) {
    weapon->HaltSprings();
    weapon->AddForce(ImpactPositionForce, ImpactRotationForce);
    // The qualified name calls HeldWeapon's AddForce without virtual dispatch, whatever
    // FirstPersonWeapon declares under that name.
    weapon->HeldWeapon::AddForce(ImpactSecondaryPositionForce, ImpactSecondaryRotationForce);
  }
  TimerScheduler::Schedule(kEndDelay, TimerCallback::Bind<&MeleeAttack::End>(this, "End"), &end_timer_);
}

void MeleeAttack::Miss() {
  if (FirstPersonWeapon* weapon = Weapon()) weapon->HaltSprings();
  TimerScheduler::Schedule(kEndDelay, TimerCallback::Bind<&MeleeAttack::End>(this, "End"), &end_timer_);
}

void MeleeAttack::End() {
  if (FirstPersonWeapon* weapon = Weapon()) {
    weapon->SetNamedState(RaiseState, false);
    weapon->SetNamedState(SwingState, false);
    weapon->RefreshSettings();
  }
  // Gives up the variant that PickAttackState switched on for this attack.
  if (RandomAttackStates) ResetState();
}

}  // namespace gameplay
