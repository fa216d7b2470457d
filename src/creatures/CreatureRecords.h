#pragma once
// The settings records of the navigation-mesh creatures, on their fullest form, the roaming
// creature's: clips and sounds per role, fades and playback speeds, volumes, life and death,
// layer masks, blows, shots and navigation. A creature keeps one field of each kind and reads the
// fields directly; level designers fill them in scene and prefab files. A class whose records
// have another layout or other defaults declares its own variants as nested structs with the same
// field names, so the shared routines read either.
//
// What the variants share is written once: the fades, speeds and volumes of every role stand in
// one struct each, and a variant names the roles it writes, in its own order, in one row; the runs
// of life and shot fields that several variants hold in the same order are bases they register
// in their places.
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

#include <initializer_list>
#include <string>
#include <vector>

namespace creatures {

using ClipRef = engine::Ref<engine::AnimationClip>;
using ClipList = std::vector<ClipRef>;
using SoundRef = engine::Ref<engine::AudioClip>;
using PrefabRef = engine::Ref<engine::GameObject>;

// The clips of being hit, standing, crossing a link, striking and shooting: the run of roles that
// the roaming and ranged creatures' clip sets hold alike. Played on the model's Animation by their
// names.
struct CreatureFightClips {
  ClipList hitClips;     // Once; while one plays the creature does not re-path
  ClipList idleClips;    // standing and pausing; Loop
  ClipRef jumpClip;      // across off-mesh links; its speed is set per link
  ClipList attackClips;  // the drawn index also picks the damage; Once
  ClipRef rangedClip;    // Once
  ClipRef reloadClip;    // Once
};

template <class R>
void AddFightClips(engine::RecordBuilder<R>& r) {
  LANTERN_RECORD_FIELD(hitClips);
  LANTERN_RECORD_FIELD(idleClips);
  LANTERN_RECORD_FIELD(jumpClip);
  LANTERN_RECORD_FIELD(attackClips);
  LANTERN_RECORD_FIELD(rangedClip);
  LANTERN_RECORD_FIELD(reloadClip);
}

// Clips per role.
struct CreatureClipSet : CreatureFightClips {
  ClipList runClips;      // chase; one drawn at each chase step; Loop
  ClipList deathClips;    // Once
  ClipRef fleeClip;       // Loop
  ClipList roamClips;     // roaming and waypoint walks; Loop
  ClipRef afterFleeClip;  // once the flee point is reached; Loop
  LANTERN_RECORD_FIELDS();
};

// Cross-fade seconds and playback speeds of every clip role of the family. The jump clip has no
// speed: it is set per link.
struct CreatureAnimPairs {
  float runFade = 0.3f, runSpeed = 1.0f;
  float deathFade = 0.3f, deathSpeed = 1.0f;
  float walkFade = 0.3f, walkSpeed = 1.0f;
  float hitFade = 0.3f, hitSpeed = 1.0f;
  float idleFade = 0.3f, idleSpeed = 1.0f;
  float jumpFade = 0.3f;
  float attackFade = 0.3f, attackSpeed = 1.0f;
  float rangedFade = 0.3f, rangedSpeed = 1.0f;
  float reloadFade = 0.3f, reloadSpeed = 1.0f;
  float fleeFade = 0.3f, fleeSpeed = 1.0f;
  float roamFade = 0.3f, roamSpeed = 1.0f;
  float afterFleeFade = 0.3f, afterFleeSpeed = 1.0f;
};

// One role's pair in an animation record's row: its speed, then its fade, unless the row asks for
// the fade first.
struct AnimPair {
  const char* role;
  float CreatureAnimPairs::*speed;  // none for the jump clip
  float CreatureAnimPairs::*fade;
  bool fadeFirst = false;
};
inline constexpr AnimPair kRunPair{"run", &CreatureAnimPairs::runSpeed, &CreatureAnimPairs::runFade};
inline constexpr AnimPair kDeathPair{"death", &CreatureAnimPairs::deathSpeed, &CreatureAnimPairs::deathFade};
inline constexpr AnimPair kWalkPair{"walk", &CreatureAnimPairs::walkSpeed, &CreatureAnimPairs::walkFade};
inline constexpr AnimPair kHitPair{"hit", &CreatureAnimPairs::hitSpeed, &CreatureAnimPairs::hitFade};
inline constexpr AnimPair kIdlePair{"idle", &CreatureAnimPairs::idleSpeed, &CreatureAnimPairs::idleFade};
inline constexpr AnimPair kJumpFade{"jump", nullptr, &CreatureAnimPairs::jumpFade};
inline constexpr AnimPair kAttackPair{"attack", &CreatureAnimPairs::attackSpeed, &CreatureAnimPairs::attackFade};
inline constexpr AnimPair kRangedPair{"ranged", &CreatureAnimPairs::rangedSpeed, &CreatureAnimPairs::rangedFade};
inline constexpr AnimPair kReloadPair{"reload", &CreatureAnimPairs::reloadSpeed, &CreatureAnimPairs::reloadFade};
inline constexpr AnimPair kFleePair{"flee", &CreatureAnimPairs::fleeSpeed, &CreatureAnimPairs::fleeFade};
inline constexpr AnimPair kRoamPair{"roam", &CreatureAnimPairs::roamSpeed, &CreatureAnimPairs::roamFade};
inline constexpr AnimPair kAfterFleePair{"afterFlee", &CreatureAnimPairs::afterFleeSpeed,
                                         &CreatureAnimPairs::afterFleeFade};
constexpr AnimPair FadeFirst(AnimPair pair) {
  pair.fadeFirst = true;
  return pair;
}

// An animation record's fields: the row's pairs in order, named role + "Speed" and role + "Fade".
template <class R>
void AddAnimPairs(engine::RecordBuilder<R>& r, std::initializer_list<AnimPair> row) {
  for (const AnimPair& pair : row) {
    auto add = [&](const char* part, float CreatureAnimPairs::*field) {
      if (field != nullptr) r.Field(pair.role + std::string(part), field);
    };
    add(pair.fadeFirst ? "Fade" : "Speed", pair.fadeFirst ? pair.fade : pair.speed);
    add(pair.fadeFirst ? "Speed" : "Fade", pair.fadeFirst ? pair.speed : pair.fade);
  }
}

// The roaming creature's pairs. They do not all start with the fade.
struct CreatureAnimSettings : CreatureAnimPairs {
  LANTERN_RECORD_FIELDS();
};

// The sounds of being hit, standing, crossing a link, striking and shooting: the run of roles that
// the roaming and ranged creatures' sound sets hold alike. Each plays on the creature's own source
// at the role's volume.
struct CreatureFightSounds {
  SoundRef hurtSound;
  SoundRef idleSound;
  SoundRef jumpSound;                  // when an off-mesh link is entered
  std::vector<SoundRef> attackSounds;  // indexed like the attack clips
  SoundRef impactSound;                // handed to each projectile
  SoundRef fireSound;
  SoundRef reloadSound;
};

template <class R>
void AddFightSounds(engine::RecordBuilder<R>& r) {
  LANTERN_RECORD_FIELD(hurtSound);
  LANTERN_RECORD_FIELD(idleSound);
  LANTERN_RECORD_FIELD(jumpSound);
  LANTERN_RECORD_FIELD(attackSounds);
  LANTERN_RECORD_FIELD(impactSound);
  LANTERN_RECORD_FIELD(fireSound);
  LANTERN_RECORD_FIELD(reloadSound);
}

// One sound per role.
struct CreatureSoundSet : CreatureFightSounds {
  SoundRef alertSound;      // when it first perceives the player, and when hit if it alerts others
  SoundRef chaseSound;      // looped while chasing
  SoundRef roarSound;       // when a chase or a blow starts, once until it next loses the player
  SoundRef deathSound;      // at its place when it dies; outlives it
  SoundRef fleeSound;       // looped while fleeing
  SoundRef roamSound;       // looped while roaming or walking waypoints
  SoundRef afterFleeSound;  // looped once the flee point is reached
  LANTERN_RECORD_FIELDS();
};

// The source's reach (linear rolloff) and a volume (0..1) per sound role of the family; the
// impact sound has none, the projectile plays it at a fixed volume.
struct CreatureVolumes {
  float maxDistance = 0;
  float alertVolume = 0;
  float chaseVolume = 0;
  float roarVolume = 0;
  float deathVolume = 0;
  float walkVolume = 0;
  float hurtVolume = 0;
  float idleVolume = 0;
  float jumpVolume = 0;
  float attackVolume = 0;
  float fireVolume = 0;
  float reloadVolume = 0;
  float fleeVolume = 0;
  float roamVolume = 0;
  float afterFleeVolume = 0;
};

// One field of an audio record's row.
struct Volume {
  const char* name;
  float CreatureVolumes::*field;
};
inline constexpr Volume kMaxDistance{"maxDistance", &CreatureVolumes::maxDistance};
inline constexpr Volume kAlertVolume{"alertVolume", &CreatureVolumes::alertVolume};
inline constexpr Volume kChaseVolume{"chaseVolume", &CreatureVolumes::chaseVolume};
inline constexpr Volume kRoarVolume{"roarVolume", &CreatureVolumes::roarVolume};
inline constexpr Volume kDeathVolume{"deathVolume", &CreatureVolumes::deathVolume};
inline constexpr Volume kWalkVolume{"walkVolume", &CreatureVolumes::walkVolume};
inline constexpr Volume kHurtVolume{"hurtVolume", &CreatureVolumes::hurtVolume};
inline constexpr Volume kIdleVolume{"idleVolume", &CreatureVolumes::idleVolume};
inline constexpr Volume kJumpVolume{"jumpVolume", &CreatureVolumes::jumpVolume};
inline constexpr Volume kAttackVolume{"attackVolume", &CreatureVolumes::attackVolume};
inline constexpr Volume kFireVolume{"fireVolume", &CreatureVolumes::fireVolume};
inline constexpr Volume kReloadVolume{"reloadVolume", &CreatureVolumes::reloadVolume};
inline constexpr Volume kFleeVolume{"fleeVolume", &CreatureVolumes::fleeVolume};
inline constexpr Volume kRoamVolume{"roamVolume", &CreatureVolumes::roamVolume};
inline constexpr Volume kAfterFleeVolume{"afterFleeVolume", &CreatureVolumes::afterFleeVolume};

template <class R>
void AddVolumes(engine::RecordBuilder<R>& r, std::initializer_list<Volume> row) {
  for (const Volume& v : row) r.Field(v.name, v.field);
}

// The roaming creature's reach and volumes.
struct CreatureAudioSettings : CreatureVolumes {
  LANTERN_RECORD_FIELDS();
};

// What becomes of a creature's body at its death, and of its blood: the run of life fields that
// the roaming, roaming turning and passive creatures hold alike.
struct CreatureDeathOptions {
  float destroyDelay = 0;          // seconds from the end of its death clip and sounds to removal
  bool destroyAfterDeath = false;  // false: the body stays, stripped of its behaviour
  PrefabRef bloodPrefab;
  engine::Vector3 dropOffset;
  PrefabRef dropOnDeath;
  bool animateCopy = false;
  PrefabRef copyPrefab;
  bool replaceOnDeath = false;
};

template <class R>
void AddDeathOptions(engine::RecordBuilder<R>& r) {
  LANTERN_RECORD_FIELD(destroyDelay);
  LANTERN_RECORD_FIELD(destroyAfterDeath);
  LANTERN_RECORD_FIELD(bloodPrefab);
  LANTERN_RECORD_FIELD(dropOffset);
  LANTERN_RECORD_FIELD(dropOnDeath);
  LANTERN_RECORD_FIELD(animateCopy);
  LANTERN_RECORD_FIELD(copyPrefab);
  LANTERN_RECORD_FIELD(replaceOnDeath);
}

// The roaming creature's life record without its death messages: all of the roaming turning
// creature's.
struct CreatureQuietLife : CreatureDeathOptions {
  PrefabRef groundRemains;
  float health = 0;                       // exactly 0 once dead
  bool alertOthers = false;               // alerts its allies within the alert radius
  bool hearing = false;                   // hears the player's playing sources within the hearing radius
  bool fleeAtLowHealth = false;
  float fleeHealth = 0;
  engine::Ref<engine::Transform> player;  // found by the player tag at start when empty
};

template <class R>
void AddQuietLife(engine::RecordBuilder<R>& r) {
  LANTERN_RECORD_FIELD(groundRemains);
  LANTERN_RECORD_FIELD(health);
  LANTERN_RECORD_FIELD(alertOthers);
  LANTERN_RECORD_FIELD(hearing);
  LANTERN_RECORD_FIELD(fleeAtLowHealth);
  AddDeathOptions(r);
  LANTERN_RECORD_FIELD(fleeHealth);
  LANTERN_RECORD_FIELD(player);
}

struct CreatureLifeSettings : CreatureQuietLife {
  std::string deathMessageToSelf;    // broadcast to its own object at death; empty for none
  std::string deathMessageToPlayer;  // broadcast to the player's object at death; empty for none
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

// What each projectile carries and how the shots follow each other: the ranged settings that the
// roaming and ranged creatures hold alike.
struct CreatureShotSettings {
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
};

template <class R>
void AddShotSettings(engine::RecordBuilder<R>& r) {
  LANTERN_RECORD_FIELD(decalLifetime);
  LANTERN_RECORD_FIELD(impactLinger);
  LANTERN_RECORD_FIELD(decalTexture);
  LANTERN_RECORD_FIELD(lifetime);
  LANTERN_RECORD_FIELD(muzzleEffectPrefab);
  LANTERN_RECORD_FIELD(impactEffectPrefab);
  LANTERN_RECORD_FIELD(clipFraction);
  LANTERN_RECORD_FIELD(projectilePrefab);
  LANTERN_RECORD_FIELD(speed);
  LANTERN_RECORD_FIELD(fireInterval);
  LANTERN_RECORD_FIELD(damage);
  LANTERN_RECORD_FIELD(shotsBeforeReload);
}

struct CreatureRangedSettings : CreatureShotSettings {
  std::string playerDamageMessage;  // what its projectiles send the player they hit
  float range = 0;                  // remaining path distance within which it shoots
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
