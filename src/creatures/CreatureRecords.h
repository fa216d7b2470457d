#pragma once
// The settings records of the navigation-mesh creatures, on their fullest form, the roaming
// creature's: clips and sounds per role, fades and playback speeds, volumes, life and death,
// layer masks, blows, shots and navigation. A creature keeps one field of each kind and reads the
// fields directly; level designers fill them in scene and prefab files. A class whose records
// have another layout or other defaults declares its own variants as nested structs with the same
// field names, so the shared routines read either.
//
// Only the animation and navigation records carry defaults; every other record starts empty
// (null clips and sounds, zero numbers, false flags, empty lists) until the scene sets it.

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Record.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace creatures {

using ClipRef = engine::Ref<engine::AnimationClip>;
using ClipList = std::vector<ClipRef>;
using SoundRef = engine::Ref<engine::AudioClip>;
using PrefabRef = engine::Ref<engine::GameObject>;

// Clips per role, played on the model's Animation by their names.
struct CreatureClipSet {
  ClipList runClips;      // chase; one drawn at each chase step; Loop
  ClipList deathClips;    // Once
  ClipList hitClips;      // Once; while one plays the creature does not re-path
  ClipList idleClips;     // standing and pausing; Loop
  ClipRef jumpClip;       // across off-mesh links; its speed is set per link
  ClipList attackClips;   // the drawn index also picks the damage; Once
  ClipRef rangedClip;     // Once
  ClipRef reloadClip;     // Once
  ClipRef fleeClip;       // Loop
  ClipList roamClips;     // roaming and waypoint walks; Loop
  ClipRef afterFleeClip;  // once the flee point is reached; Loop
  LANTERN_RECORD_FIELDS();
};

// Cross-fade seconds and playback speeds per role. The pairs do not all start with the fade, and
// the jump clip has no speed: it is set per link.
struct CreatureAnimSettings {
  float runFade = 0.3f;
  float runSpeed = 1.0f;
  float deathSpeed = 1.0f;
  float deathFade = 0.3f;
  float hitSpeed = 1.0f;
  float hitFade = 0.3f;
  float idleSpeed = 1.0f;
  float idleFade = 0.3f;
  float jumpFade = 0.3f;
  float attackSpeed = 1.0f;
  float attackFade = 0.3f;
  float rangedSpeed = 1.0f;
  float rangedFade = 0.3f;
  float reloadSpeed = 1.0f;
  float reloadFade = 0.3f;
  float fleeSpeed = 1.0f;
  float fleeFade = 0.3f;
  float roamSpeed = 1.0f;
  float roamFade = 0.3f;
  float afterFleeSpeed = 1.0f;
  float afterFleeFade = 0.3f;
  LANTERN_RECORD_FIELDS();
};

// One sound per role, played on the creature's own source at the role's volume.
struct CreatureSoundSet {
  SoundRef alertSound;   // when it first perceives the player, and when hit if it alerts others
  SoundRef chaseSound;   // looped while chasing
  SoundRef roarSound;    // when a chase or a blow starts, once until it next loses the player
  SoundRef deathSound;   // at its place when it dies; outlives it
  SoundRef hurtSound;
  SoundRef idleSound;
  SoundRef jumpSound;    // when an off-mesh link is entered
  std::vector<SoundRef> attackSounds;  // indexed like the attack clips
  SoundRef impactSound;  // handed to each projectile
  SoundRef fireSound;
  SoundRef reloadSound;
  SoundRef fleeSound;       // looped while fleeing
  SoundRef roamSound;       // looped while roaming or walking waypoints
  SoundRef afterFleeSound;  // looped once the flee point is reached
  LANTERN_RECORD_FIELDS();
};

// The source's reach (linear rolloff) and a volume (0..1) per sound role; the impact sound has
// none, the projectile plays it at a fixed volume.
struct CreatureAudioSettings {
  float maxDistance = 0;
  float alertVolume = 0;
  float chaseVolume = 0;
  float roarVolume = 0;
  float deathVolume = 0;
  float hurtVolume = 0;
  float idleVolume = 0;
  float jumpVolume = 0;
  float attackVolume = 0;
  float fireVolume = 0;
  float reloadVolume = 0;
  float fleeVolume = 0;
  float roamVolume = 0;
  float afterFleeVolume = 0;
  LANTERN_RECORD_FIELDS();
};

struct CreatureLifeSettings {
  std::string deathMessageToSelf;    // broadcast to its own object at death; empty for none
  std::string deathMessageToPlayer;  // broadcast to the player's object at death; empty for none
  PrefabRef groundRemains;
  float health = 0;                  // exactly 0 once dead
  bool alertOthers = false;          // alerts its class within the alert radius
  bool hearing = false;              // hears the player's playing sources within the hearing radius
  bool fleeAtLowHealth = false;
  float destroyDelay = 0;            // seconds from the end of its death clip and sounds to removal
  bool destroyAfterDeath = false;    // false: the body stays, stripped of its behaviour
  PrefabRef bloodPrefab;
  engine::Vector3 dropOffset;
  PrefabRef dropOnDeath;
  bool animateCopy = false;
  PrefabRef copyPrefab;
  bool replaceOnDeath = false;
  float fleeHealth = 0;
  engine::Ref<engine::Transform> player;  // found by the player tag at start when empty
  LANTERN_RECORD_FIELDS();
};

struct CreatureLayerMasks {
  engine::LayerMask creatureMask;    // layers scanned for creatures to fight
  engine::LayerMask perceptionMask;  // layers of the sphere that finds the player
  engine::LayerMask sightMask;       // layers that block the line of sight
  LANTERN_RECORD_FIELDS();
};

struct CreatureMeleeSettings {
  std::string playerDamageMessage;  // sent to the player with the damage
  float hitFraction = 0;            // 0..1 of the attack clip's length before the blow lands
  bool holdWhileAttacking = false;  // no re-path while the attack clip plays
  std::vector<float> damages;       // by attack clip, or drawn when there are none
  float interval = 0;               // seconds after a blow before the next may start
  LANTERN_RECORD_FIELDS();
};

struct CreatureRangedSettings {
  std::string playerDamageMessage;  // what its projectiles send the player they hit
  float decalLifetime = 0;
  float impactLinger = 0;
  engine::Ref<engine::Texture> decalTexture;
  float lifetime = 0;
  PrefabRef muzzleEffectPrefab;
  PrefabRef impactEffectPrefab;
  float clipFraction = 0;  // 0..1 of the ranged clip's length before the shot leaves
  PrefabRef projectilePrefab;
  float speed = 0;
  float fireInterval = 0;
  float damage = 0;
  int shotsBeforeReload = 0;
  float range = 0;  // remaining path distance within which it shoots
  LANTERN_RECORD_FIELDS();
};

// The roaming creature's navigation settings; speeds in units per second.
struct CreatureNavSettings {
  float acceleration = 8;
  float alertRadius = 12;
  // Also the reach of a blow; no less than the 1.5 at which it halts before a companion, or it
  // would never strike one that stands still.
  float stoppingDistance = 1.5f;
  float runSpeed = 5;          // chasing and fleeing
  float triggerRadius = 20;    // it reacts to the player only inside this sphere
  float hearingRadius = 12;
  float linkSpeed = 2;
  float turnSpeed = 6;         // times the frame time, the share of a turn each frame
  float walkSpeed = 2.5f;      // at start, roaming and walking waypoints
  float fleeDistance = 10;
  float angularSpeed = 120;    // degrees per second
  engine::Vector3 perceptionOffset{0, 0, 5};  // the perception sphere's centre, in its own space
  float perceptionRadius = 5;
  float waitTime = 2;          // the pause at a roam point or waypoint
  float roamRadius = 10;       // half-width of the square roam points are drawn in
  LANTERN_RECORD_FIELDS();
};

}  // namespace creatures
