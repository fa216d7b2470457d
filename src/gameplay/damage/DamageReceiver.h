#pragma once
// The health of anything that can be hurt. It takes damage as a plain amount or as a DamageRecord,
// turns hard collisions into impact damage when set to, and when its health runs out dies: a sound,
// the objects spawned at a death, then removal, or deactivation when a respawner will bring it
// back. Damage, death and reset also arrive as the named messages below, so every component on the
// object can react to them. A class-wide table answers which receiver owns a collider.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Value.h"
#include "framework/TargetEventChannel.h"
#include "gameplay/damage/DamageRecord.h"

#include <cstddef>
#include <string>
#include <vector>

namespace gameplay {

class TimedRespawn;

class DamageReceiver : public engine::Behaviour {
  LANTERN_OBJECT(DamageReceiver, engine::Behaviour)

  // Messages sent to the hurt object; every component that takes part uses these texts.
  static constexpr const char* kDamageMessage = "Damage";      // float amount
  static constexpr const char* kDieMessage = "Die";
  static constexpr const char* kResetMessage = "Reset";        // after a respawn
  static constexpr const char* kDetonateMessage = "Detonate";  // [source, original source]
  // Target event sent to what a death spawns (an explosion, debris), with the original source, so
  // that it credits the same culprit.
  static constexpr const char* kSetSourceEvent = "SetSource";
  using SourceChannel = framework::TargetEventChannel<void(engine::Transform*)>;
  // Global events for networked play; nothing in the game listens to them.
  static constexpr const char* kRelayDamageEvent = "RelayDamage";  // (root, original source, damage)
  static constexpr const char* kRelayDeathEvent = "RelayDeath";    // (root)

  // What carries the bullet holes that bullets leave on the objects they hit.
  static constexpr const char* kBulletHoleClass = "RaycastBullet";

  static constexpr float kUnsetSetting = -99999.0f;
  static constexpr float kImpactStrengthFactor = 0.1f;  // times the squared closing speed

  static constexpr const char* kDetonateWarningFormat =
      "{}: Detonate needs exactly two elements, each a transform or none (the source and the original "
      "source); nothing happens";
  static constexpr const char* kLegacySettingsWarningFormat =
      "{}: the obsolete respawn settings {} now belong to the object's respawner";
  static constexpr const char* kObsoleteReferenceWarningFormat =
      "{}: ObsoleteReference is no longer used; clear it";

  // Settings.
  float FullHealth = 1;  // health after awake and reset, and its upper bound
  std::vector<engine::Ref<engine::GameObject>> DeathPrefabs;
  float DeathDelayMin = 0;  // seconds between running out of health and dying, drawn at random
  float DeathDelayMax = 0;
  float RemainingHealth = 0;  // FullHealth from awake on
  // Running out of health kills at once; set by a killing impact, cleared at every death.
  bool InstantDeath = false;
  engine::Ref<engine::AudioClip> DyingSound;
  float CollisionDamageThreshold = 10;  // collision strength at or below which nothing happens
  float CollisionDamageFactor = 0;      // strength to damage; 0: collisions never hurt
  // Older respawn settings, handed to a respawner on awake (kUnsetSetting: not set).
  bool RespawnEnabled = false;
  float RespawnDelayMin = kUnsetSetting;
  float RespawnDelayMax = kUnsetSetting;
  float RespawnClearRadius = kUnsetSetting;
  // Also the sound the player's receiver plays when it is reset.
  engine::Ref<engine::AudioClip> ReappearSound;
  engine::Ref<engine::Object> ObsoleteReference;  // read by nothing; a warning when set

  // The audio source of the same object, found on awake.
  engine::Ref<engine::AudioSource> Audio;

  void Awake() override;

  // The Damage message: a plain amount without source.
  virtual void Damage(float amount);
  virtual void Damage(const DamageRecord& record);
  // The Detonate message: dies crediting the first element as source and the second as original
  // source.
  virtual void Detonate(const engine::Value& sources);
  virtual void Die(engine::Transform* source);
  // The Die message.
  virtual void Die();
  // The Reset message: full health, and sources that read as the own transform again.
  virtual void Reset();
  virtual void RemoveAttachedDecals();
  void OnCollisionEnter(const engine::Collision& collision) override;

  // The last direct and original sources; while unset, each reads as the own transform and keeps it.
  engine::Transform* Source();
  engine::Transform* Originator();
  void SetSource(engine::Transform* source) { source_ = source; }
  void SetOriginator(engine::Transform* originator) { originator_ = originator; }

  // The respawner on the same object; null when it has none.
  TimedRespawn* Respawner();

  // The receiver of the collider's object or of its nearest ancestor that has one, or null; the
  // answer is remembered for the collider.
  static DamageReceiver* GetForCollider(const engine::Collider* collider);
  static void ClearColliderRegistry();
  static size_t RegisteredColliderCount();
  // Converts older set-ups in the loaded scene: a player receiver on a first-person player becomes
  // a first-person receiver, then every receiver hands its obsolete respawn settings to a
  // respawner. Answers how many respawners were added.
  static int ConvertSceneReceivers();

 protected:
  // Why a damage entry ended where it did; the first-person receiver gives feedback for some.
  enum class DamageOutcome { Ignored, NoAuthority, AlreadyDead, OwnBullet, Taken };
  // The damage entry; Damage(record) is this and nothing else.
  DamageOutcome ReceiveDamage(const DamageRecord& record);
  void PlayDyingSound();
  // Each set death prefab at the receiver's pose, told the original source when asked to.
  void SpawnDeathPrefabs(bool tellSource);
  void AnnounceDeath();
  // A hole is a child object that carries a bullet; the test is its own step so that other kinds
  // of holes can be recognised where they exist.
  virtual bool IsBulletHole(const engine::GameObject& object) const;
  // The respawner that takes over obsolete settings.
  virtual TimedRespawn* AddLegacyRespawner();
  // The player's receivers play ReappearSound themselves: for them it is no obsolete setting.
  virtual bool PlaysReappearSound() const { return false; }
  // Hands the obsolete settings to a respawner; true when it added one.
  bool MigrateLegacySettings();

 private:
  void SendDie();

  engine::Ref<engine::Transform> source_;
  engine::Ref<engine::Transform> originator_;
  engine::Ref<TimedRespawn> respawner_;
};

}  // namespace gameplay
