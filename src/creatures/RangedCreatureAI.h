#pragma once
// The fighting companion of the navigation-mesh family. Like the follower it stays or walks after
// the player on two keys; it also watches a perception sphere in front of it for living roaming
// creatures in clear sight, and fights the one it sees, running up to strike it or shooting damage
// projectiles from where it stands, with reloads after a series of shots. It turns toward whoever
// hurt it, or about at once when it cannot tell, and dies with the family's death on the
// dead-creature layer. Roaming creatures pick it as a target and fight back.
//
// The object carries a NavMeshAgent and an AudioSource (each added at start when missing) and gets
// a trigger SphereCollider of its own at start, the reach of the keys; child 0 is the model, with
// the legacy Animation, child 1 the point where its projectiles appear.

#include "creatures/CreatureRecords.h"
#include "creatures/CreatureTarget.h"
#include "creatures/FollowerCreatureAI.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"

namespace creatures {

class RangedCreatureAI : public engine::Behaviour, public CreatureTarget {
  LANTERN_OBJECT(RangedCreatureAI, engine::Behaviour)

  // This class's forms of the settings records.
  struct AnimSettings : CreatureAnimPairs {  // with the walk pair after the death pair
    LANTERN_RECORD_FIELDS();
  };
  struct ClipSet : CreatureFightClips {
    ClipList runClips;   // running at a target; Loop
    ClipList deathClips;  // Once
    ClipList walkClips;  // walking after the player; Loop
    LANTERN_RECORD_FIELDS();
  };
  // The follower's life record, keys and all.
  using LifeSettings = FollowerCreatureAI::LifeSettings;
  struct LayerMasks {
    engine::LayerMask creatureMask;  // layers of the sphere that finds roaming creatures
    engine::LayerMask sightMask;     // layers that block the line of sight
    LANTERN_RECORD_FIELDS();
  };
  struct MeleeSettings {
    float hitFraction = 0;
    std::vector<float> damages;
    float interval = 0;
    LANTERN_RECORD_FIELDS();
  };
  struct RangedSettings : CreatureShotSettings {  // no message and no range
    LANTERN_RECORD_FIELDS();
  };
  struct NavSettings {
    float acceleration = 8;
    float stoppingDistance = 1.5f;
    float runSpeed = 5;       // approaching a target
    float triggerRadius = 3;  // the trigger sphere, and so the reach of the keys
    float walkSpeed = 2.5f;
    float linkSpeed = 2;
    float turnSpeed = 6;
    float angularSpeed = 120;
    engine::Vector3 perceptionOffset{0, 0, 5};
    float perceptionRadius = 5;
    LANTERN_RECORD_FIELDS();
  };
  struct SoundSet : CreatureFightSounds {
    SoundRef chaseSound;
    SoundRef deathSound;
    SoundRef walkSound;
    LANTERN_RECORD_FIELDS();
  };
  struct AudioSettings : CreatureVolumes {
    LANTERN_RECORD_FIELDS();
  };

  static constexpr const char* kNoPlayerWarning = "Ranged creature: no player found for ";
  static constexpr const char* kMissingChildrenError =
      "{}: a ranged creature needs two children, its model and its projectiles' spawn point";
  static constexpr const char* kNoCreatureMaskWarning = "Ranged creature: the creature mask is empty, so it never fights: ";
  static constexpr const char* kNoSightMaskWarning = "Ranged creature: the sight mask is empty: ";
  static constexpr const char* kDamageNoAlertMessage = "TakeDamageNoAlert";
  // Only the first collider of the scan within this many perception radii decides.
  static constexpr float kScanReachInRadii = 2;
  // A blow starts within this many stopping distances of the target.
  static constexpr float kBlowReachInStoppingDistances = 3;
  // Its replacement copy cross-fades to the death clip in this time, whatever its death fade.
  static constexpr float kCopyDeathFade = 0.3f;
  // Traits the shared routines read: its body goes to the dead-creature layer.
  static constexpr bool kDeadLayerWithoutMessages = true;
  enum AttackKind { kMelee = 0, kRanged = 1 };

  AnimSettings animSettings;
  ClipSet clips;
  int attackKind = kMelee;  // any other value: no attack
  engine::Ref<engine::Transform> model;
  bool takesOrders = true;
  int runClipIndex = 0;
  int deathClipIndex = 0;
  int walkClipIndex = 0;
  int hitClipIndex = 0;
  int idleClipIndex = 0;
  int attackClipIndex = 0;
  float targetDistance = 0;
  engine::Ref<engine::GameObject> target;
  engine::Vector3 attackerPosition;
  bool following = false;
  engine::Ref<engine::GameObject> muzzleEffect;
  LifeSettings life;
  engine::Ref<engine::GameObject> bloodEffect;
  bool hasTarget = false;
  bool dead = false;
  bool hitReacting = false;
  LayerMasks masks;
  MeleeSettings melee;
  bool meleeReady = true;
  engine::Ref<engine::NavMeshAgent> agent;
  NavSettings nav;
  bool linkJumpSoundPlayed = false;
  engine::Ref<engine::GameObject> lastProjectile;
  engine::Ref<engine::Transform> spawnPoint;
  RangedSettings ranged;
  bool rangedReady = true;
  int shotsSinceReload = 0;
  bool turnToAttacker = false;
  SoundSet sounds;
  AudioSettings audioSettings;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnDrawGizmos() override;

  void StartIdle();
  void PlayChase();
  void PlayWalk();
  void PlayIdle();
  void BeginMelee();
  void BeginRanged();
  // The creature damage message of roaming creatures' blows and of projectiles.
  void ApplyDamage(float damage);
  void SetAttackerPosition(engine::Vector3 position);
  void Die();
  engine::Coroutine MeleeRoutine();
  engine::Coroutine RangedRoutine();
  engine::Coroutine ReloadRoutine();

  float CreatureHealth() const override { return life.health; }

 private:
  void ClampEditorSettings();
  void Scan();
  void TargetSeen(engine::GameObject* found);
  void TargetLost();
  void Fight();
  void TurnToAttacker();
  void StandOrFollow();
  void SwitchTrigger(bool on);

  // The trigger sphere its start added, which fights switch off and on: the object's first sphere
  // can be a body collider, which must keep its collisions while it fights.
  engine::Ref<engine::SphereCollider> ownTrigger_;
};

}  // namespace creatures
