#include "creatures/RoamingCreatureAI.h"

#include "creatures/RoamingControl.h"
#include "creatures/RoamingDamage.h"
#include "creatures/WaypointTools.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <fmt/core.h>

namespace creatures {

using engine::Vector3;
namespace r = roaming;

void RoamingCreatureAI::Start() {
  if (!engine::Application::isPlaying()) return;
  r::SetUp(*this);
  WarnOfEmptyMasks();
  // Creatures that arrive later are never alerted by this one.
  r::Gather(allCreatures);
  r::PresentIdleStart(*this);
}

void RoamingCreatureAI::WarnOfEmptyMasks() const {
  if (masks.perceptionMask == 0)
    engine::Debug::LogWarning(
        fmt::format(kNoPerceptionMaskWarning, gameObject()->name(), life.player ? life.player->name() : kPlayerTag));
  if (masks.sightMask == 0) engine::Debug::LogWarning(fmt::format(kNoSightMaskWarning, gameObject()->name()));
}

void RoamingCreatureAI::Update() {
  if (!engine::Application::isPlaying()) {
    r::ClampEditorSettings(*this);
    return;
  }
  if (!life.player) return;
  if (dead) {
    // The body's agent and colliders are gone: only its removal and its effects are left.
    r::AwaitRemoval(*this);
    r::CleanUpEffects(*this);
    return;
  }
  if (!agent) return;
  if (life.fleeAtLowHealth && life.health <= life.fleeHealth && !dead && !hitReacting && !fleeing) StartFlight();
  r::CrossLinks(*this);
  CheckCreatureTarget();
  Vector3 at = transform()->position();
  playerDistance = Vector3::Distance(at, life.player->position());
  if (hasCreatureTarget && creatureTarget)
    creatureTargetDistance = Vector3::Distance(at, creatureTarget->transform()->position());
  if (!waypointReached && agent->remainingDistance() <= nav.stoppingDistance) StartCoroutine(r::kWaitAtPointRoutine);
  ScanForCreatureTarget();
  if (CreatureTarget* target = hasCreatureTarget ? CreatureTarget::On(creatureTarget.get()) : nullptr) {
    creatureTargetHealth = target->CreatureHealth();
    if (creatureTargetHealth <= 0) DropCreatureTarget();
  }
  if (!dead && !fleeing && hasCreatureTarget) FightCreatureTarget();
  r::EndHitReaction(*this);
  if (roamRestMode == 1 || roamRestMode == 2) needsRoamPoint = true;
  TurnAfterHit();
  if (!dead && !needsRoamPoint && agent->remainingDistance() <= nav.stoppingDistance)
    StartCoroutine(r::kWaitAtPointRoutine);
  if (life.health < 0) r::Die(*this);
  r::CleanUpEffects(*this);
  if (dead) return;
  if (fleeMoving && !agent->pathPending() && agent->remainingDistance() <= nav.stoppingDistance) {
    fleeMoving = false;
    r::Present(*this, r::Activity::AfterFlee);
  }
}

void RoamingCreatureAI::StartFlight() {
  // Once fleeing the creature no longer notices the player; damage and alerts still reach it.
  if (trigger) trigger->SetEnabled(false);
  fleeing = true;
  r::Flee(*this);
}

void RoamingCreatureAI::CheckCreatureTarget() {
  if (hasCreatureTarget && CreatureTarget::On(creatureTarget.get()) == nullptr) DropCreatureTarget();
}

void RoamingCreatureAI::ScanForCreatureTarget() {
  if (dead || hasCreatureTarget || masks.creatureMask.value == engine::LayerMask::NameToLayer(kCreatureScanLayer)) return;
  if (engine::GameObject* found = r::FindCreatureTarget(*this)) {
    hasCreatureTarget = true;
    creatureTarget = found;
    agent->SetStoppingDistance(kCreatureTargetStoppingDistance);
  }
}

void RoamingCreatureAI::FightCreatureTarget() {
  targetIsPlayer = false;
  needsRoamPoint = true;
  standing = false;
  StopCoroutine(r::kWaitAtPointRoutine);
  r::Repath(*this, creatureTarget->transform()->position());
  if (!r::OnLink(*this)) agent->SetSpeed(nav.runSpeed);
  ChooseAttack();
}

void RoamingCreatureAI::DropCreatureTarget() {
  hasCreatureTarget = false;
  creatureTarget = nullptr;
  StopAllCoroutines();
  meleeReady = rangedReady = needsRoamPoint = true;
  agent->SetStoppingDistance(nav.stoppingDistance);
  targetIsPlayer = true;
}


void RoamingCreatureAI::TurnAfterHit() {
  if (dead) return;
  if (turnToPlayer && r::TurnToward(*this, life.player->position())) {
    turnToPlayer = false;
    agent->Stop();
  }
  if (turnToAttacker && r::TurnToward(*this, attackerPosition)) {
    turnToAttacker = false;
    agent->Stop();
  }
}

void RoamingCreatureAI::OnTriggerStay(engine::Collider* other) {
  if (!r::IsPlayer(*this, other) || dead || !targetIsPlayer) return;
  if (stopIdleSoundOnSight) {
    stopIdleSoundOnSight = false;
    if (engine::AudioSource* source = r::Source(*this)) source->Stop();
  }
  playerOutsideTrigger = false;
  auto hear = [this] {
    r::Investigate(*this, life.player->position());
    agent->Resume();
  };
  r::Perceive(*this, [this] { PlayerSeen(); }, [this, &hear] { r::LosePlayer(*this, hear); });
}

void RoamingCreatureAI::PlayerSeen() {
  waypointReached = needsRoamPoint = true;
  waypointIndex = 0;
  standing = investigating = false;
  StopCoroutine(r::kWaitAtPointRoutine);
  pursuingLostPlayer = repathOnLoss = true;
  if (life.alertOthers) {
    if (!alertSoundPlayed) {
      alertSoundPlayed = true;
      if (!allCreatures.empty()) r::PlayOneShot(r::Source(*this), sounds.alertSound, audioSettings.alertVolume);
    }
    r::AlertWithin(*this, allCreatures, [](RoamingCreatureAI& ally) { ally.AlertByAlly(); });
  }
  r::Repath(*this, life.player->position());
  if (!r::OnLink(*this)) agent->SetSpeed(nav.runSpeed);
  ChooseAttack();
}




void RoamingCreatureAI::ChooseAttack() { r::ChooseAttack(*this); }


void RoamingCreatureAI::OnTriggerExit(engine::Collider* other) { r::ExitTrigger(*this, other); }

void RoamingCreatureAI::AlertByAlly() {
  if (r::HitClipPlays(*this) || !life.player) return;
  r::Investigate(*this, life.player->position());
}

void RoamingCreatureAI::AlertByWoundedAlly(engine::Transform* ally) {
  if (ally == nullptr) return;
  r::Investigate(*this, ally->position());
  alertedByWoundedAlly = true;
}

void RoamingCreatureAI::SetAttackerPosition(Vector3 position) { attackerPosition = position; }

void RoamingCreatureAI::TakeDamage(float damage) {
  r::TakeDamage(*this, damage, [this] {
    r::AlertWithin(*this, allCreatures, [this](RoamingCreatureAI& ally) { ally.AlertByWoundedAlly(transform()); });
  });
}

void RoamingCreatureAI::ApplyDamage(float damage) { TakeDamage(damage); }
void RoamingCreatureAI::TakeDamageNoAlert(float damage) { r::TakeDamageNoAlert(*this, damage); }

engine::Coroutine RoamingCreatureAI::WaitAtPointRoutine() { return r::WaitAtPoint(*this); }
engine::Coroutine RoamingCreatureAI::MeleeRoutine() { return r::MeleeRoutine(*this); }
engine::Coroutine RoamingCreatureAI::RangedRoutine() { return r::RangedRoutine(*this); }
engine::Coroutine RoamingCreatureAI::ReloadRoutine() { return r::ReloadRoutine(*this); }

void RoamingCreatureAI::AddWaypoint() { r::AddWaypoint(*this); }
void RoamingCreatureAI::RemoveLastWaypoint() { r::RemoveLastWaypoint(*this); }
void RoamingCreatureAI::ClearWaypoints() { r::ClearWaypoints(*this); }
void RoamingCreatureAI::ToggleWaypointGizmos() { r::ToggleWaypointMarkers(*this); }
void RoamingCreatureAI::RenameWaypointContainer() { r::RenameWaypointContainer(*this); }
void RoamingCreatureAI::OnDrawGizmos() { r::DrawMarkers(*this); }
void RoamingCreatureAI::OnDrawGizmosSelected() { r::DrawSelectedMarkers(*this); }

LANTERN_REGISTER(RoamingCreatureAI) {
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
  LANTERN_FIELD(creatureTargetHealth);
  LANTERN_FIELD(creatureTarget);
  LANTERN_FIELD(attackerPosition);
  LANTERN_FIELD(playerDistance);
  LANTERN_FIELD(creatureTargetDistance);
  LANTERN_FIELD(allCreatures);
  LANTERN_FIELD(muzzleEffect);
  LANTERN_FIELD(life);
  LANTERN_FIELD(hasCreatureTarget);
  LANTERN_FIELD(investigating);
  LANTERN_FIELD(bloodEffect);
  LANTERN_FIELD(lostPlayerBehaviour);
  LANTERN_FIELD(dead);
  LANTERN_FIELD(roarReady);
  LANTERN_FIELD(playerOutsideTrigger);
  LANTERN_FIELD(hitReacting);
  LANTERN_FIELD(standing);
  LANTERN_FIELD(fleeing);
  LANTERN_FIELD(lastKnownPlayerPosition);
  LANTERN_FIELD(lastWaypointPosition);
  LANTERN_FIELD(lastWaypoint);
  LANTERN_FIELD(masks);
  LANTERN_FIELD(gizmoColour);
  LANTERN_FIELD(targetIsPlayer);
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
  LANTERN_FIELD(turnToAttacker);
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
  LANTERN_CALLABLE(SetAttackerPosition);
  LANTERN_CALLABLE(TakeDamage);
  LANTERN_CALLABLE(ApplyDamage);
  LANTERN_CALLABLE(TakeDamageNoAlert);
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
