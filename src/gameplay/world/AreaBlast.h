#pragma once
// An explosion, placed on an object spawned where something blows up. On its first update it
// spawns its effects, finds everything within its radius, shakes the view of players it reaches,
// pushes rigid bodies (and characters, through their force event), damages every damage receiver
// once per object hierarchy with a damage that falls off to nothing at the radius, plays its sound,
// and removes itself once the sound has ended. It reaches a player through the first-person
// camera's blast event and the first-person motor's force event (also: ExplosionShake,
// ExplosionPush).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace gameplay {

class AreaBlast : public engine::Behaviour {
  LANTERN_OBJECT(AreaBlast, engine::Behaviour)

  static constexpr float kCharacterPushScale = 0.001f;  // of BlastForce
  static constexpr float kGroundProbeLength = 1.0f;     // below a body: lifted only over ground
  static constexpr float kSightMargin = 1.0f;           // added to the radius for line of sight
  static constexpr size_t kDamagedRootsCapacity = 50;

  AreaBlast();

  // Settings.
  float BlastRadius = 15;  // of the overlap, the force and the falloff
  float BlastForce = 1000;
  float BlastUpwardsModifier = 10;
  float BlastDamage = 10;  // at the centre
  bool RequireLineOfSight = false;
  bool DamageEveryCollider = false;  // off: each object hierarchy is damaged once
  float ShakeScale = 1;
  // Broadcast with the damage to targets without a damage receiver, unless ReceiversOnly.
  std::string DamageMessage;
  bool ReceiversOnly = true;
  bool Detonated = false;
  engine::Ref<engine::AudioClip> BlastSound;
  engine::Vector2 BlastSoundPitch{0.8f, 1.2f};  // times the time scale
  std::vector<engine::Ref<engine::GameObject>> SpawnObjects;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Explode();

  // The transforms written into damage records; each reads as the own transform while unset. The
  // originator is what a dying receiver or an emitter tells the blast through the source event.
  engine::Transform* DamageSource();
  engine::Transform* DamageOriginator();
  void SetDamageOriginator(engine::Transform* originator) { originator_ = originator; }

 protected:
  // Each works on the current target.
  virtual bool IsShielded();
  virtual void PushBody();
  virtual void PushCharacter();
  virtual void ShakeTarget();

  // 1 at the centre to 0 at the radius, clamped: a target whose position lies beyond the radius
  // while its collider reaches in gets 0, never a negative share.
  float Falloff();

 private:
  void DealDamage();
  bool SeesTarget(const engine::Vector3& point) const;

  engine::Ref<engine::Transform> source_;
  engine::Ref<engine::Transform> originator_;
  engine::Ref<engine::AudioSource> audio_;
  // The target being processed.
  engine::Collider* target_ = nullptr;
  engine::Rigidbody* target_body_ = nullptr;
  float falloff_ = 0;
  bool falloff_known_ = false;
  std::unordered_set<engine::ObjectHandle, engine::ObjectHandleHash> damaged_roots_;
};

}  // namespace gameplay
