#pragma once
// Brings a dead object back. When it dies (the Die message, beside its DamageReceiver, which has
// deactivated it) the respawner waits a random time, picks a place (the pose the object woke in,
// or a random spawn marker), makes sure the place is free or finds a free one, and activates the
// object there with its respawn effects; the Reset message it then sends restores the receiver's
// health and moves the object. A class-wide table answers which respawner owns a collider.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "framework/TimerHandle.h"
#include "gameplay/damage/SpawnPlacement.h"

#include <string>
#include <vector>

namespace gameplay {

class TimedRespawn : public engine::Behaviour {
  LANTERN_OBJECT(TimedRespawn, engine::Behaviour)

  // SpawnCheckMode: what happens when the chosen place is occupied.
  static constexpr int kWaitWhenBlocked = 0;
  static constexpr int kSearchWhenBlocked = 1;  // any other mode respawns regardless
  static constexpr int kFreePositionAttempts = 1000;
  // Global event for networked play, (root, placement); nothing in the game listens to it.
  static constexpr const char* kRelayRespawnEvent = "RelayRespawn";

  // Settings.
  bool UseSpawnPoints = false;   // at a spawn marker instead of the starting pose
  std::string MarkerTag;         // only markers of this tag; empty: any (cleared without spawn points)
  int SpawnCheckMode = kWaitWhenBlocked;
  float SpawnCheckRadius = 1;    // of the occupancy test and the search
  float RespawnDelayMin = 3;     // seconds before an attempt, drawn at random
  float RespawnDelayMax = 3;
  float LatestRespawnTime = 0;   // game time of the last respawn
  bool RespawnOnStart = false;   // hidden on awake and brought in at once, without effects
  engine::Ref<engine::AudioClip> ReappearSound;
  std::vector<engine::Ref<engine::GameObject>> RespawnSpawnObjects;

  void Awake() override;
  void OnEnable() override;

  virtual void PlayRespawnEffects();
  // The Die message: an attempt after a random delay (replacing one still pending).
  virtual void OnDie();
  virtual void TryRespawn();
  virtual void RespawnAt(const engine::Vector3& position, const engine::Quaternion& rotation);
  virtual void Respawn();
  // The Reset message: the object takes the placement's pose and stops.
  virtual void Reset();

  const SpawnPlacement& Placement() const { return placement_; }
  const framework::TimerHandle& Attempt() const { return attempt_; }

  // The respawner of the collider's root hierarchy (the root first, then depth first), or null;
  // the answer is remembered for the collider.
  static TimedRespawn* GetForCollider(const engine::Collider* collider);
  static void ClearRegistry();
  // Every registered respawner whose object is dead tries again (after its delay when delayed).
  static void RespawnAllDead(bool delayed);

 protected:
  // Whether RespawnAllDead should bring this one back.
  virtual bool AwaitsRespawn();
  void ScheduleAttempt();

 private:
  void RespawnAtStartingPose();

  engine::Vector3 starting_position_;
  engine::Quaternion starting_rotation_ = engine::Quaternion::identity();
  SpawnPlacement placement_;
  engine::Ref<engine::AudioSource> audio_;
  bool silent_ = false;
  framework::TimerHandle attempt_;
};

}  // namespace gameplay
