#pragma once
// The player's companion of the navigation-mesh family: it stays where it is told, or walks after
// the player and stands once close enough, on two keys pressed while the player is near. It has no
// perception and no attack of its own; hostile roaming creatures pick it as a target, and it takes
// their blows and projectiles and dies with the family's death, keeping one clip and one sound
// per role.
//
// The object carries a NavMeshAgent and an AudioSource (each added at start when missing); its
// first child is the model, with the legacy Animation.

#include "creatures/CreatureRecords.h"
#include "creatures/CreatureTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/navigation/NavMeshAgent.h"

namespace creatures {

class FollowerCreatureAI : public engine::Behaviour, public CreatureTarget {
  LANTERN_OBJECT(FollowerCreatureAI, engine::Behaviour)

  // This class's forms of the settings records.
  struct AnimSettings : CreatureAnimPairs {
    LANTERN_RECORD_FIELDS();
  };
  struct ClipSet {
    ClipRef deathClip;  // Once
    ClipRef walkClip;   // Loop
    ClipRef hitClip;    // Once
    ClipRef idleClip;   // Loop
    ClipRef jumpClip;   // its speed is set per link
    LANTERN_RECORD_FIELDS();
  };
  struct LifeSettings {
    PrefabRef groundRemains;
    float health = 0;
    float destroyDelay = 0;
    bool destroyAfterDeath = false;
    engine::KeyCode followKey = engine::KeyCode::None;
    PrefabRef bloodPrefab;
    bool animateCopy = false;
    PrefabRef copyPrefab;
    bool replaceOnDeath = false;
    engine::KeyCode stayKey = engine::KeyCode::None;
    engine::Ref<engine::Transform> player;
    LANTERN_RECORD_FIELDS();
  };
  struct NavSettings {
    float acceleration = 8;
    float stoppingDistance = 2;
    float commandRadius = 10;  // the keys act with the player this close
    float walkSpeed = 2.5f;    // off links
    float linkSpeed = 2;
    float angularSpeed = 120;
    LANTERN_RECORD_FIELDS();
  };
  struct SoundSet {
    SoundRef deathSound;
    SoundRef walkSound;  // looped while walking
    SoundRef hurtSound;
    SoundRef idleSound;  // looped while standing
    SoundRef jumpSound;
    LANTERN_RECORD_FIELDS();
  };
  struct AudioSettings : CreatureVolumes {
    LANTERN_RECORD_FIELDS();
  };

  static constexpr const char* kNoPlayerWarning = "Follower creature: no player found for ";
  // Its replacement copy cross-fades to the death clip in this time, whatever its death fade.
  static constexpr float kCopyDeathFade = 0.3f;

  AnimSettings animSettings;
  ClipSet clips;
  engine::Ref<engine::Transform> model;
  bool staying = true;
  LifeSettings life;
  engine::Ref<engine::GameObject> bloodEffect;
  bool dead = false;
  bool hitReacting = false;
  engine::Ref<engine::NavMeshAgent> agent;
  NavSettings nav;
  bool linkJumpSoundPlayed = false;
  SoundSet sounds;
  AudioSettings audioSettings;

  void Start() override;
  void Update() override;
  void OnDrawGizmos() override;

  void PlayIdle();
  void PlayWalk();
  // The creature damage message of roaming creatures' blows and of projectiles.
  void ApplyDamage(float damage);
  void Die();

  float CreatureHealth() const override { return life.health; }

 private:
  void FollowPlayer();
  void TakeOrders();
};

}  // namespace creatures
