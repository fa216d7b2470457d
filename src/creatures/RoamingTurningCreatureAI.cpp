#include "creatures/RoamingTurningCreatureAI.h"

#include "creatures/RoamingCreatureAI.h"
#include "creatures/RoamingControl.h"
#include "creatures/RoamingDamage.h"
#include "creatures/WaypointTools.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <fmt/core.h>

namespace creatures {

using engine::Vector3;
namespace r = roaming;

void RoamingTurningCreatureAI::Start() {
  if (!engine::Application::isPlaying()) return;
  r::SetUp(*this);
  WarnOfEmptyMasks();
  r::Gather(allCreatures);
  r::Gather(allTurningCreatures);
  r::PresentIdleStart(*this);
}

void RoamingTurningCreatureAI::WarnOfEmptyMasks() const {
  if (masks.perceptionMask == 0) engine::Debug::LogWarning(fmt::format(kNoPerceptionMaskWarning, gameObject()->name()));
  if (masks.sightMask == 0) engine::Debug::LogWarning(fmt::format(kNoSightMaskWarning, gameObject()->name()));
}

void RoamingTurningCreatureAI::Update() {
  if (!engine::Application::isPlaying()) {
    r::ClampEditorSettings(*this);
    return;
  }
  if (!life.player) return;
  if (dead) {
    r::AwaitRemoval(*this);
    r::CleanUpEffects(*this);
    return;
  }
  if (!agent) return;
  if (life.fleeAtLowHealth && life.health <= life.fleeHealth && !hitReacting && !fleeing) {
    if (trigger) trigger->SetEnabled(false);
    fleeing = true;
    r::Flee(*this);
  }
  r::CrossLinks(*this);
  playerDistance = Vector3::Distance(transform()->position(), life.player->position());
  if (!waypointReached && agent->remainingDistance() <= nav.stoppingDistance) StartCoroutine(r::kWaitAtPointRoutine);
  if (r::EndHitReaction(*this)) calm = false;
  if (roamRestMode == 1 || roamRestMode == 2) needsRoamPoint = true;
  // Unlike the roaming creature it walks on once it faces the player.
  if (turnToPlayer && r::TurnToward(*this, life.player->position())) turnToPlayer = false;
  if (!needsRoamPoint && agent->remainingDistance() <= nav.stoppingDistance) StartCoroutine(r::kWaitAtPointRoutine);
  if (life.health < 0) r::Die(*this);
  r::CleanUpEffects(*this);
  if (dead) return;
  if (fleeMoving && !agent->pathPending() && agent->remainingDistance() <= nav.stoppingDistance) {
    fleeMoving = false;
    r::Present(*this, r::Activity::AfterFlee);
  }
}


void RoamingTurningCreatureAI::OnTriggerStay(engine::Collider* other) {
  if (!r::IsPlayer(*this, other) || dead) return;
  if (calm) {
    // No perception while calm, and the idle sound goes on.
    r::RunMoveMode(*this);
    if (life.hearing && r::HearsPlayer(*this)) Hear();
    return;
  }
  if (stopIdleSoundOnSight) {
    stopIdleSoundOnSight = false;
    if (engine::AudioSource* source = r::Source(*this)) source->Stop();
  }
  playerOutsideTrigger = false;
  r::Perceive(*this, [this] { PlayerSeen(); }, [this] { r::LosePlayer(*this, [this] { Hear(); }); });
}

void RoamingTurningCreatureAI::Hear() {
  if (!calm) {
    r::Investigate(*this, life.player->position());
    agent->Resume();
  } else if (standing) {
    // Once per report, so a creature that keeps hearing him comes round to face him.
    engine::Transform* t = transform();
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(),
                                             engine::Quaternion::LookRotation(life.player->position() - t->position()),
                                             engine::Time::deltaTime() * nav.turnSpeed));
  }
}

void RoamingTurningCreatureAI::PlayerSeen() {
  waypointReached = needsRoamPoint = true;
  standing = investigating = false;
  StopCoroutine(r::kWaitAtPointRoutine);
  pursuingLostPlayer = repathOnLoss = true;
  if (life.alertOthers) {
    if (!alertSoundPlayed) {
      alertSoundPlayed = true;
      if (!allCreatures.empty()) r::PlayOneShot(r::Source(*this), sounds.alertSound, audioSettings.alertVolume);
    }
    r::AlertWithin(*this, allCreatures, [](RoamingCreatureAI& ally) { ally.AlertByAlly(); });
    r::AlertWithin(*this, allTurningCreatures, [](RoamingTurningCreatureAI& ally) { ally.AlertByAlly(); });
  }
  r::Repath(*this, life.player->position());
  if (!r::OnLink(*this)) agent->SetSpeed(nav.runSpeed);
  r::ChooseAttack(*this);
}





void RoamingTurningCreatureAI::OnTriggerExit(engine::Collider* other) { r::ExitTrigger(*this, other); }

void RoamingTurningCreatureAI::AlertByAlly() {
  if (r::HitClipPlays(*this) || !life.player) return;
  calm = false;
  r::Investigate(*this, life.player->position());
}

void RoamingTurningCreatureAI::AlertByWoundedAlly(engine::Transform* ally) {
  calm = false;
  if (ally == nullptr) return;
  r::Investigate(*this, ally->position());
  alertedByWoundedAlly = true;
}

void RoamingTurningCreatureAI::TakeDamage(float damage) {
  r::TakeDamage(*this, damage, [this] {
    r::AlertWithin(*this, allCreatures, [this](RoamingCreatureAI& ally) { ally.AlertByWoundedAlly(transform()); });
    r::AlertWithin(*this, allTurningCreatures,
                   [this](RoamingTurningCreatureAI& ally) { ally.AlertByWoundedAlly(transform()); });
  });
}

void RoamingTurningCreatureAI::ApplyDamage(float damage) { TakeDamage(damage); }

engine::Coroutine RoamingTurningCreatureAI::WaitAtPointRoutine() { return r::WaitAtPoint(*this); }
engine::Coroutine RoamingTurningCreatureAI::MeleeRoutine() { return r::MeleeRoutine(*this); }
engine::Coroutine RoamingTurningCreatureAI::RangedRoutine() { return r::RangedRoutine(*this); }
engine::Coroutine RoamingTurningCreatureAI::ReloadRoutine() { return r::ReloadRoutine(*this); }

void RoamingTurningCreatureAI::AddWaypoint() { r::AddWaypoint(*this); }
void RoamingTurningCreatureAI::RemoveLastWaypoint() { r::RemoveLastWaypoint(*this); }
void RoamingTurningCreatureAI::ClearWaypoints() { r::ClearWaypoints(*this); }
void RoamingTurningCreatureAI::ToggleWaypointGizmos() { r::ToggleWaypointMarkers(*this); }
void RoamingTurningCreatureAI::RenameWaypointContainer() { r::RenameWaypointContainer(*this); }
void RoamingTurningCreatureAI::OnDrawGizmos() { r::DrawMarkers(*this); }
void RoamingTurningCreatureAI::OnDrawGizmosSelected() { r::DrawSelectedMarkers(*this); }

LANTERN_RECORD(RoamingTurningCreatureAI::LifeSettings) {
  LANTERN_RECORD_FIELD(groundRemains);
  LANTERN_RECORD_FIELD(health);
  LANTERN_RECORD_FIELD(alertOthers);
  LANTERN_RECORD_FIELD(hearing);
  LANTERN_RECORD_FIELD(fleeAtLowHealth);
  LANTERN_RECORD_FIELD(destroyDelay);
  LANTERN_RECORD_FIELD(destroyAfterDeath);
  LANTERN_RECORD_FIELD(bloodPrefab);
  LANTERN_RECORD_FIELD(dropOffset);
  LANTERN_RECORD_FIELD(dropOnDeath);
  LANTERN_RECORD_FIELD(animateCopy);
  LANTERN_RECORD_FIELD(copyPrefab);
  LANTERN_RECORD_FIELD(replaceOnDeath);
  LANTERN_RECORD_FIELD(fleeHealth);
  LANTERN_RECORD_FIELD(player);
}

LANTERN_RECORD(RoamingTurningCreatureAI::LayerMasks) {
  LANTERN_RECORD_FIELD(perceptionMask);
  LANTERN_RECORD_FIELD(sightMask);
}

LANTERN_RECORD(RoamingTurningCreatureAI::AudioSettings) {
  LANTERN_RECORD_FIELD(alertVolume);
  LANTERN_RECORD_FIELD(maxDistance);
  LANTERN_RECORD_FIELD(chaseVolume);
  LANTERN_RECORD_FIELD(roarVolume);
  LANTERN_RECORD_FIELD(deathVolume);
  LANTERN_RECORD_FIELD(hurtVolume);
  LANTERN_RECORD_FIELD(idleVolume);
  LANTERN_RECORD_FIELD(jumpVolume);
  LANTERN_RECORD_FIELD(attackVolume);
  LANTERN_RECORD_FIELD(fireVolume);
  LANTERN_RECORD_FIELD(reloadVolume);
  LANTERN_RECORD_FIELD(fleeVolume);
  LANTERN_RECORD_FIELD(roamVolume);
  LANTERN_RECORD_FIELD(afterFleeVolume);
}

LANTERN_RECORD(RoamingTurningCreatureAI::AnimSettings) {
  LANTERN_RECORD_FIELD(runFade);
  LANTERN_RECORD_FIELD(runSpeed);
  LANTERN_RECORD_FIELD(deathSpeed);
  LANTERN_RECORD_FIELD(deathFade);
  LANTERN_RECORD_FIELD(hitSpeed);
  LANTERN_RECORD_FIELD(hitFade);
  LANTERN_RECORD_FIELD(idleSpeed);
  LANTERN_RECORD_FIELD(idleFade);
  LANTERN_RECORD_FIELD(jumpFade);
  LANTERN_RECORD_FIELD(attackSpeed);
  LANTERN_RECORD_FIELD(attackFade);
  LANTERN_RECORD_FIELD(rangedSpeed);
  LANTERN_RECORD_FIELD(rangedFade);
  LANTERN_RECORD_FIELD(reloadSpeed);
  LANTERN_RECORD_FIELD(reloadFade);
  LANTERN_RECORD_FIELD(fleeSpeed);
  LANTERN_RECORD_FIELD(fleeFade);
  LANTERN_RECORD_FIELD(roamFade);
  LANTERN_RECORD_FIELD(roamSpeed);
  LANTERN_RECORD_FIELD(afterFleeSpeed);
  LANTERN_RECORD_FIELD(afterFleeFade);
}

LANTERN_REGISTER(RoamingTurningCreatureAI) {
  LANTERN_FIELD(allTurningCreatures);
  LANTERN_FIELD(alertedByWoundedAlly);
  LANTERN_FIELD(animSettings);
  LANTERN_FIELD(clips);
  LANTERN_FIELD(attackKind);
  LANTERN_FIELD(playerChildAudio);
  LANTERN_FIELD(playerAudio);
  LANTERN_FIELD(model);
  LANTERN_FIELD(fleeMoving);
  LANTERN_FIELD(pursuingLostPlayer);
  LANTERN_FIELD(runClipIndex);
  LANTERN_FIELD(deathClipIndex);
  LANTERN_FIELD(hitClipIndex);
  LANTERN_FIELD(attackClipIndex);
  LANTERN_FIELD(roamClipIndex);
  LANTERN_FIELD(playerDistance);
  LANTERN_FIELD(allCreatures);
  LANTERN_FIELD(muzzleEffect);
  LANTERN_FIELD(life);
  LANTERN_FIELD(investigating);
  LANTERN_FIELD(bloodEffect);
  LANTERN_FIELD(lostPlayerBehaviour);
  LANTERN_FIELD(dead);
  LANTERN_FIELD(roarReady);
  LANTERN_FIELD(playerOutsideTrigger);
  LANTERN_FIELD(hitReacting);
  LANTERN_FIELD(standing);
  LANTERN_FIELD(calm);
  LANTERN_FIELD(fleeing);
  LANTERN_FIELD(lastKnownPlayerPosition);
  LANTERN_FIELD(lastWaypointPosition);
  LANTERN_FIELD(lastWaypoint);
  LANTERN_FIELD(masks);
  LANTERN_FIELD(gizmoColour);
  LANTERN_FIELD(melee);
  LANTERN_FIELD(meleeReady);
  LANTERN_FIELD(agent);
  LANTERN_FIELD(nav);
  LANTERN_FIELD(repathOnLoss);
  LANTERN_FIELD(roamPath);
  LANTERN_FIELD(roamRestMode);
  LANTERN_FIELD(moveMode);
  LANTERN_FIELD(alertSoundPlayed);
  LANTERN_FIELD(linkJumpSoundPlayed);
  LANTERN_FIELD(previousContainerName);
  LANTERN_FIELD(lastProjectile);
  LANTERN_FIELD(spawnPoint);
  LANTERN_FIELD(roamPoint);
  LANTERN_FIELD(ranged);
  LANTERN_FIELD(rangedReady);
  LANTERN_FIELD(shotsSinceReload);
  LANTERN_FIELD(turnToPlayer);
  LANTERN_FIELD(trigger);
  LANTERN_FIELD(showWaypointGizmos);
  LANTERN_FIELD(sounds);
  LANTERN_FIELD(audioSettings);
  LANTERN_FIELD(stopIdleSoundOnSight);
  LANTERN_FIELD(needsRoamPoint);
  LANTERN_FIELD(editorWaypoints);
  LANTERN_FIELD(waypointIndex);
  LANTERN_FIELD(waypointReached);
  LANTERN_FIELD(waypointContainerName);
  LANTERN_FIELD(waypoints);
  LANTERN_CALLABLE(AlertByAlly);
  LANTERN_CALLABLE(AlertByWoundedAlly);
  LANTERN_CALLABLE(TakeDamage);
  LANTERN_CALLABLE(ApplyDamage);
  LANTERN_CALLABLE(WaitAtPointRoutine);
  LANTERN_CALLABLE(MeleeRoutine);
  LANTERN_CALLABLE(RangedRoutine);
  LANTERN_CALLABLE(ReloadRoutine);
  LANTERN_CALLABLE(AddWaypoint);
  LANTERN_CALLABLE(RemoveLastWaypoint);
  LANTERN_CALLABLE(ClearWaypoints);
  LANTERN_CALLABLE(ToggleWaypointGizmos);
  LANTERN_CALLABLE(RenameWaypointContainer);
}

}  // namespace creatures
