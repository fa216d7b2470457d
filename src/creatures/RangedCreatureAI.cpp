/*
 * Each frame the creature looks for a living roaming creature, then fights it or else stands or
 * follows the player. Scan sets hasTarget through TargetSeen or TargetLost, and both Fight and
 * StandOrFollow depend on that answer, so it runs before them. Attacks are coroutines guarded by
 * meleeReady and rangedReady: the flag is cleared when a routine begins and set at its end, so
 * code that stops a routine midway must make sure the flag is set again. Much of the work is done
 * by the shared templates of the roaming namespace, which use this class's fields by name.
 */
#include "creatures/RangedCreatureAI.h"

#include "creatures/RoamingCreatureAI.h"
#include "creatures/RoamingDamage.h"
#include "creatures/RoamingPerception.h"
#include "creatures/RoamingStartUp.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gizmos.h"

namespace creatures {

using engine::Vector3;
namespace r = roaming;

void RangedCreatureAI::Start() {
  if (!engine::Application::isPlaying()) return;
  r::FindModelAndSpawnPoint(*this);
  r::FindPlayer(*this);
  agent = r::Ensure<engine::NavMeshAgent>(*this);
  r::SetUpSource(*this);
  // A new sphere is added even if the object already has one, so that switching it off in a fight
  // leaves body colliders alone.
  ownTrigger_ = gameObject()->AddComponent<engine::SphereCollider>();
  ownTrigger_->SetRadius(nav.triggerRadius);
  ownTrigger_->SetIsTrigger(true);
  engine::Animation* animation = r::ModelAnimation(*this);
  using engine::WrapMode;
  r::SetUpClips(animation, clips.idleClips, WrapMode::Loop, animSettings.idleSpeed);
  // Once matters here: Update holds hitReacting until the hit clip has stopped playing, which a
  // looping clip would not do by itself.
  r::SetUpClips(animation, clips.hitClips, WrapMode::Once, animSettings.hitSpeed);
  r::SetUpClips(animation, clips.attackClips, WrapMode::Once, animSettings.attackSpeed);
  r::SetUpClip(animation, clips.rangedClip, WrapMode::Once, animSettings.rangedSpeed);
  r::SetUpClips(animation, clips.deathClips, WrapMode::Once, animSettings.deathSpeed);
  r::SetUpClips(animation, clips.runClips, WrapMode::Loop, animSettings.runSpeed);
  r::SetUpClip(animation, clips.reloadClip, WrapMode::Once, animSettings.reloadSpeed);
  r::SetUpClips(animation, clips.walkClips, WrapMode::Loop, animSettings.walkSpeed);
  r::SetUpAgent(*this);
  // With an empty creature mask Update skips Scan, so hasTarget is not set and no fight begins.
  if (masks.creatureMask == 0) engine::Debug::LogWarning(kNoCreatureMaskWarning + gameObject()->name());
  if (masks.sightMask == 0) engine::Debug::LogWarning(kNoSightMaskWarning + gameObject()->name());
  StartIdle();
}

void RangedCreatureAI::ClampEditorSettings() {
  using engine::Mathf;
  // The fraction scales the ranged clip's length into the wait before the shot: 0.5 of a 2 second
  // clip fires after 1 second. Above 1 the shot would come after the clip's end.
  ranged.clipFraction = Mathf::Clamp01(ranged.clipFraction);
  auto& v = audioSettings;
  // The list holds addresses, so the clamped values are written back into the settings.
  for (float* volume : {&v.chaseVolume, &v.deathVolume, &v.walkVolume, &v.hurtVolume, &v.idleVolume, &v.attackVolume,
                        &v.fireVolume, &v.reloadVolume})
    *volume = Mathf::Clamp01(*volume);
}

void RangedCreatureAI::Update() {
  // Outside play mode this runs for the editor and does nothing but keep the settings in range.
  if (!engine::Application::isPlaying()) return ClampEditorSettings();
  // Without a player the creature does nothing more, fighting included; StandOrFollow relies on
  // this test when it reads the player's position.
  if (!life.player) return;
  if (dead) {
    // The body's agent and colliders are gone: only its removal and its effects are left.
    r::AwaitRemoval(*this);
    r::CleanUpMuzzle(*this);
    r::CleanUpBlood(*this);
    return;
  }
  if (!agent) return;
  r::CrossLinks(*this);
  // This comes before the turn below, so that TargetSeen can cancel a turn that a hit asked for
  // since the last frame.
  if (masks.creatureMask != 0) Scan();
  if (hasTarget) Fight();
  // A hit reaction ends when its clip has stopped and the turn is done. ApplyDamage may have
  // stopped an attack routine before it could set its ready flag, so both flags are set here;
  // otherwise the creature could not attack again.
  if (hitReacting && !r::HitClipPlays(*this) && !turnToAttacker) {
    hitReacting = false;
    rangedReady = meleeReady = true;
  }
  if (turnToAttacker) TurnToAttacker();
  if (life.health < 0) Die();
  r::CleanUpMuzzle(*this);
  // Die may have run just above, so dead is tested again before the agent is used.
  if (!dead && !hasTarget) StandOrFollow();
  r::CleanUpBlood(*this);
}

// The first collider of the sphere near enough decides: a living roaming creature in clear sight
// is seen; anything else, or nothing near enough, is lost.
void RangedCreatureAI::Scan() {
  Vector3 at = transform()->position();
  // The reach is measured from the creature, not from the sphere's centre: with the default radius
  // of 5 it is 10. Colliders beyond it are skipped, while the first one within it ends the search
  // either way.
  float reach = kScanReachInRadii * nav.perceptionRadius;
  for (engine::Collider* collider :
       engine::Physics::OverlapSphere(r::PerceptionCentre(*this), nav.perceptionRadius, masks.creatureMask)) {
    engine::GameObject* object = collider->gameObject();
    if (Vector3::Distance(at, object->transform()->position()) > reach) continue;
    auto* roamer = object->GetComponent<RoamingCreatureAI>();
    if (roamer != nullptr && roamer->life.health > 0 && r::ClearSight(*this, collider->transform()->position()))
      return TargetSeen(object);
    break;
  }
  TargetLost();
}

// Every frame in sight: a blow from the target does not turn it away from the fight.
void RangedCreatureAI::TargetSeen(engine::GameObject* found) {
  // Orders stop for the length of the fight, both by this flag and by the trigger sphere being
  // off.
  takesOrders = false;
  SwitchTrigger(false);
  target = found;
  hasTarget = true;
  attackerPosition = Vector3::zero();
  turnToAttacker = false;
}

// Runs on every scan that finds no target, not just when one is lost, so everything here must bear
// repeating. The target reference itself is kept; hasTarget is what tells whether it counts.
void RangedCreatureAI::TargetLost() {
  hasTarget = false;
  StopAllCoroutines();
  // The stopped coroutines will not reach the lines that set these flags. A reload cut short
  // leaves shotsSinceReload as it was, so the next ranged attack starts with the reload again.
  meleeReady = rangedReady = true;
  agent->SetStoppingDistance(nav.stoppingDistance);
  if (!r::OnLink(*this)) agent->SetSpeed(nav.walkSpeed);
  SwitchTrigger(true);
  takesOrders = true;
  r::DropPlainMuzzleEffect(*this);
}

void RangedCreatureAI::SwitchTrigger(bool on) {
  if (ownTrigger_) ownTrigger_->SetEnabled(on);
}

void RangedCreatureAI::Fight() {
  if (!target) return;
  // A ranged fighter holds its ground and has no range test: being seen by Scan is enough for a
  // shot.
  if (attackKind == kRanged) {
    agent->Stop();
    BeginRanged();
    return;
  }
  if (attackKind != kMelee) return;
  agent->SetStoppingDistance(nav.stoppingDistance);
  if (!r::OnLink(*this)) agent->SetSpeed(nav.runSpeed);
  Vector3 targetAt = target->transform()->position();
  // While it reacts to a hit it keeps its former destination and, further down, is not set moving
  // again.
  if (!hitReacting) agent->SetDestination(targetAt);
  targetDistance = Vector3::Distance(transform()->position(), targetAt);
  // The length of path left decides between striking and running; BeginMelee then checks the
  // straight distance as well.
  if (agent->remainingDistance() <= nav.stoppingDistance) {
    r::Level(*this);
    BeginMelee();
    return;
  }
  // The target has moved out of reach, so a blow still waiting for its moment is cancelled and the
  // next may start at once on arrival.
  r::StopMelee(*this);
  // The attack clip may finish before the run clip takes over.
  if (r::AttackClipPlays(*this)) return;
  if (!hitReacting) agent->Resume();
  PlayChase();
}

// Without a known attacker (a projectile's hit) it turns about at once.
void RangedCreatureAI::TurnToAttacker() {
  engine::Transform* t = transform();
  if (attackerPosition == Vector3::zero()) {
    // The point one unit behind, in its own space, gives a half turn.
    t->LookAt(t->TransformPoint({0, 0, -1}));
    turnToAttacker = false;
  } else if (r::TurnToward(*this, attackerPosition)) {
    turnToAttacker = false;
    // Zero stands for an unknown attacker, so it is restored after the turn; a later hit without a
    // position would otherwise turn the creature toward this old place.
    attackerPosition = Vector3::zero();
  }
}

void RangedCreatureAI::StandOrFollow() {
  if (!following) {
    // Its own position as destination drops any path left from a fight or from following.
    agent->SetDestination(transform()->position());
    PlayIdle();
    return;
  }
  agent->SetDestination(life.player->position());
  if (agent->remainingDistance() <= nav.stoppingDistance) {
    r::Level(*this);
    PlayIdle();
  } else if (r::HitClipPlays(*this)) {
    r::Level(*this);
  } else {
    agent->Resume();
    PlayWalk();
  }
}

// The keys act only while the player is inside the trigger sphere, and not in a fight (the
// sphere is off then).
void RangedCreatureAI::OnTriggerStay(engine::Collider* other) {
  if (!r::IsPlayer(*this, other) || !takesOrders) return;
  if (engine::Input::GetKeyDown(life.followKey)) following = true;
  // With both keys pressed in the same frame, staying wins because it is tested last.
  if (engine::Input::GetKeyDown(life.stayKey)) following = false;
}

void RangedCreatureAI::BeginMelee() {
  // With the default stopping distance of 1.5 a blow may start up to 4.5 units away in a straight
  // line.
  if (targetDistance > kBlowReachInStoppingDistances * nav.stoppingDistance || !meleeReady || !target) return;
  meleeReady = false;
  transform()->LookAt(target->transform()->position());
  if (engine::Animation* animation = r::ModelAnimation(*this); animation != nullptr && !clips.runClips.empty()) {
    // The index is a registered field and may not fit the current list, so it is checked before
    // use.
    int i = runClipIndex;
    if (i >= 0 && i < static_cast<int>(clips.runClips.size()) && clips.runClips[i])
      animation->Stop(clips.runClips[i]->name());
  }
  // It is started by name because StopMelee and ApplyDamage stop it by name.
  StartCoroutine(r::kMeleeRoutine);
}

// The shared routine refuses while a turn or hit reaction is under way. It also counts the shots:
// with shotsBeforeReload at 3, three calls shoot and the fourth reloads, which sets the count back
// to 0.
void RangedCreatureAI::BeginRanged() { r::BeginRanged(*this); }

void RangedCreatureAI::StartIdle() {
  // A negative result means that no clip was started, and the former index stays.
  if (int i = r::CrossFadeRandom(r::ModelAnimation(*this), clips.idleClips, animSettings.idleFade); i >= 0)
    idleClipIndex = i;
  r::StartLooping(r::Source(*this), sounds.idleSound, audioSettings.idleVolume);
}

void RangedCreatureAI::PlayChase() {
  engine::Animation* animation = r::ModelAnimation(*this);
  if (!r::OnLink(*this) && !r::HitClipPlays(*this))
    if (int i = r::CrossFadeRandom(animation, clips.runClips, animSettings.runFade); i >= 0) runClipIndex = i;
  engine::AudioSource* source = r::Source(*this);
  if (source == nullptr) return;
  // The chase sound starts only on a source that is not playing, so the walk sound is taken off
  // first.
  if (sounds.walkSound && source->clip() == sounds.walkSound.get()) source->SetClip(nullptr);
  if (sounds.chaseSound && !hitReacting && !linkJumpSoundPlayed && !source->isPlaying()) {
    source->SetLoop(true);
    source->SetClip(sounds.chaseSound.get());
    source->SetVolume(audioSettings.chaseVolume);
    source->Play();
  }
}

void RangedCreatureAI::PlayWalk() {
  engine::Animation* animation = r::ModelAnimation(*this);
  // The walk clip is left running if it already plays; a new draw each frame would keep restarting
  // the fade.
  if (!r::PlaysAt(animation, clips.walkClips, walkClipIndex) && !r::OnLink(*this))
    if (int i = r::CrossFadeRandom(animation, clips.walkClips, animSettings.walkFade); i >= 0) walkClipIndex = i;
  engine::AudioSource* source = r::Source(*this);
  if (source != nullptr && (!sounds.walkSound || linkJumpSoundPlayed))
    source->Stop();
  else
    r::PlayLooped(source, sounds.walkSound, audioSettings.walkVolume);
}

// Runs every standing frame: the idle clip is faded in again each time, and the idle sound
// restarts whenever it ends.
void RangedCreatureAI::PlayIdle() {
  agent->Stop();
  // A hit or ranged clip is allowed to finish before the idle clip takes the model.
  if (!r::HitClipPlays(*this) && !r::RangedClipPlays(*this))
    if (int i = r::CrossFadeRandom(r::ModelAnimation(*this), clips.idleClips, animSettings.idleFade); i >= 0)
      idleClipIndex = i;
  r::PlayOnce(r::Source(*this), sounds.idleSound, audioSettings.idleVolume);
}

// Takes one hit. A running attack is broken off first, without setting its ready flag; Update does
// that once the reaction is over. With health 10, a damage of 10 leaves 0 and goes straight to
// Die, without hurt sound, turn or blood.
void RangedCreatureAI::ApplyDamage(float damage) {
  if (life.health <= 0) return;
  r::StopAgent(*this);
  r::DropPlainMuzzleEffect(*this);
  if (!rangedReady) StopCoroutine(r::kRangedRoutine);
  if (!meleeReady) StopCoroutine(r::kMeleeRoutine);
  life.health -= damage;
  r::PlayHitClip(*this);
  if (life.health <= 0) return Die();
  r::PlayHurt(*this);
  r::QueueRandomIdle(*this);
  turnToAttacker = true;
  hitReacting = true;
  r::Bleed(*this);
}

// A roaming creature's blow sends this just before its damage, so the position is in place when
// ApplyDamage asks for the turn.
void RangedCreatureAI::SetAttackerPosition(Vector3 position) { attackerPosition = position; }

void RangedCreatureAI::Die() { r::Die(*this); }

namespace {

// The attack sound: the one at the index, or, without an index, one drawn; without attack sounds
// the source stops.
void PlayAttackSound(RangedCreatureAI& c, int index) {
  engine::AudioSource* source = r::Source(c);
  const auto& attackSounds = c.sounds.attackSounds;
  if (source == nullptr) return;
  if (attackSounds.empty()) return source->Stop();
  // The upper bound is exclusive for whole numbers, so each draw is a valid index.
  if (index < 0) index = engine::Random::Range(0, static_cast<int>(attackSounds.size()));
  // With more attack clips than sounds, the clips past the end of the sound list play without one.
  if (index < static_cast<int>(attackSounds.size()))
    r::PlayOnce(source, attackSounds[index], c.audioSettings.attackVolume);
}

}  // namespace

// Its blows land without a reach test: the fight's approach has already brought it close.
engine::Coroutine RangedCreatureAI::MeleeRoutine() {
  const ClipList& attacks = clips.attackClips;
  const auto& damages = melee.damages;
  if (attacks.empty()) {
    PlayAttackSound(*this, -1);
    // Without attack clips the blow lands at once, with a damage drawn from the list, or 0 if the
    // list is empty.
    float damage = damages.empty() ? 0.0f : damages[engine::Random::Range(0, static_cast<int>(damages.size()))];
    if (target)
      target->SendMessage(r::kCreatureDamageMessage, damage, engine::SendMessageOptions::DontRequireReceiver);
  } else {
    engine::Animation* animation = r::ModelAnimation(*this);
    attackClipIndex = engine::Random::Range(0, static_cast<int>(attacks.size()));
    r::CrossFade(animation, attacks[attackClipIndex], animSettings.attackFade);
    // The idle clip is queued to fill the pause after the blow, so it is left out when there is no
    // pause.
    if (melee.interval > 0) r::QueueRandomIdle(*this);
    PlayAttackSound(*this, attackClipIndex);
    float length = 0;
    if (animation != nullptr && attacks[attackClipIndex])
      if (engine::AnimationClip* clip = animation->GetClip(attacks[attackClipIndex]->name())) length = clip->length();
    // The blow is timed to the swing: a 2 second clip with a fraction of 0.4 lands it after 0.8
    // seconds. A missing clip counts as length 0.
    co_await engine::WaitForSeconds(length * melee.hitFraction);
    // The target may have been destroyed during the wait.
    if (target) {
      // The damage belongs to the clip drawn, and a short list repeats its last entry: with
      // damages 5 and 8, the third clip deals 8.
      target->SendMessage(kDamageNoAlertMessage, r::DamageAt(damages, attackClipIndex),
                          engine::SendMessageOptions::DontRequireReceiver);
      target->SendMessage(r::kAttackerPositionMessage, transform()->position(),
                          engine::SendMessageOptions::RequireReceiver);
    }
  }
  // The interval counts from the blow, not from the start of the clip.
  co_await engine::WaitForSeconds(melee.interval);
  meleeReady = true;
}

engine::Coroutine RangedCreatureAI::RangedRoutine() { return r::RangedRoutine(*this); }
engine::Coroutine RangedCreatureAI::ReloadRoutine() { return r::ReloadRoutine(*this); }

void RangedCreatureAI::OnDrawGizmos() {
  using engine::Gizmos;
  // Red shows where Scan looks for roaming creatures, green how near the player must be for the
  // keys. Both come from the settings, so they can be drawn before Start has added the trigger.
  Gizmos::SetColor(engine::Color::red());
  Gizmos::DrawWireSphere(r::PerceptionCentre(*this), nav.perceptionRadius);
  Gizmos::SetColor(engine::Color::green());
  Gizmos::DrawWireSphere(transform()->position(), nav.triggerRadius);
}

LANTERN_RECORD(RangedCreatureAI::AnimSettings) {
  // In these record blocks r is the record being described and hides the namespace alias r used
  // above.
  AddAnimPairs(r, {FadeFirst(kRunPair), kDeathPair, kWalkPair, kHitPair, kIdlePair, kJumpFade, kAttackPair,
                   kRangedPair, kReloadPair});
}

LANTERN_RECORD(RangedCreatureAI::ClipSet) {
  LANTERN_RECORD_FIELD(runClips);
  LANTERN_RECORD_FIELD(deathClips);
  LANTERN_RECORD_FIELD(walkClips);
  AddFightClips(r);
}

LANTERN_RECORD(RangedCreatureAI::LayerMasks) {
  LANTERN_RECORD_FIELD(creatureMask);
  LANTERN_RECORD_FIELD(sightMask);
}

LANTERN_RECORD(RangedCreatureAI::MeleeSettings) {
  LANTERN_RECORD_FIELD(hitFraction);
  LANTERN_RECORD_FIELD(damages);
  LANTERN_RECORD_FIELD(interval);
}

LANTERN_RECORD(RangedCreatureAI::RangedSettings) { AddShotSettings(r); }

LANTERN_RECORD(RangedCreatureAI::NavSettings) {
  LANTERN_RECORD_FIELD(acceleration);
  LANTERN_RECORD_FIELD(stoppingDistance);
  LANTERN_RECORD_FIELD(runSpeed);
  LANTERN_RECORD_FIELD(triggerRadius);
  LANTERN_RECORD_FIELD(walkSpeed);
  LANTERN_RECORD_FIELD(linkSpeed);
  LANTERN_RECORD_FIELD(turnSpeed);
  LANTERN_RECORD_FIELD(angularSpeed);
  LANTERN_RECORD_FIELD(perceptionOffset);
  LANTERN_RECORD_FIELD(perceptionRadius);
}

LANTERN_RECORD(RangedCreatureAI::SoundSet) {
  LANTERN_RECORD_FIELD(chaseSound);
  LANTERN_RECORD_FIELD(deathSound);
  LANTERN_RECORD_FIELD(walkSound);
  AddFightSounds(r);
}

LANTERN_RECORD(RangedCreatureAI::AudioSettings) {
  AddVolumes(r, {kMaxDistance, kChaseVolume, kDeathVolume, kWalkVolume, kHurtVolume, kIdleVolume, kJumpVolume,
                 kAttackVolume, kFireVolume, kReloadVolume});
}

LANTERN_REGISTER(RangedCreatureAI) {
  LANTERN_FIELD(animSettings);
  LANTERN_FIELD(clips);
  LANTERN_FIELD(attackKind);
  LANTERN_FIELD(model);
  LANTERN_FIELD(takesOrders);
  LANTERN_FIELD(runClipIndex);
  LANTERN_FIELD(deathClipIndex);
  LANTERN_FIELD(walkClipIndex);
  LANTERN_FIELD(hitClipIndex);
  LANTERN_FIELD(idleClipIndex);
  LANTERN_FIELD(attackClipIndex);
  LANTERN_FIELD(targetDistance);
  LANTERN_FIELD(target);
  LANTERN_FIELD(attackerPosition);
  LANTERN_FIELD(following);
  LANTERN_FIELD(muzzleEffect);
  LANTERN_FIELD(life);
  LANTERN_FIELD(bloodEffect);
  LANTERN_FIELD(hasTarget);
  LANTERN_FIELD(dead);
  LANTERN_FIELD(hitReacting);
  LANTERN_FIELD(masks);
  LANTERN_FIELD(melee);
  LANTERN_FIELD(meleeReady);
  LANTERN_FIELD(agent);
  LANTERN_FIELD(nav);
  LANTERN_FIELD(linkJumpSoundPlayed);
  LANTERN_FIELD(lastProjectile);
  LANTERN_FIELD(spawnPoint);
  LANTERN_FIELD(ranged);
  LANTERN_FIELD(rangedReady);
  LANTERN_FIELD(shotsSinceReload);
  LANTERN_FIELD(turnToAttacker);
  LANTERN_FIELD(sounds);
  LANTERN_FIELD(audioSettings);
  LANTERN_FIELD(ownTrigger_, Private);
  LANTERN_CALLABLE(StartIdle);
  LANTERN_CALLABLE(PlayChase);
  LANTERN_CALLABLE(PlayWalk);
  LANTERN_CALLABLE(PlayIdle);
  LANTERN_CALLABLE(BeginMelee);
  LANTERN_CALLABLE(BeginRanged);
  LANTERN_CALLABLE(ApplyDamage);
  LANTERN_CALLABLE(SetAttackerPosition);
  LANTERN_CALLABLE(Die);
  // The three routines are started by name, so the names registered here must match the strings in
  // the roaming namespace; the same holds for ApplyDamage and SetAttackerPosition, which arrive as
  // messages.
  LANTERN_CALLABLE(MeleeRoutine);
  LANTERN_CALLABLE(RangedRoutine);
  LANTERN_CALLABLE(ReloadRoutine);
}

}  // namespace creatures
