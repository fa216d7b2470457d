/*
 * Steers a companion that either stays or walks after the player, with `staying` as the switch
 * between the two. Each Update first settles links, removal and an ended hit reaction, then
 * follows, checks for death and last reads the keys. ApplyDamage comes in from outside that loop:
 * it stops the agent and sets `hitReacting`, and Update sets the creature going again once the hit
 * clip is over. The helpers in `roaming` receive the component itself and are shared with the
 * passive creature.
 */
#include "creatures/FollowerCreatureAI.h"

#include "creatures/RoamingDamage.h"
#include "creatures/RoamingStartUp.h"
#include "engine/input/Input.h"
#include "engine/render/Gizmos.h"

namespace creatures {

using engine::Vector3;
namespace r = roaming;

// Order matters: the model is found before its Animation is asked for, the agent exists before it
// is set up, and clips have their wrap mode and speed before PlayIdle fades one in.
void FollowerCreatureAI::Start() {
  r::FindModel(*this);
  r::FindPlayer(*this);
  r::SetUpSource(*this);
  agent = r::Ensure<engine::NavMeshAgent>(*this);
  engine::Animation* animation = r::ModelAnimation(*this);
  using engine::WrapMode;
  r::SetUpClip(animation, clips.idleClip, WrapMode::Loop, animSettings.idleSpeed);
  r::SetUpClip(animation, clips.hitClip, WrapMode::Once, animSettings.hitSpeed);
  r::SetUpClip(animation, clips.deathClip, WrapMode::Once, animSettings.deathSpeed);
  r::SetUpClip(animation, clips.walkClip, WrapMode::Loop, animSettings.walkSpeed);
  r::SetUpAgent(*this);
  PlayIdle();
}

void FollowerCreatureAI::Update() {
  if (!life.player) return;
  if (agent) {
    r::CrossLinks(*this);
    // Written again every frame off links, so that a speed used on a link does not outlast it.
    if (!r::OnLink(*this)) agent->SetSpeed(nav.walkSpeed);
  }
  r::AwaitRemoval(*this);
  // Includes the agent, which lets the blocks below and FollowPlayer use it without a test of
  // their own.
  bool alive = life.health > 0 && agent;
  if (alive && hitReacting && !r::HitClipPlays(*this)) {
    hitReacting = false;
    if (staying) {
      agent->Stop();
      PlayIdle();
    } else {
      agent->Resume();
    }
  }
  if (alive && !staying) FollowPlayer();
  if (life.health < 0) Die();
  if (life.health > 0) TakeOrders();
  r::CleanUpBlood(*this);
}

// With a stopping distance of 2, a remaining path of 1.8 stops it and plays idle, while 3 sends it
// walking. If the hit clip still plays at 3, it halts and leaves the animation alone.
void FollowerCreatureAI::FollowPlayer() {
  agent->SetDestination(life.player->position());
  if (agent->remainingDistance() <= nav.stoppingDistance) {
    agent->Stop();
    PlayIdle();
  } else if (r::HitClipPlays(*this)) {
    agent->Stop();
  } else {
    agent->Resume();
    PlayWalk();
  }
}

// Both keys in one frame leave it staying, where it stands.
void FollowerCreatureAI::TakeOrders() {
  if (Vector3::Distance(transform()->position(), life.player->position()) > nav.commandRadius) return;
  if (engine::Input::GetKeyDown(life.followKey) && staying) staying = false;
  if (engine::Input::GetKeyDown(life.stayKey)) {
    staying = true;
    // FollowPlayer no longer runs once `staying` is set, so the old destination has to be replaced
    // here or the agent would walk on to it.
    if (agent) agent->SetDestination(transform()->position());
    PlayIdle();
  }
}

void FollowerCreatureAI::PlayIdle() {
  // Keeps the idle clip from cutting off the hit clip. Nothing is lost: Update or FollowPlayer
  // calls again after the reaction.
  if (r::HitClipPlays(*this)) return;
  r::CrossFade(r::ModelAnimation(*this), clips.idleClip, animSettings.idleFade);
  r::PlayLooped(r::Source(*this), sounds.idleSound, audioSettings.idleVolume);
}

void FollowerCreatureAI::PlayWalk() {
  // On a link the walk clip is held back, so that it does not fade over the link's own animation.
  if (!r::OnLink(*this)) r::CrossFade(r::ModelAnimation(*this), clips.walkClip, animSettings.walkFade);
  if (sounds.walkSound && linkJumpSoundPlayed) return;
  r::PlayLooped(r::Source(*this), sounds.walkSound, audioSettings.walkVolume);
}

// From health 10, a blow of 4 leaves 6 and brings hurt sound and blood; a blow of 10 leaves 0 and
// goes to Die without them. Further blows are ignored. Projectiles send their message by this
// method's name, so the two must stay in step.
void FollowerCreatureAI::ApplyDamage(float damage) {
  if (life.health <= 0) return;
  hitReacting = true;
  r::StopAgent(*this);
  life.health -= damage;
  r::PlayHitClip(*this);
  if (life.health <= 0) return Die();
  r::PlayHurt(*this);
  r::Bleed(*this);
}

void FollowerCreatureAI::Die() { r::Die(*this); }

// Shows the range within which TakeOrders accepts the keys.
void FollowerCreatureAI::OnDrawGizmos() {
  engine::Gizmos::SetColor(engine::Color::green());
  engine::Gizmos::DrawWireSphere(transform()->position(), nav.commandRadius);
}

LANTERN_RECORD(FollowerCreatureAI::AnimSettings) {
  AddAnimPairs(r, {kDeathPair, kWalkPair, kHitPair, kIdlePair, kJumpFade});
}

LANTERN_RECORD(FollowerCreatureAI::ClipSet) {
  LANTERN_RECORD_FIELD(deathClip);
  LANTERN_RECORD_FIELD(walkClip);
  LANTERN_RECORD_FIELD(hitClip);
  LANTERN_RECORD_FIELD(idleClip);
  LANTERN_RECORD_FIELD(jumpClip);
}

LANTERN_RECORD(FollowerCreatureAI::LifeSettings) {
  LANTERN_RECORD_FIELD(groundRemains);
  LANTERN_RECORD_FIELD(health);
  LANTERN_RECORD_FIELD(destroyDelay);
  LANTERN_RECORD_FIELD(destroyAfterDeath);
  LANTERN_RECORD_FIELD(followKey);
  LANTERN_RECORD_FIELD(bloodPrefab);
  LANTERN_RECORD_FIELD(animateCopy);
  LANTERN_RECORD_FIELD(copyPrefab);
  LANTERN_RECORD_FIELD(replaceOnDeath);
  LANTERN_RECORD_FIELD(stayKey);
  LANTERN_RECORD_FIELD(player);
}

LANTERN_RECORD(FollowerCreatureAI::NavSettings) {
  LANTERN_RECORD_FIELD(acceleration);
  LANTERN_RECORD_FIELD(stoppingDistance);
  LANTERN_RECORD_FIELD(commandRadius);
  LANTERN_RECORD_FIELD(walkSpeed);
  LANTERN_RECORD_FIELD(linkSpeed);
  LANTERN_RECORD_FIELD(angularSpeed);
}

LANTERN_RECORD(FollowerCreatureAI::SoundSet) {
  LANTERN_RECORD_FIELD(deathSound);
  LANTERN_RECORD_FIELD(walkSound);
  LANTERN_RECORD_FIELD(hurtSound);
  LANTERN_RECORD_FIELD(idleSound);
  LANTERN_RECORD_FIELD(jumpSound);
}

LANTERN_RECORD(FollowerCreatureAI::AudioSettings) {
  AddVolumes(r, {kMaxDistance, kDeathVolume, kWalkVolume, kHurtVolume, kIdleVolume, kJumpVolume});
}

LANTERN_REGISTER(FollowerCreatureAI) {
  LANTERN_FIELD(animSettings);
  LANTERN_FIELD(clips);
  LANTERN_FIELD(model);
  LANTERN_FIELD(staying);
  LANTERN_FIELD(life);
  LANTERN_FIELD(bloodEffect);
  LANTERN_FIELD(dead);
  LANTERN_FIELD(hitReacting);
  LANTERN_FIELD(agent);
  LANTERN_FIELD(nav);
  LANTERN_FIELD(linkJumpSoundPlayed);
  LANTERN_FIELD(sounds);
  LANTERN_FIELD(audioSettings);
  LANTERN_CALLABLE(PlayIdle);
  LANTERN_CALLABLE(PlayWalk);
  LANTERN_CALLABLE(ApplyDamage);
  LANTERN_CALLABLE(Die);
}

}  // namespace creatures
