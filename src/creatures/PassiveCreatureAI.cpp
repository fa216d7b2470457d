/*
 * Drives a creature that does not attack: it stands or roams while the player is inside its
 * trigger, and flees on sight or after a hit, depending on its modes. OnTriggerStay starts
 * roaming, while Update handles sight, hit recovery, turning and arrival. They meet in shared
 * flags: `needsRoamPoint` asks for a new destination, `fleeing` shuts roaming out, and
 * `fleeMoving` marks a flight under way. A hit runs through several frames, from TakeDamage to the
 * end of the hit clip, then a turn toward the player and, if the mode says so, a flight.
 */
#include "creatures/PassiveCreatureAI.h"

#include "creatures/RoamingDamage.h"
#include "creatures/RoamingPerception.h"
#include "creatures/RoamingStartUp.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gizmos.h"

namespace creatures {

using engine::Vector3;
namespace r = roaming;

void PassiveCreatureAI::Start() {
  r::FindModel(*this);
  r::FindPlayer(*this);
  r::SetUpParts(*this);
  engine::Animation* animation = r::ModelAnimation(*this);
  using engine::WrapMode;
  r::SetUpClips(animation, clips.idleClips, WrapMode::Loop, animSettings.idleSpeed);
  r::SetUpClips(animation, clips.hitClips, WrapMode::Once, animSettings.hitSpeed);
  r::SetUpClips(animation, clips.deathClips, WrapMode::Once, animSettings.deathSpeed);
  r::SetUpClips(animation, clips.roamClips, WrapMode::Loop, animSettings.roamSpeed);
  r::SetUpClips(animation, clips.fleeClips, WrapMode::Loop, animSettings.fleeSpeed);
  r::SetUpTriggerAndAgent(*this);
  // The player's audio sources are looked up only for a hearing creature, and after FindPlayer,
  // since they belong to the player.
  if (life.hearing) r::FindPlayerSources(*this);
  StartIdle();
}

void PassiveCreatureAI::Update() {
  if (!life.player) return;
  playerDistance = Vector3::Distance(transform()->position(), life.player->position());
  // `fleeing` keeps a flight from being restarted every frame. If no flee point is found,
  // FleeToRandomPoint clears it, so a player still in view causes another try on the next frame.
  if (!dead && !fleeing && FleesOnSight() && SeesPlayerClose()) {
    fleeing = true;
    if (agent) agent->SetSpeed(nav.runSpeed);
    FleeToRandomPoint();
  }
  r::AwaitRemoval(*this);
  bool alive = life.health > 0 && agent;
  if (alive && hitReacting && !r::HitClipPlays(*this)) {
    hitReacting = standing = false;
    // Set before the turn is done, though the run starts only after it. In between it keeps
    // OnTriggerStay from sending the creature roaming and the sight check from starting a flight
    // of its own.
    if (FleesAfterHit()) fleeing = true;
    turnToPlayer = true;
  }
  // In these two modes a new point is asked for every frame, which holds back the wait at the
  // point below.
  if (roamRestMode == 1 || roamRestMode == 2) needsRoamPoint = true;
  // Turns a step per frame until TurnToward reports the player within `kTurnDoneDegrees`. A
  // creature that flees after hits then runs; another just ends up facing the player.
  if (alive && turnToPlayer && r::TurnToward(*this, life.player->position(), kTurnDoneDegrees)) {
    turnToPlayer = false;
    if (FleesAfterHit()) {
      agent->SetSpeed(nav.runSpeed);
      FleeToRandomPoint();
    }
  }
  // Arrival at a roam point. Flights are left out because they end in the next block, without a
  // wait.
  if (alive && !needsRoamPoint && !fleeing && agent->remainingDistance() <= nav.stoppingDistance)
    StartCoroutine(r::kWaitAtPointRoutine);
  // A flight may have begun earlier in this same frame, when its path is not yet worked out and
  // the remaining distance says nothing about it. Without the pending test it could end at once.
  if (alive && fleeMoving && !agent->pathPending() && agent->remainingDistance() <= nav.stoppingDistance) {
    fleeMoving = fleeing = false;
    needsRoamPoint = true;
  }
  if (life.health < 0) Die();
  r::CleanUpBlood(*this);
}

// The player has a collider in the sphere just ahead of it, on any layer.
bool PassiveCreatureAI::SeesPlayerClose() const {
  // The centre lies one radius ahead, so the sphere starts at the creature and nothing behind it
  // counts. At unit scale a radius of 5 covers 0 to 10 along the forward axis.
  Vector3 centre = transform()->TransformPoint({0, 0, nav.fleeSightRadius});
  for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, nav.fleeSightRadius))
    if (r::IsPlayer(*this, collider)) return true;
  return false;
}

// Runs again and again while the player stays inside the trigger, so each step needs its own
// guard: the idle sound is stopped once per flag, and a roam starts only when a point is needed
// and no hit clip plays.
void PassiveCreatureAI::OnTriggerStay(engine::Collider* other) {
  if (life.health <= 0 || !r::IsPlayer(*this, other) || fleeing) return;
  if (stopIdleSoundOnSight) {
    stopIdleSoundOnSight = false;
    if (engine::AudioSource* source = r::Source(*this)) source->Stop();
  }
  if (moveMode == kStand) {
    Stand();
  } else if (moveMode == kRoam && needsRoamPoint && !r::HitClipPlays(*this) && agent) {
    agent->SetSpeed(nav.walkSpeed);
    RoamToRandomPoint();
  }
  if (life.hearing) Hear();
}

void PassiveCreatureAI::OnTriggerExit(engine::Collider* other) {
  if (life.health <= 0 || !r::IsPlayer(*this, other)) return;
  PlayIdle();
  r::StopAgent(*this);
  // Drops the old roam point, so that the creature picks a fresh one when the player comes back.
  needsRoamPoint = true;
}

void PassiveCreatureAI::Stand() { r::Stand(*this); }

void PassiveCreatureAI::RoamToRandomPoint() {
  if (!agent) return;
  standing = false;
  // A flight leaves the agent at run speed, so walking speed is set again for each roam.
  agent->SetSpeed(nav.walkSpeed);
  // The walk clip and sound start only if a point was found; otherwise the creature would walk on
  // the spot.
  if (r::SetOffToRoamPoint(*this)) PlayRoamWalk();
}

void PassiveCreatureAI::PlayRoamWalk() {
  r::CrossFadeRandom(r::ModelAnimation(*this), clips.roamClips, animSettings.roamFade);
  r::PlayLooped(r::Source(*this), sounds.roamSound, audioSettings.roamVolume);
}

// Started and stopped through `kWaitAtPointRoutine`, which lets TakeDamage end a wait that Update
// began.
engine::Coroutine PassiveCreatureAI::WaitAtPointRoutine() { return r::WaitAtPoint(*this); }

// Only a standing creature turns toward what it hears; it never goes to look.
void PassiveCreatureAI::Hear() {
  if (!standing || !r::HearsPlayer(*this)) return;
  engine::Transform* t = transform();
  // Covers a share of the remaining angle, so the turn slows as it nears the player. With a turn
  // speed of 5 and a step of 0.02 seconds the share is 0.1: 90 degrees off becomes 81, then about
  // 73.
  t->SetRotation(engine::Quaternion::Slerp(t->rotation(),
                                           engine::Quaternion::LookRotation(life.player->position() - t->position()),
                                           engine::Time::deltaTime() * nav.turnSpeed));
}

// Differs from PlayIdle only in how the sound begins: StartLooping here at start-up, PlayLooped on
// later returns to idle.
void PassiveCreatureAI::StartIdle() {
  standing = true;
  r::CrossFadeRandom(r::ModelAnimation(*this), clips.idleClips, animSettings.idleFade);
  r::StartLooping(r::Source(*this), sounds.idleSound, audioSettings.idleVolume);
}

void PassiveCreatureAI::PlayIdle() {
  standing = true;
  r::CrossFadeRandom(r::ModelAnimation(*this), clips.idleClips, animSettings.idleFade);
  r::PlayLooped(r::Source(*this), sounds.idleSound, audioSettings.idleVolume);
}

// The roaming creature's flight with this creature's flee distance. When no draw reaches a flee
// point it gives this flight up and may try again at its next chance.
void PassiveCreatureAI::FleeToRandomPoint() {
  standing = false;
  if (!agent || !r::FindFleePoint(*this)) {
    fleeing = false;
    needsRoamPoint = true;
    return;
  }
  // Flights and roams share `roamPoint`, so a flight replaces the roam destination.
  agent->SetDestination(roamPoint);
  // TakeDamage stops the agent, so after a hit the new destination alone would not get it moving.
  agent->Resume();
  fleeMoving = true;
  PlayFlee();
}

void PassiveCreatureAI::PlayFlee() {
  // Only the clip waits for the hit reaction; the flee sound starts regardless.
  if (!r::HitClipPlays(*this)) r::CrossFadeRandom(r::ModelAnimation(*this), clips.fleeClips, animSettings.fleeFade);
  r::PlayLooped(r::Source(*this), sounds.fleeSound, audioSettings.fleeVolume);
}

// No alert, no turning order (the turn starts when the hit reaction ends) and no memory of where
// the player stood.
void PassiveCreatureAI::TakeDamage(float damage) {
  // A dead creature takes no more damage, so its hit clip cannot play over the death.
  if (life.health <= 0) return;
  hitReacting = true;
  standing = false;
  r::StopAgent(*this);
  life.health -= damage;
  r::PlayHitClip(*this);
  if (life.health <= 0) return Die();
  r::PlayHurt(*this);
  // A set `needsRoamPoint` means no point is in use and so no wait to stop. Otherwise a running
  // wait would carry on through the hit reaction.
  if (!needsRoamPoint) StopCoroutine(r::kWaitAtPointRoutine);
  r::Bleed(*this);
}

// The name that projectiles send their damage under; it must match their message string.
void PassiveCreatureAI::ApplyDamage(float damage) { TakeDamage(damage); }

void PassiveCreatureAI::Die() {
  // Both TakeDamage and Update call this, and Update does so every frame while health is below
  // zero, so repeated calls must do nothing.
  if (dead) return;
  standing = false;
  r::Die(*this);
}

void PassiveCreatureAI::OnDrawGizmos() {
  // Drawn only while a point is in use; otherwise `roamPoint` holds an old place or none.
  if (!needsRoamPoint) engine::Gizmos::DrawCube(roamPoint, Vector3::one());
}

void PassiveCreatureAI::OnDrawGizmosSelected() {
  using engine::Color;
  using engine::Gizmos;
  Vector3 at = transform()->position();
  Gizmos::SetColor(Color::white());
  Gizmos::DrawWireSphere(at, nav.triggerRadius);
  if (life.hearing) {
    Gizmos::SetColor(Color::blue());
    Gizmos::DrawWireSphere(at, nav.hearingRadius);
  }
  if (moveMode == kRoam) {
    Gizmos::SetColor(Color::green());
    Gizmos::DrawWireSphere(at, nav.roamRadius);
  }
  if (FleesOnSight()) {
    Gizmos::SetColor(Color::red());
    // Uses the same centre and radius as SeesPlayerClose; change both together, or the drawing
    // will no longer show what the creature sees.
    Gizmos::DrawWireSphere(transform()->TransformPoint({0, 0, nav.fleeSightRadius}), nav.fleeSightRadius);
  }
}

LANTERN_RECORD(PassiveCreatureAI::AnimSettings) {
  AddAnimPairs(r, {kDeathPair, kFleePair, kHitPair, kIdlePair, FadeFirst(kRoamPair)});
}

LANTERN_RECORD(PassiveCreatureAI::ClipSet) {
  LANTERN_RECORD_FIELD(deathClips);
  LANTERN_RECORD_FIELD(fleeClips);
  LANTERN_RECORD_FIELD(hitClips);
  LANTERN_RECORD_FIELD(idleClips);
  LANTERN_RECORD_FIELD(roamClips);
}

LANTERN_RECORD(PassiveCreatureAI::SoundSet) {
  LANTERN_RECORD_FIELD(deathSound);
  LANTERN_RECORD_FIELD(fleeSound);
  LANTERN_RECORD_FIELD(hurtSound);
  LANTERN_RECORD_FIELD(idleSound);
  LANTERN_RECORD_FIELD(roamSound);
}

LANTERN_RECORD(PassiveCreatureAI::AudioSettings) {
  AddVolumes(r, {kMaxDistance, kDeathVolume, kFleeVolume, kHurtVolume, kIdleVolume, kRoamVolume});
}

LANTERN_RECORD(PassiveCreatureAI::LifeSettings) {
  LANTERN_RECORD_FIELD(groundRemains);
  LANTERN_RECORD_FIELD(health);
  LANTERN_RECORD_FIELD(hearing);
  AddDeathOptions(r);
  LANTERN_RECORD_FIELD(player);
}

LANTERN_RECORD(PassiveCreatureAI::NavSettings) {
  LANTERN_RECORD_FIELD(acceleration);
  LANTERN_RECORD_FIELD(stoppingDistance);
  LANTERN_RECORD_FIELD(fleeDistance);
  LANTERN_RECORD_FIELD(runSpeed);
  LANTERN_RECORD_FIELD(triggerRadius);
  LANTERN_RECORD_FIELD(hearingRadius);
  LANTERN_RECORD_FIELD(turnSpeed);
  LANTERN_RECORD_FIELD(angularSpeed);
  LANTERN_RECORD_FIELD(fleeSightRadius);
  LANTERN_RECORD_FIELD(waitTime);
  LANTERN_RECORD_FIELD(roamRadius);
  LANTERN_RECORD_FIELD(walkSpeed);
}

LANTERN_REGISTER(PassiveCreatureAI) {
  LANTERN_FIELD(animSettings);
  LANTERN_FIELD(clips);
  LANTERN_FIELD(playerChildAudio);
  LANTERN_FIELD(playerAudio);
  LANTERN_FIELD(model);
  LANTERN_FIELD(fleeMoving);
  LANTERN_FIELD(deathClipIndex);
  LANTERN_FIELD(hitClipIndex);
  LANTERN_FIELD(playerDistance);
  LANTERN_FIELD(fleeMode);
  LANTERN_FIELD(fleeing);
  LANTERN_FIELD(life);
  LANTERN_FIELD(bloodEffect);
  LANTERN_FIELD(dead);
  LANTERN_FIELD(hitReacting);
  LANTERN_FIELD(standing);
  LANTERN_FIELD(agent);
  LANTERN_FIELD(nav);
  LANTERN_FIELD(roamPath);
  LANTERN_FIELD(roamRestMode);
  LANTERN_FIELD(moveMode);
  LANTERN_FIELD(roamPoint);
  LANTERN_FIELD(turnToPlayer);
  LANTERN_FIELD(trigger);
  LANTERN_FIELD(sounds);
  LANTERN_FIELD(audioSettings);
  LANTERN_FIELD(stopIdleSoundOnSight);
  LANTERN_FIELD(needsRoamPoint);
  LANTERN_CALLABLE(TakeDamage);
  LANTERN_CALLABLE(ApplyDamage);
  LANTERN_CALLABLE(WaitAtPointRoutine);
  LANTERN_CALLABLE(StartIdle);
  LANTERN_CALLABLE(PlayIdle);
  LANTERN_CALLABLE(Stand);
  LANTERN_CALLABLE(RoamToRandomPoint);
  LANTERN_CALLABLE(PlayRoamWalk);
  LANTERN_CALLABLE(FleeToRandomPoint);
  LANTERN_CALLABLE(PlayFlee);
  LANTERN_CALLABLE(Hear);
  LANTERN_CALLABLE(Die);
}

}  // namespace creatures
