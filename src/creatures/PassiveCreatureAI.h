#pragma once
// The harmless member of the navigation-mesh family: it never attacks. While the player is inside
// its trigger sphere it stands or wanders to random points, pausing at each; it turns to face a
// player it hears while standing, and, by its flee mode, runs from a player who comes close in
// front of it, after a hit, or both. The player's weapons hurt and kill it. It knows no other
// creature: it neither alerts nor is alerted.
//
// The object carries a NavMeshAgent, a trigger SphereCollider and an AudioSource (each added at
// start when missing); its first child is the model, with the legacy Animation.

#include "creatures/CreatureRecords.h"
#include "creatures/RoamingCreatureAI.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace creatures {

class PassiveCreatureAI : public engine::Behaviour {
  LANTERN_OBJECT(PassiveCreatureAI, engine::Behaviour)

  // This class's forms of the settings records.
  struct AnimSettings : CreatureAnimPairs {
    LANTERN_RECORD_FIELDS();
  };
  struct ClipSet {
    ClipList deathClips;  // Once
    ClipList fleeClips;   // Loop; one drawn at each flight
    ClipList hitClips;    // Once
    ClipList idleClips;   // Loop
    ClipList roamClips;   // Loop
    LANTERN_RECORD_FIELDS();
  };
  struct SoundSet {
    SoundRef deathSound;
    SoundRef fleeSound;
    SoundRef hurtSound;
    SoundRef idleSound;
    SoundRef roamSound;
    LANTERN_RECORD_FIELDS();
  };
  struct AudioSettings : CreatureVolumes {
    LANTERN_RECORD_FIELDS();
  };
  struct LifeSettings : CreatureDeathOptions {
    PrefabRef groundRemains;
    float health = 0;
    bool hearing = false;
    engine::Ref<engine::Transform> player;
    LANTERN_RECORD_FIELDS();
  };
  struct NavSettings {
    float acceleration = 8;
    float stoppingDistance = 0.5f;
    float fleeDistance = 15;
    float runSpeed = 5;  // while fleeing
    float triggerRadius = 20;
    float hearingRadius = 12;
    float turnSpeed = 6;
    float angularSpeed = 120;
    float fleeSightRadius = 5;  // the flee-on-sight sphere's radius, and how far ahead its centre lies
    float waitTime = 2;
    float roamRadius = 10;
    float walkSpeed = 2.5f;
    LANTERN_RECORD_FIELDS();
  };

  // It warns as the roaming creature does.
  static constexpr const char* kNoPlayerWarning = RoamingCreatureAI::kNoPlayerWarning;
  // Its turn after a hit ends this close to facing the player.
  static constexpr float kTurnDoneDegrees = 25;
  // Its replacement copy cross-fades to the death clip in this time, whatever its death fade.
  static constexpr float kCopyDeathFade = 0.3f;
  // Traits the shared routines read: it stands as the roaming turning creature does.
  static constexpr bool kTurningMoves = true;
  enum FleeMode { kFleeOnSight = 0, kFleeAfterHit = 1, kFleeOnBoth = 2 };
  enum MoveMode { kStand = 0, kRoam = 1 };

  AnimSettings animSettings;
  ClipSet clips;
  std::vector<engine::Ref<engine::AudioSource>> playerChildAudio;
  engine::Ref<engine::AudioSource> playerAudio;
  engine::Ref<engine::Transform> model;
  bool fleeMoving = false;
  int deathClipIndex = 0;
  int hitClipIndex = 0;
  float playerDistance = 0;
  int fleeMode = kFleeOnSight;  // any other value never flees
  bool fleeing = false;
  LifeSettings life;
  engine::Ref<engine::GameObject> bloodEffect;
  bool dead = false;
  bool hitReacting = false;
  bool standing = false;
  engine::Ref<engine::NavMeshAgent> agent;
  NavSettings nav;
  engine::NavMeshPath roamPath;
  int roamRestMode = 0;  // 1 or 2: never pauses at roam points
  int moveMode = kStand;  // any other value neither stands nor roams
  engine::Vector3 roamPoint;
  bool turnToPlayer = false;
  engine::Ref<engine::SphereCollider> trigger;
  SoundSet sounds;
  AudioSettings audioSettings;
  bool stopIdleSoundOnSight = true;
  bool needsRoamPoint = true;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

  // The damage entry, under both of its names.
  void TakeDamage(float damage);
  void ApplyDamage(float damage);
  engine::Coroutine WaitAtPointRoutine();

  void StartIdle();
  void PlayIdle();
  void Stand();
  void RoamToRandomPoint();
  void PlayRoamWalk();
  void FleeToRandomPoint();
  void PlayFlee();
  void Hear();
  void Die();

 private:
  bool FleesOnSight() const { return fleeMode == kFleeOnSight || fleeMode == kFleeOnBoth; }
  bool FleesAfterHit() const { return fleeMode == kFleeAfterHit || fleeMode == kFleeOnBoth; }
  bool SeesPlayerClose() const;
};

}  // namespace creatures
