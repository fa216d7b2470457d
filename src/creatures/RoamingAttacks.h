#pragma once
// How a roaming creature chooses between chasing, striking and shooting once it has a target, and
// its three attack routines: the melee routine with its timed blow, the ranged routine that fires
// a damage projectile, and the reload after a series of shots. The ready flags keep one routine
// of each kind from running twice; every routine ends by setting its flag again, whatever the
// settings lack, so a creature is never left unable to attack.
//
// A class of the family without creature targets (no `creatureTarget` field) always attacks the
// player. The ranged companion (a `hasTarget` field) fights only roaming creatures: its
// projectiles carry no target and no player message, and it walks rather than roams.

#include "creatures/DamageProjectile.h"
#include "creatures/RoamingMovement.h"
#include "creatures/RoamingPresentation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <fmt/core.h>

namespace creatures::roaming {

inline constexpr const char* kMeleeRoutine = "MeleeRoutine";
inline constexpr const char* kRangedRoutine = "RangedRoutine";
inline constexpr const char* kReloadRoutine = "ReloadRoutine";
inline constexpr const char* kCreatureDamageMessage = "ApplyDamage";
inline constexpr const char* kAttackerPositionMessage = "SetAttackerPosition";
inline constexpr const char* kNoDamagesWarning = "{}: its blows have no damages and deal 0";
// A creature target's blows reach this far, whatever the stopping distance.
inline constexpr float kCreatureTargetReach = 3.0f;

template <class C>
constexpr bool kHasCreatureTargets = requires(C& c) { c.creatureTarget; };
template <class C>
constexpr bool kFightsRoamers = requires(C& c) { c.hasTarget; };

// The creature fights a companion rather than the player.
template <class C>
bool FightsCreature(const C& c) {
  if constexpr (kHasCreatureTargets<C>)
    return c.hasCreatureTarget && c.creatureTarget;
  else
    return false;
}

template <class C>
engine::Transform* TargetTransform(const C& c) {
  if constexpr (kFightsRoamers<C>) return c.target ? c.target->transform() : nullptr;
  if constexpr (kHasCreatureTargets<C>)
    if (FightsCreature(c)) return c.creatureTarget->transform();
  return c.life.player.get();
}

// The damage of a blow: the entry at the index, the last entry where the list falls short, and 0
// for an empty list (warned of at start).
inline float DamageAt(const std::vector<float>& damages, int index) {
  if (damages.empty()) return 0;
  if (index < 0) index = 0;
  return damages[std::min<std::size_t>(static_cast<std::size_t>(index), damages.size() - 1)];
}

template <class C>
void WarnOfMissingDamages(const C& c) {
  if (c.melee.damages.empty() && (c.attackKind == C::kMelee || c.attackKind == C::kBoth))
    engine::Debug::LogWarning(fmt::format(kNoDamagesWarning, c.gameObject()->name()));
}

// A missing clip lasts no time.
inline float LengthOf(const ClipRef& clip) { return clip ? clip->length() : 0.0f; }

template <class C>
void Chase(C& c) {
  if (!c.hitReacting) c.agent->Resume();
  Present(c, Activity::Chase);
}

template <class C>
void StopRanged(C& c) {
  c.StopCoroutine(kRangedRoutine);
  c.rangedReady = true;
  DropPlainMuzzleEffect(c);
}

template <class C>
void StopMelee(C& c) {
  c.StopCoroutine(kMeleeRoutine);
  c.meleeReady = true;
}

template <class C>
bool HoldsForAttack(const C& c) {
  return c.melee.holdWhileAttacking && AttackClipPlays(c);
}

template <class C>
void BeginMelee(C& c) {
  if (!c.meleeReady) return;
  bool inReach = c.playerDistance <= C::kPlayerReachInStoppingDistances * c.nav.stoppingDistance;
  if constexpr (kHasCreatureTargets<C>)
    if (FightsCreature(c)) inReach = c.creatureTargetDistance <= kCreatureTargetReach;
  if (!inReach) return;
  c.meleeReady = false;
  c.transform()->LookAt(TargetTransform(c)->position());
  c.StartCoroutine(kMeleeRoutine);
}

// The turn after a hit that holds off a shot: toward the player, or toward the attacker for the
// ranged companion.
template <class C>
bool TurnsAfterHit(const C& c) {
  if constexpr (requires { c.turnToPlayer; })
    return c.turnToPlayer;
  else
    return c.turnToAttacker;
}

template <class C>
void BeginRanged(C& c) {
  if (!c.rangedReady || TurnsAfterHit(c) || c.hitReacting) return;
  DropPlainMuzzleEffect(c);
  c.rangedReady = false;
  if (c.shotsSinceReload < c.ranged.shotsBeforeReload) {
    ++c.shotsSinceReload;
    if (engine::Transform* target = TargetTransform(c)) c.transform()->LookAt(target->position());
    c.StartCoroutine(kRangedRoutine);
  } else {
    c.StartCoroutine(kReloadRoutine);
  }
}

template <class C>
void Strike(C& c) {
  Level(c);
  BeginMelee(c);
}

template <class C>
void Shoot(C& c) {
  Level(c);
  BeginRanged(c);
}

// Run for the current target each time the creature heads for it again.
template <class C>
void ChooseAttack(C& c) {
  if (c.attackKind != C::kMelee && !c.hitReacting && !HitClipPlays(c))
    c.agent->SetDestination(TargetTransform(c)->position());
  float d = c.agent->remainingDistance();
  float reach = c.nav.stoppingDistance;
  float range = c.ranged.range;
  switch (c.attackKind) {
    case C::kMelee:
      if (d <= reach) return Strike(c);
      StopMelee(c);
      if (!HoldsForAttack(c)) Chase(c);
      return;
    case C::kRanged:
      if (d <= range) return Shoot(c);
      StopRanged(c);
      return Chase(c);
    case C::kBoth:
      if (d > range) {
        c.StopAllCoroutines();
        c.meleeReady = c.rangedReady = true;
        DropPlainMuzzleEffect(c);
        return Chase(c);
      }
      if (d <= reach) {
        StopRanged(c);
        return Strike(c);
      }
      StopMelee(c);
      if (!HoldsForAttack(c)) Shoot(c);
      return;
    default:
      // An unknown kind only chases.
      return Chase(c);
  }
}

template <class C>
void PlayAttackSounds(C& c, bool withClips) {
  engine::AudioSource* source = Source(c);
  if (source == nullptr) return;
  if (withClips && c.sounds.chaseSound) source->SetLoop(false);
  const auto& attackSounds = c.sounds.attackSounds;
  if (!attackSounds.empty()) {
    int i = c.attackClipIndex;
    if (i >= 0 && i < static_cast<int>(attackSounds.size()))
      PlayOneShot(source, attackSounds[i], c.audioSettings.attackVolume);
  } else if (!withClips) {
    source->Stop();
  } else if (!c.sounds.roarSound) {
    source->SetLoop(false);
  }
  if (c.roarReady && c.sounds.roarSound && !c.hitReacting) {
    PlayOneShot(source, c.sounds.roarSound, c.audioSettings.roarVolume);
    c.roarReady = false;
  }
}

// The blow lands only while the target is still within reach of the agent's path.
template <class C>
void Blow(C& c, float damage) {
  if (c.agent->remainingDistance() > c.nav.stoppingDistance) return;
  if (FightsCreature(c)) {
    if constexpr (kHasCreatureTargets<C>) {
      c.creatureTarget->SendMessage(kAttackerPositionMessage, c.transform()->position(),
                                    engine::SendMessageOptions::DontRequireReceiver);
      c.creatureTarget->SendMessage(kCreatureDamageMessage, damage, engine::SendMessageOptions::DontRequireReceiver);
    }
  } else if (c.life.player) {
    c.life.player->SendMessage(c.melee.playerDamageMessage, damage, engine::SendMessageOptions::DontRequireReceiver);
  }
}

template <class C>
engine::Coroutine MeleeRoutine(C& c) {
  const ClipList& attacks = c.clips.attackClips;
  engine::Animation* animation = ModelAnimation(c);
  if (attacks.empty()) {
    PlayAttackSounds(c, false);
    const auto& damages = c.melee.damages;
    Blow(c, damages.empty() ? 0.0f : damages[engine::Random::Range(0, static_cast<int>(damages.size()))]);
  } else {
    c.attackClipIndex = engine::Random::Range(0, static_cast<int>(attacks.size()));
    const ClipRef& attack = attacks[c.attackClipIndex];
    CrossFade(animation, attack, c.animSettings.attackFade);
    if (c.melee.interval > 0 && !c.clips.idleClips.empty() && animation != nullptr) {
      const ClipRef& idle = c.clips.idleClips[engine::Random::Range(0, static_cast<int>(c.clips.idleClips.size()))];
      if (idle) animation->CrossFadeQueued(idle->name(), c.animSettings.idleFade);
    }
    PlayAttackSounds(c, true);
    co_await engine::WaitForSeconds(LengthOf(attack) * c.melee.hitFraction);
    Blow(c, DamageAt(c.melee.damages, c.attackClipIndex));
  }
  co_await engine::WaitForSeconds(c.melee.interval);
  c.meleeReady = true;
}

// Where projectiles and the muzzle effect appear: the spawn point, or the creature itself when
// the spawn point is missing.
template <class C>
engine::Transform* Muzzle(const C& c) {
  return c.spawnPoint ? c.spawnPoint.get() : c.transform();
}

// Steeply above or far below the muzzle, a shot is aimed at the target; otherwise it flies along
// the muzzle. The product is taken in double precision on purpose: a float product rounds 1.3
// differently at the edge.
inline bool AimsAt(float targetHeight, float projectileHeight) {
  return static_cast<double>(targetHeight) > static_cast<double>(projectileHeight) * 1.3 ||
         projectileHeight > 2 * targetHeight;
}

template <class C>
void Fire(C& c) {
  engine::Transform* muzzle = Muzzle(c);
  engine::GameObject* shot = engine::Object::Instantiate(c.ranged.projectilePrefab.get(), muzzle->position(), muzzle->rotation());
  c.lastProjectile = shot;
  auto* projectile = shot->GetComponent<DamageProjectile>();
  if (projectile == nullptr) projectile = shot->AddComponent<DamageProjectile>();
  auto* body = shot->GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = shot->AddComponent<engine::Rigidbody>();
  auto* own = c.template GetComponent<engine::Collider>();
  auto* its = shot->GetComponent<engine::Collider>();
  if (own != nullptr && its != nullptr) engine::Physics::IgnoreCollision(own, its);
  body->SetUseGravity(false);

  const auto& r = c.ranged;
  if constexpr (!kFightsRoamers<C>) {
    projectile->target = c.life.player ? c.life.player->gameObject() : nullptr;
    projectile->playerDamageMessage = r.playerDamageMessage;
  }
  projectile->damage = r.damage;
  projectile->lifetime = r.lifetime;
  if (r.decalTexture) {
    projectile->decalTexture = r.decalTexture;
    projectile->decalLifetime = r.decalLifetime;
  }
  if (r.impactEffectPrefab) {
    projectile->impactEffectPrefab = r.impactEffectPrefab;
    projectile->impactLinger = r.impactLinger;
  }
  if (c.sounds.impactSound) projectile->impactSound = c.sounds.impactSound;

  if (r.muzzleEffectPrefab && !c.muzzleEffect) {
    c.muzzleEffect = engine::Object::Instantiate(r.muzzleEffectPrefab.get(), muzzle->position(), muzzle->rotation());
    if (auto* particles = c.muzzleEffect->template GetComponent<engine::ParticleSystem>()) particles->SetLoop(false);
  }

  if (engine::Transform* target = TargetTransform(c)) {
    if (AimsAt(target->position().y, shot->transform()->position().y)) shot->transform()->LookAt(target->position());
  }
  body->SetVelocity(shot->transform()->forward() * r.speed);
}

// The ranged clip's length; a class may read it from the model's Animation instead.
template <class C>
float RangedClipLength(const C& c) {
  if constexpr (requires { C::kRangedLengthFromModel; }) {
    engine::Animation* animation = ModelAnimation(c);
    if (animation != nullptr && c.clips.rangedClip)
      if (engine::AnimationClip* clip = animation->GetClip(c.clips.rangedClip->name())) return clip->length();
    return 0;
  } else {
    return LengthOf(c.clips.rangedClip);
  }
}

template <class C>
engine::Coroutine RangedRoutine(C& c) {
  engine::Animation* animation = ModelAnimation(c);
  const auto& k = c.clips;
  auto stopAt = [animation](const ClipList& clips, int index) {
    if (index >= 0 && index < static_cast<int>(clips.size()) && clips[index]) animation->Stop(clips[index]->name());
  };
  if (animation != nullptr) {
    if constexpr (kFightsRoamers<C>) {
      // The companion stops the walk and idle clips it last chose.
      stopAt(k.walkClips, c.walkClipIndex);
      stopAt(k.idleClips, c.idleClipIndex);
    } else {
      if (!k.roamClips.empty() && PlaysAt(animation, k.roamClips, c.roamClipIndex)) stopAt(k.roamClips, c.roamClipIndex);
      for (const ClipRef& idle : k.idleClips)
        if (idle) animation->Stop(idle->name());
      if (PlaysAt(animation, k.runClips, c.runClipIndex)) stopAt(k.runClips, c.runClipIndex);
    }
    if (k.rangedClip) animation->CrossFadeQueued(k.rangedClip->name(), c.animSettings.rangedFade);
  }
  co_await engine::WaitForSeconds(RangedClipLength(c) * c.ranged.clipFraction);
  if (engine::AudioSource* source = Source(c)) {
    if (c.sounds.fireSound)
      PlayOneShot(source, c.sounds.fireSound, c.audioSettings.fireVolume);
    else
      source->Stop();
  }
  if (c.ranged.projectilePrefab) Fire(c);
  co_await engine::WaitForSeconds(c.ranged.fireInterval);
  c.rangedReady = true;
}

template <class C>
engine::Coroutine ReloadRoutine(C& c) {
  engine::Animation* animation = ModelAnimation(c);
  CrossFade(animation, c.clips.reloadClip, c.animSettings.reloadFade);
  if (engine::AudioSource* source = Source(c)) {
    if (c.sounds.reloadSound) {
      source->SetClip(c.sounds.reloadSound.get());
      source->SetVolume(c.audioSettings.reloadVolume);
      source->SetLoop(false);
      source->Play();
    } else {
      source->Stop();
    }
  }
  float length = 0;
  if (animation != nullptr && c.clips.reloadClip)
    if (engine::AnimationState* state = animation->GetState(c.clips.reloadClip->name())) length = state->length();
  co_await engine::WaitForSeconds(length);
  c.shotsSinceReload = 0;
  c.rangedReady = true;
}

}  // namespace creatures::roaming
