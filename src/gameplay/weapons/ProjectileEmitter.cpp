/*
 * Turns one Fire call into separate parts for sound, projectiles, shell and flash, each run at
 * once or by its own timer. The parts share EmitPoint and the points that Refresh finds, and read
 * them when they run, so a delayed part uses the pose of that later moment. Awake comes first: it
 * fills in the pose and seed functions and remembers the default spawn point that FindPoint and
 * Refresh compare against. The flash is one object kept between shots, while projectiles and
 * shells are instantiated for each shot.
 */
#include "gameplay/weapons/ProjectileEmitter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "framework/FrameworkUtility.h"
#include "framework/LayerUtility.h"
#include "framework/TimerScheduler.h"

#include <algorithm>

namespace gameplay {

using engine::Quaternion;
using engine::Vector3;
using framework::FrameworkUtility;
using framework::TimerCallback;
using framework::TimerScheduler;

LANTERN_REGISTER(ProjectileEmitter) {
  LANTERN_FIELD(EmitPoint);
  LANTERN_FIELD(ProjectileTemplate);
  LANTERN_FIELD(ProjectileSize);
  LANTERN_FIELD(FiringRate);
  LANTERN_FIELD(ProjectileLaunchDelay);
  LANTERN_FIELD(ProjectilesPerShot);
  LANTERN_FIELD(ProjectileScatter);
  LANTERN_FIELD(SourceIsRoot);
  LANTERN_FIELD(FireFlashOffset);
  LANTERN_FIELD(FireFlashSize);
  LANTERN_FIELD(FireFlashFadeRate);
  LANTERN_FIELD(FireFlashTemplate);
  LANTERN_FIELD(FireFlashDelay);
  LANTERN_FIELD(ShellTemplate);
  LANTERN_FIELD(ShellSize);
  LANTERN_FIELD(ShellExitDirection);
  LANTERN_FIELD(ShellExitOffset);
  LANTERN_FIELD(ShellExitImpulse);
  LANTERN_FIELD(ShellExitDelay);
  LANTERN_FIELD(ShellExitSpin);
  LANTERN_FIELD(FireSound);
  LANTERN_FIELD(FireSoundDelay);
  LANTERN_FIELD(FireSoundPitch);
  LANTERN_FIELD(ShotOrigin, Private);
  LANTERN_CALLABLE(CanFire);
  LANTERN_CALLABLE(FireIfReady);
  LANTERN_CALLABLE(Fire);
  LANTERN_CALLABLE(PlayShotSound);
  LANTERN_CALLABLE(LaunchProjectiles);
  LANTERN_CALLABLE(ShowFireFlash);
  LANTERN_CALLABLE(ReleaseShell);
  LANTERN_CALLABLE(DisableFiringFor);
  LANTERN_CALLABLE(ResetFiring);
}

int ProjectileEmitter::RandomSeed() { return engine::Random::Range(0, kSeedRange); }

void ProjectileEmitter::Awake() {
  StateComponent::Awake();
  if (!EmitPoint) EmitPoint = gameObject();
  default_spawn_point_ = EmitPoint;
  if (!PositionFunction)
    PositionFunction = engine::Delegate<Vector3()>::Bind<&ProjectileEmitter::DefaultPosition>(this, "DefaultPosition");
  if (!RotationFunction)
    RotationFunction = engine::Delegate<Quaternion()>::Bind<&ProjectileEmitter::DefaultRotation>(this, "DefaultRotation");
  if (!SeedFunction) SeedFunction = engine::Delegate<int()>::Function(&ProjectileEmitter::RandomSeed, "RandomSeed");
  controller_ = Root()->gameObject()->GetComponentInChildren<engine::CharacterController>(true);
  next_fire_time_ = engine::Time::time();
  // Keeps the launch ahead of the next allowed shot: with a rate of 0.3, a delay of 0.5 becomes
  // 0.2.
  ProjectileLaunchDelay = std::min(ProjectileLaunchDelay, FiringRate - kLaunchDelayMargin);
  // Worked out once here, so a later change to ShellSize or ShellTemplate doesn't alter the scale
  // given to ejected shells.
  if (ShellTemplate) shell_scale_ = ShellTemplate->transform()->localScale() * ShellSize;
  // The base awake captured the settings before the launch delay was bounded: start would restore
  // the unbounded delay.
  CaptureDefaultState();
}

void ProjectileEmitter::Start() {
  StateComponent::Start();
  if (engine::AudioSource* audio = Audio()) {
    audio->SetPlayOnAwake(false);
    audio->SetDopplerLevel(0);
  }
  CaptureDefaultState();
  Refresh();
}

// Also stores the position in ShotOrigin, which ReleaseShell uses when there is no shell point.
// Without a spawn point the last stored origin is returned.
Vector3 ProjectileEmitter::DefaultPosition() {
  if (engine::Transform* spawn = SpawnPoint()) ShotOrigin = spawn->position();
  return ShotOrigin;
}

Quaternion ProjectileEmitter::DefaultRotation() {
  engine::Transform* spawn = SpawnPoint();
  return spawn != nullptr ? spawn->rotation() : Quaternion::identity();
}

// Searches below the spawn point only while that is still the default one. Once EmitPoint has been
// moved elsewhere, such as to a camera, the marks are sought below the emitter itself.
engine::Transform* ProjectileEmitter::FindPoint(const char* name) const {
  engine::Transform* under = AtDefaultSpawnPoint() ? SpawnPoint() : transform();
  if (under == nullptr) return nullptr;
  return FrameworkUtility::FindChildByName(under, name, false, false);
}

engine::GameObject* ProjectileEmitter::FireFlashObject() {
  if (!flash_ && FireFlashTemplate) {
    engine::Transform* spawn = SpawnPoint();
    const Vector3 at = spawn != nullptr ? spawn->position() : transform()->position();
    const Quaternion facing = spawn != nullptr ? spawn->rotation() : transform()->rotation();
    auto* copy = dynamic_cast<engine::GameObject*>(FrameworkUtility::Instantiate(FireFlashTemplate.get(), at, facing));
    if (copy != nullptr) {
      copy->SetName(gameObject()->name() + kFlashNameSuffix);
      copy->transform()->SetParent(spawn);
      flash_ = copy;
    }
  }
  return flash_.get();
}

// Can be run repeatedly: points already found are kept. With a flash point, only the parent is set
// here and ShowFireFlash sets the pose at each shot; without one, FireFlashOffset fixes the place
// here.
void ProjectileEmitter::Refresh() {
  engine::Transform* spawn = SpawnPoint();
  if (engine::GameObject* flash = FireFlashObject()) {
    if (!flash_point_) flash_point_ = FindPoint(kMuzzleFlashPointName);
    if (flash_point_) {
      engine::Transform* parent = spawn;
      if (AtDefaultSpawnPoint()) {
        // Up to the weapon model's owner; a spawn point with fewer than two ancestors keeps the
        // flash itself rather than reaching past the top of the tree.
        engine::Transform* grandparent = spawn->parent() != nullptr ? spawn->parent()->parent() : nullptr;
        // Three steps up in all: for a spawn point at Player/Camera/Mount/Weapon, the flash goes
        // under Player.
        if (grandparent != nullptr) parent = grandparent->parent();
      }
      flash->transform()->SetParent(parent);
    } else {
      flash->transform()->SetParent(spawn);
      flash->transform()->SetLocalPosition(FireFlashOffset);
      if (spawn != nullptr) flash->transform()->SetRotation(spawn->rotation());
    }
    flash->transform()->SetLocalScale(FireFlashSize);
    flash->SendMessage(kSetFadeRateMessage, FireFlashFadeRate, engine::SendMessageOptions::DontRequireReceiver);
  }
  if (ShellTemplate && !shell_point_ && spawn != nullptr) shell_point_ = FindPoint(kShellEjectPointName);
}

// The flash may hang outside the emitter's own branch of the tree, so it has to be switched along
// explicitly. Reading flash_ instead of calling FireFlashObject avoids creating a flash just to
// switch it.
void ProjectileEmitter::Activate() {
  StateComponent::Activate();
  if (flash_) flash_->SetActive(true);
}

void ProjectileEmitter::Deactivate() {
  StateComponent::Deactivate();
  if (flash_) flash_->SetActive(false);
}

bool ProjectileEmitter::CanFire() const { return engine::Time::time() >= next_fire_time_; }

bool ProjectileEmitter::FireIfReady() {
  if (!CanFire()) return false;
  Fire();
  return true;
}

void ProjectileEmitter::Fire() {
  // Set even for a direct call, which skips the CanFire check. At time 10 with a rate of 0.3, the
  // next shot is allowed from 10.3.
  next_fire_time_ = engine::Time::time() + FiringRate;
  // Each part now, or after its own delay; nothing cancels a delayed part.
  const auto part = [this](float delay, const TimerCallback& step, void (ProjectileEmitter::*now)()) {
    if (delay == 0)
      (this->*now)();
    else
      TimerScheduler::Schedule(delay, step);
  };
  part(FireSoundDelay, TimerCallback::Bind<&ProjectileEmitter::PlayShotSound>(this, "PlayShotSound"),
       &ProjectileEmitter::PlayShotSound);
  part(ProjectileLaunchDelay, TimerCallback::Bind<&ProjectileEmitter::LaunchProjectiles>(this, "LaunchProjectiles"),
       &ProjectileEmitter::LaunchProjectiles);
  // With no delays the order matters: when a projectile is launched first, the default position
  // function has refreshed ShotOrigin by the time ReleaseShell reads it.
  part(ShellExitDelay, TimerCallback::Bind<&ProjectileEmitter::ReleaseShell>(this, "ReleaseShell"),
       &ProjectileEmitter::ReleaseShell);
  part(FireFlashDelay, TimerCallback::Bind<&ProjectileEmitter::ShowFireFlash>(this, "ShowFireFlash"),
       &ProjectileEmitter::ShowFireFlash);
}

void ProjectileEmitter::PlayShotSound() {
  engine::AudioSource* audio = Audio();
  if (audio == nullptr) return;
  audio->SetPitch(engine::Random::Range(FireSoundPitch.x, FireSoundPitch.y) * engine::Time::timeScale());
  audio->SetClip(FireSound.get());
  audio->Play();
}

void ProjectileEmitter::LaunchProjectiles() {
  if (!ProjectileTemplate) return;
  // Runs before the pose and seed are fetched, so that whatever it changes there counts for this
  // shot.
  if (BeforeSpawn) BeforeSpawn();
  spawn_position_ = PositionFunction ? PositionFunction() : transform()->position();
  spawn_rotation_ = RotationFunction ? RotationFunction() : transform()->rotation();
  seed_ = SeedFunction ? SeedFunction() : 0;
  engine::Transform* source = SourceIsRoot ? Root() : transform();
  for (int i = 1; i <= ProjectilesPerShot; ++i) {
    auto* projectile = dynamic_cast<engine::GameObject*>(
        FrameworkUtility::Instantiate(ProjectileTemplate.get(), spawn_position_, spawn_rotation_));
    if (projectile == nullptr) continue;
    // Source, size and scatter are set only after the copy exists, so a projectile must not rely
    // on them before its Start, which is where RaycastBullet first fires.
    projectile->SendMessage(kSetSourceMessage, source, engine::SendMessageOptions::DontRequireReceiver);
    engine::Transform* t = projectile->transform();
    t->SetLocalScale(Vector3(ProjectileSize, ProjectileSize, ProjectileSize));
    // The roll picks the direction of the deviation, the turn its size; a scatter of 0 keeps the aim.
    engine::Random::InitState(seed_ * i);
    // The roll must come first. After a roll of 90 degrees a sideways turn becomes an up or down
    // one; rolling after the turn would only spin the projectile about its own axis.
    t->Rotate(Vector3::forward(), static_cast<float>(engine::Random::Range(0, 360)));
    t->Rotate(Vector3::up(), engine::Random::Range(-ProjectileScatter, ProjectileScatter));
  }
}

void ProjectileEmitter::ShowFireFlash() {
  if (!flash_) return;
  engine::Transform* spawn = SpawnPoint();
  if (flash_point_ && spawn != nullptr)
    flash_->transform()->SetPositionAndRotation(flash_point_->position(), spawn->rotation());
  flash_->SendMessage(kShootMessage, engine::SendMessageOptions::DontRequireReceiver);
}

void ProjectileEmitter::ReleaseShell() {
  if (!ShellTemplate) return;
  engine::Transform* spawn = SpawnPoint();
  const Vector3 at = shell_point_ ? shell_point_->position()
                                  : ShotOrigin + (spawn != nullptr ? spawn->TransformDirection(ShellExitOffset)
                                                                   : ShellExitOffset);
  const Quaternion facing = spawn != nullptr ? spawn->rotation() : transform()->rotation();
  auto* shell = dynamic_cast<engine::GameObject*>(FrameworkUtility::Instantiate(ShellTemplate.get(), at, facing));
  if (shell == nullptr) return;
  shell->transform()->SetLocalScale(shell_scale_);
  framework::LayerUtility::SetLayer(shell, kShellLayer, false);
  engine::Rigidbody* body = shell->GetComponent<engine::Rigidbody>();
  last_shell_body_ = body;
  if (body == nullptr) return;
  const Vector3 direction = shell_point_ ? shell_point_->forward() : transform()->TransformDirection(ShellExitDirection);
  // Normalised so that ShellExitImpulse alone sets the strength: the default direction (1, 1, 1)
  // is about 1.73 long and would otherwise raise 0.2 to about 0.35.
  body->AddForce(direction.normalized() * ShellExitImpulse, engine::ForceMode::Impulse);
  // A shell keeps up with a moving player.
  if (controller_) body->AddForce(controller_->velocity(), engine::ForceMode::VelocityChange);
  if (ShellExitSpin > 0) {
    const Vector3 spin = engine::Random::rotation().eulerAngles() * ShellExitSpin;
    body->AddRelativeTorque(engine::Random::value() > 0.5f ? -spin : spin);
  }
}

void ProjectileEmitter::ForgetPoints() {
  flash_point_ = nullptr;
  shell_point_ = nullptr;
}

// Replaces the remaining wait instead of adding to it, so a short value can also bring the next
// shot forward: 0.2 seconds, set right after a shot with a rate of 1, ends the wait after 0.2.
void ProjectileEmitter::DisableFiringFor(float seconds) { next_fire_time_ = engine::Time::time() + seconds; }

void ProjectileEmitter::ResetFiring() { next_fire_time_ = engine::Time::time(); }

}  // namespace gameplay
