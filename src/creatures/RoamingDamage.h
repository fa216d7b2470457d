#pragma once
// How a roaming creature takes damage, reacts to a hit, dies, leaves its remains and removes its
// effects. Damage acts only while health is above 0; the entry that brings it to 0 or below kills
// at once, and health is exactly 0 from then on.
//
// A class whose life record names death messages (`deathMessageToSelf`) broadcasts them at death
// and moves its body to the dead-creature layer; one without keeps quiet and keeps its layer,
// unless it asks for the layer alone (`kDeadLayerWithoutMessages`). Only what a class has is
// dropped at death: its trigger sphere (with any Rigidbody) where it keeps one in `trigger`, its
// drop object where its life record names one.

#include "creatures/RoamingAttacks.h"
#include "engine/animation/Animation.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace creatures::roaming {

inline constexpr const char* kDeadCreatureLayer = "Dead Creature";
inline constexpr const char* kNoDeadLayerWarning = "{}: there is no layer named \"{}\"; the body keeps its layer";
// The name the death clip takes on a replacement copy's Animation.
inline constexpr const char* kCopyDeathClip = "Death";
// Blood and ground remains are placed only on ground this close below the creature.
inline constexpr float kGroundReach = 1.0f;
inline constexpr float kRemainsLift = 0.05f;
// A blood effect without particles lasts this long.
inline constexpr float kPlainBloodLifetime = 1.0f;

template <class C>
constexpr bool kAnnouncesDeath = requires(C& c) { c.life.deathMessageToSelf; };
template <class C>
constexpr bool kMovesToDeadLayer = kAnnouncesDeath<C> || requires { C::kDeadLayerWithoutMessages; };

template <class C>
void QueueRandomIdle(C& c) {
  engine::Animation* animation = ModelAnimation(c);
  const ClipList& idles = c.clips.idleClips;
  if (animation == nullptr || idles.empty()) return;
  int index = engine::Random::Range(0, static_cast<int>(idles.size()));
  if constexpr (requires { c.idleClipIndex; }) c.idleClipIndex = index;
  if (idles[index]) animation->CrossFadeQueued(idles[index]->name(), c.animSettings.idleFade);
}

// Cross-fades the role's clip: the follower's one, or one drawn from the list, whose index is kept.
template <class C>
void PlayRoleClip(C& c, OnceRole role) {
  const float fade = role == OnceRole::Hit ? c.animSettings.hitFade : c.animSettings.deathFade;
  if constexpr (kSingleClips<C>)
    CrossFade(ModelAnimation(c), RoleClips(c, role), fade);
  else if (int i = CrossFadeRandom(ModelAnimation(c), RoleClips(c, role), fade); i >= 0)
    DrawnIndex(c, role) = i;
}

template <class C>
void PlayHitClip(C& c) {
  PlayRoleClip(c, OnceRole::Hit);
}

template <class C>
void PlayDeathClip(C& c) {
  PlayRoleClip(c, OnceRole::Death);
}

// The death clip a replacement copy takes over: the follower's one, or one drawn from the role;
// none without death clips.
template <class C>
const ClipRef* DeathClipForCopy(C& c) {
  if constexpr (kSingleClips<C>) {
    return c.clips.deathClip ? &c.clips.deathClip : nullptr;
  } else {
    if (c.clips.deathClips.empty()) return nullptr;
    c.deathClipIndex = engine::Random::Range(0, static_cast<int>(c.clips.deathClips.size()));
    return &c.clips.deathClips[c.deathClipIndex];
  }
}

// The hurt sound over whatever the source loops.
template <class C>
void PlayHurt(C& c) {
  if (engine::AudioSource* source = Source(c)) {
    source->SetLoop(false);
    PlayOneShot(source, c.sounds.hurtSound, c.audioSettings.hurtVolume);
  }
}

// The ground straight below, within reach.
template <class C>
bool GroundBelow(const C& c, engine::RaycastHit& hit) {
  return engine::Physics::Raycast(c.transform()->position(), engine::Vector3::down(), hit, kGroundReach);
}

template <class C>
void Bleed(C& c) {
  engine::RaycastHit hit;
  if (!c.life.bloodPrefab || !GroundBelow(c, hit)) return;
  float halfHeight = c.agent ? c.agent->height() / 2 : 0.0f;
  c.bloodEffect = engine::Object::Instantiate(c.life.bloodPrefab.get(), hit.point() + engine::Vector3(0, halfHeight, 0),
                                              c.transform()->rotation());
}

template <class C>
void StopAgent(C& c) {
  if (c.agent) c.agent->Stop();
}

template <class C>
void Die(C& c);

// The alerting damage entry; `alertAllies` calls the wounded alerts on the creature's allies.
template <class C, class Alert>
void TakeDamage(C& c, float damage, Alert&& alertAllies) {
  if (c.life.health <= 0) return;
  StopAgent(c);
  DropPlainMuzzleEffect(c);
  c.StopAllCoroutines();
  if (!c.needsRoamPoint) c.turnToPlayer = true;
  if (c.life.player) c.lastKnownPlayerPosition = c.life.player->position();
  c.life.health -= damage;
  PlayHitClip(c);
  if (c.life.health <= 0) return Die(c);

  PlayHurt(c);
  if (c.playerOutsideTrigger || c.standing) {
    QueueRandomIdle(c);
    c.turnToPlayer = true;
  }
  c.hitReacting = true;
  Bleed(c);
  if (c.life.alertOthers) {
    if (!c.allCreatures.empty()) PlayOneShot(Source(c), c.sounds.alertSound, c.audioSettings.alertVolume);
    alertAllies();
  }
}

// The damage entry of a companion's blow: it turns toward the attacker and alerts nobody.
template <class C>
void TakeDamageNoAlert(C& c, float damage) {
  if (c.life.health <= 0) return;
  StopAgent(c);
  DropPlainMuzzleEffect(c);
  if (!c.rangedReady) c.StopCoroutine(kRangedRoutine);
  if (!c.meleeReady) c.StopCoroutine(kMeleeRoutine);
  if (!c.needsRoamPoint) {
    c.StopCoroutine(kWaitAtPointRoutine);
    c.turnToAttacker = true;
  }
  c.life.health -= damage;
  PlayHitClip(c);
  if (c.life.health <= 0) return Die(c);

  if (engine::AudioSource* source = Source(c); source != nullptr && c.sounds.hurtSound) {
    source->SetClip(c.sounds.hurtSound.get());
    source->SetVolume(c.audioSettings.hurtVolume);
    source->SetLoop(false);
    source->Play();
  }
  if (c.playerOutsideTrigger || c.standing) {
    QueueRandomIdle(c);
    c.turnToAttacker = true;
  }
  c.hitReacting = true;
}

template <class C>
void MoveToDeadLayer(C& c) {
  int layer = engine::LayerMask::NameToLayer(kDeadCreatureLayer);
  if (layer < 0)
    engine::Debug::LogWarning(fmt::format(kNoDeadLayerWarning, c.gameObject()->name(), kDeadCreatureLayer));
  else
    c.gameObject()->SetLayer(layer);
}

template <class C>
void AnnounceDeath(C& c) {
  if constexpr (kAnnouncesDeath<C>) {
    auto options = engine::SendMessageOptions::DontRequireReceiver;
    if (!c.life.deathMessageToPlayer.empty() && c.life.player)
      c.life.player->gameObject()->BroadcastMessage(c.life.deathMessageToPlayer, {}, options);
    if (!c.life.deathMessageToSelf.empty()) c.gameObject()->BroadcastMessage(c.life.deathMessageToSelf, {}, options);
  }
}

// The body stays as the creature's remains: it no longer blocks, walks or triggers, and without
// a later removal it no longer sounds or thinks either.
template <class C>
void LeaveBody(C& c) {
  PlayDeathClip(c);
  engine::Object::Destroy(c.template GetComponent<engine::Collider>());
  engine::Object::Destroy(c.agent.get());
  if constexpr (requires { c.trigger; }) {
    engine::Object::Destroy(c.template GetComponent<engine::Rigidbody>());
    engine::Object::Destroy(c.trigger.get());
  }
  if (!c.life.destroyAfterDeath) {
    engine::Object::Destroy(Source(c));
    engine::Object::Destroy(&c);
  }
}

template <class C>
float CopyDeathFade(const C& c) {
  if constexpr (requires { C::kCopyDeathFade; })
    return C::kCopyDeathFade;
  else
    return c.animSettings.deathFade;
}

// The creature gives way to its copy prefab, which takes over one of its death clips when asked.
template <class C>
void ReplaceWithCopy(C& c) {
  engine::Transform* t = c.transform();
  if (c.life.copyPrefab) {
    engine::GameObject* copy = engine::Object::Instantiate(c.life.copyPrefab.get(), t->position(), t->rotation());
    copy->transform()->SetLocalScale(t->localScale());
    engine::Animation* own = ModelAnimation(c);
    const ClipRef* chosen = c.life.animateCopy && own != nullptr ? DeathClipForCopy(c) : nullptr;
    if (chosen != nullptr) {
      if (engine::AnimationClip* clip = *chosen ? own->GetClip((*chosen)->name()) : nullptr) {
        auto* animation = copy->GetComponent<engine::Animation>();
        if (animation == nullptr) animation = copy->AddComponent<engine::Animation>();
        animation->AddClip(clip, kCopyDeathClip);
        animation->CrossFade(kCopyDeathClip, CopyDeathFade(c));
        animation->SetAnimatePhysics(true);
      }
    }
  }
  engine::Object::Destroy(c.gameObject());
}

template <class C>
void PlaceGroundRemains(C& c) {
  engine::RaycastHit hit;
  if (!c.life.groundRemains || !GroundBelow(c, hit)) return;
  engine::Object::Instantiate(c.life.groundRemains.get(), hit.point() + engine::Vector3(0, kRemainsLift, 0),
                              engine::Quaternion::FromToRotation(engine::Vector3::up(), hit.normal()));
}

template <class C>
void Die(C& c) {
  if (c.dead) return;
  AnnounceDeath(c);
  c.life.health = 0;
  if constexpr (kMovesToDeadLayer<C>) MoveToDeadLayer(c);
  engine::AudioSource* source = Source(c);
  if (c.sounds.deathSound) {
    engine::AudioSource::PlayClipAtPoint(c.sounds.deathSound.get(), c.transform()->position(), c.audioSettings.deathVolume);
    // A looping sound left on would hold off the body's removal for ever; it plays out instead.
    if (source != nullptr) source->SetLoop(false);
  } else if (source != nullptr) {
    source->Stop();
  }
  c.dead = true;
  StopAgent(c);
  if constexpr (requires { c.turnToPlayer; }) c.turnToPlayer = false;
  if constexpr (requires { c.turnToAttacker; } && !requires { c.turnToPlayer; }) c.turnToAttacker = false;
  DropPlainMuzzleEffect(c);
  if (c.life.replaceOnDeath)
    ReplaceWithCopy(c);
  else
    LeaveBody(c);
  if constexpr (requires { c.life.dropOnDeath; })
    if (c.life.dropOnDeath)
      engine::Object::Instantiate(c.life.dropOnDeath.get(), c.transform()->position() + c.life.dropOffset,
                                  engine::Quaternion::identity());
  Bleed(c);
  PlaceGroundRemains(c);
}

// Once its death clip and sounds have ended, the creature is removed after the delay; asked
// again each frame, the first request decides.
template <class C>
void AwaitRemoval(C& c) {
  if (!c.dead || !c.life.destroyAfterDeath) return;
  if (DeathClipPlays(c)) return;
  if (engine::AudioSource* source = Source(c); source != nullptr && source->isPlaying()) return;
  engine::Object::Destroy(c.gameObject(), c.life.destroyDelay);
}

// A particle effect plays out without looping and goes once no particle lives.
inline bool PlayOutParticles(engine::GameObject* effect) {
  auto* particles = effect->GetComponent<engine::ParticleSystem>();
  if (particles == nullptr) return false;
  for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) system->SetLoop(false);
  if (!particles->IsAlive(true)) engine::Object::DestroyImmediate(effect);
  return true;
}

template <class C>
void CleanUpMuzzle(C& c) {
  if (c.ranged.muzzleEffectPrefab && c.muzzleEffect) PlayOutParticles(c.muzzleEffect.get());
}

template <class C>
void CleanUpBlood(C& c) {
  if (c.life.bloodPrefab && c.bloodEffect && !PlayOutParticles(c.bloodEffect.get()))
    engine::Object::Destroy(c.bloodEffect.get(), kPlainBloodLifetime);
}

template <class C>
void CleanUpEffects(C& c) {
  CleanUpMuzzle(c);
  CleanUpBlood(c);
}

}  // namespace creatures::roaming
