#pragma once
// What fires: one call makes one shot — the fire sound, one or more projectiles with a spread that
// the same seed repeats on every machine, a muzzle flash and an ejected shell, each at once or
// after its own delay — and then refuses shots until the firing interval has passed. It knows
// nothing of ammunition or input; the spawn pose and the spread seed come from replaceable
// functions, so subclasses can aim elsewhere and networked play can share seeds.

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Delegate.h"
#include "framework/StateComponent.h"

namespace gameplay {

class ProjectileEmitter : public framework::StateComponent {
  LANTERN_OBJECT(ProjectileEmitter, framework::StateComponent)

  // Children of the weapon models that mark where the flash shows and where shells leave.
  static constexpr const char* kMuzzleFlashPointName = "Muzzle Flash Point";
  static constexpr const char* kShellEjectPointName = "Shell Eject Point";
  static constexpr const char* kFlashNameSuffix = " Muzzle Flash";
  static constexpr const char* kSetSourceMessage = "SetSource";
  static constexpr const char* kShootMessage = "Shoot";
  static constexpr const char* kSetFadeRateMessage = "SetFadeRate";
  static constexpr float kLaunchDelayMargin = 0.1f;  // the launch delay stays this far below the rate
  static constexpr int kShellLayer = 29;
  static constexpr int kSeedRange = 100;

  // Settings.
  engine::Ref<engine::GameObject> EmitPoint;  // where projectiles, flash and shells start; own object if unset
  engine::Ref<engine::GameObject> ProjectileTemplate;
  float ProjectileSize = 1;
  float FiringRate = 0.3f;  // seconds from one shot to the next allowed one
  float ProjectileLaunchDelay = 0;
  int ProjectilesPerShot = 1;
  float ProjectileScatter = 0;  // degrees
  bool SourceIsRoot = true;     // projectiles credit the emitter's root, else its own transform
  engine::Vector3 FireFlashOffset{0, 0, 0};
  engine::Vector3 FireFlashSize{1, 1, 1};
  float FireFlashFadeRate = 0.075f;
  engine::Ref<engine::GameObject> FireFlashTemplate;
  float FireFlashDelay = 0;
  engine::Ref<engine::GameObject> ShellTemplate;
  float ShellSize = 1;
  engine::Vector3 ShellExitDirection{1, 1, 1};  // the emitter's local space
  engine::Vector3 ShellExitOffset{1, 0, 1};     // the spawn point's local space
  float ShellExitImpulse = 0.2f;
  float ShellExitDelay = 0;
  float ShellExitSpin = 0;
  engine::Ref<engine::AudioClip> FireSound;
  float FireSoundDelay = 0;
  engine::Vector2 FireSoundPitch{1, 1};

  // Replaceable before awake ends; awake fills in those left empty.
  engine::Delegate<void()> BeforeSpawn;
  engine::Delegate<engine::Vector3()> PositionFunction;
  engine::Delegate<engine::Quaternion()> RotationFunction;
  engine::Delegate<int()> SeedFunction;

  // The spawn point's position as last taken by the default position function.
  engine::Vector3 ShotOrigin{0, 0, 0};

  void Awake() override;
  void Start() override;
  void Refresh() override;
  void Activate() override;
  void Deactivate() override;

  virtual bool CanFire() const;
  virtual bool FireIfReady();
  // One shot, whether or not the interval has passed.
  virtual void Fire();
  virtual void PlayShotSound();
  virtual void LaunchProjectiles();
  virtual void ShowFireFlash();
  virtual void ReleaseShell();
  virtual void DisableFiringFor(float seconds);
  virtual void ResetFiring();

  // The flash, made from its template on first use; null without a template.
  engine::GameObject* FireFlashObject();
  engine::Transform* FlashPoint() const { return flash_point_.get(); }
  engine::Rigidbody* LastShellBody() const { return last_shell_body_.get(); }
  float NextAllowedFireTime() const { return next_fire_time_; }

  // The default seed: a random number from 0 to 99.
  static int RandomSeed();

 protected:
  // The default position and rotation functions: the spawn point's pose.
  engine::Vector3 DefaultPosition();
  engine::Quaternion DefaultRotation();
  engine::Transform* SpawnPoint() const { return EmitPoint ? EmitPoint->transform() : nullptr; }
  engine::GameObject* DefaultSpawnPoint() const { return default_spawn_point_.get(); }
  void SetDefaultSpawnPoint(engine::GameObject* point) { default_spawn_point_ = point; }
  bool AtDefaultSpawnPoint() const { return EmitPoint && EmitPoint.get() == default_spawn_point_.get(); }
  // The rotation fetched for the current shot.
  const engine::Quaternion& SpawnRotation() const { return spawn_rotation_; }
  // Forgets the muzzle-flash and shell ejection points, so that the next refresh looks them up again.
  void ForgetPoints();

 private:
  engine::Transform* FindPoint(const char* name) const;

  engine::Ref<engine::GameObject> default_spawn_point_;
  engine::Ref<engine::CharacterController> controller_;
  engine::Ref<engine::GameObject> flash_;
  engine::Ref<engine::Transform> flash_point_;
  engine::Ref<engine::Transform> shell_point_;
  engine::Ref<engine::Rigidbody> last_shell_body_;
  engine::Vector3 shell_scale_{1, 1, 1};
  float next_fire_time_ = 0;
  engine::Vector3 spawn_position_;
  engine::Quaternion spawn_rotation_ = engine::Quaternion::identity();
  int seed_ = 0;
};

}  // namespace gameplay
