#pragma once
// The per-frame and trigger steps both roaming classes take alike: start-up, the end of a hit
// reaction, seeing and losing the player, hearing him, resuming a chase, re-pathing, the flight at
// low health, the turn after a hit, the alerts to allies and the player leaving the trigger; and
// the roaming creature's fights with companions.
//
// Where the roaming turning creature differs, the step reads it from the class: it starts calm (a
// `calm` field), alerts a second list of allies (`allTurningCreatures`), keeps its place in the
// waypoint loop when it sees the player (`kKeepsWaypointOnSight`) and walks on once it faces the
// player after a hit (`kWalksOnOnceFacing`). A class without creature targets never fights
// companions.

#include "creatures/RoamingAttacks.h"
#include "creatures/RoamingPerception.h"
#include "creatures/RoamingStartUp.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <vector>

namespace creatures::roaming {

// Start-up up to the class's own lists and warnings.
template <class C>
void SetUp(C& c) {
  FindModelAndSpawnPoint(c);
  FindPlayer(c);
  SetUpParts(c);
  SetUpClips(c);
  SetUpTriggerAndAgent(c);
  if (c.life.hearing) FindPlayerSources(c);
  WarnOfMissingDamages(c);
  if (c.moveMode == kWaypoints) ReadWaypoints(c);
}

// True when the reaction has just ended.
template <class C>
bool EndHitReaction(C& c) {
  if (!c.hitReacting || HitClipPlays(c) || c.turnToPlayer || c.dead) return false;
  c.hitReacting = false;
  c.rangedReady = c.meleeReady = c.needsRoamPoint = true;
  if (c.lostPlayerBehaviour == 1 && !c.fleeing) {
    c.agent->SetDestination(c.lastKnownPlayerPosition);
    c.investigating = true;
  }
  return true;
}

// Heads for the target unless a hit reaction or a held attack keeps it where it is.
template <class C>
void Repath(C& c, const engine::Vector3& target) {
  if (c.hitReacting || (c.melee.holdWhileAttacking && AttackClipPlays(c))) return;
  c.agent->SetDestination(target);
}

template <class C>
void ResumeChase(C& c) {
  c.agent->Resume();
  c.agent->SetSpeed(c.nav.runSpeed);
  Present(c, Activity::Chase);
  if (!c.agent->hasPath() || c.agent->remainingDistance() > c.nav.stoppingDistance) return;
  if (c.alertedByWoundedAlly) {
    // Arrived at the wounded ally: now after the player.
    c.alertedByWoundedAlly = false;
    c.lastKnownPlayerPosition = c.life.player->position();
    c.agent->SetDestination(c.lastKnownPlayerPosition);
  } else {
    c.pursuingLostPlayer = c.investigating = false;
  }
}

// The player is out of sight: `hear()` runs after the move mode when the creature hears him.
template <class C, class Hear>
void LosePlayer(C& c, Hear&& hear) {
  DropPlainMuzzleEffect(c);
  c.StopCoroutine(kMeleeRoutine);
  c.StopCoroutine(kRangedRoutine);
  c.roarReady = c.rangedReady = c.meleeReady = true;
  c.alertSoundPlayed = false;
  if (c.lostPlayerBehaviour == 1 && !c.hitReacting) {
    if (c.investigating) return ResumeChase(c);
    if (c.pursuingLostPlayer) {
      if (c.repathOnLoss) {
        c.agent->SetDestination(c.life.player->position());
        c.repathOnLoss = false;
      }
      return ResumeChase(c);
    }
  }
  RunMoveMode(c);
  if (c.life.hearing && HearsPlayer(c)) hear();
}

template <class C>
void ExitTrigger(C& c, engine::Collider* other) {
  if (!IsPlayer(c, other) || c.dead) return;
  c.playerOutsideTrigger = true;
  Present(c, Activity::Idle);
  if (c.agent) c.agent->Stop();
  c.needsRoamPoint = true;
}

template <class C>
constexpr bool kStartsCalm = requires(C& c) { c.calm; };

// The perception warning of a class may name the player as well as the creature.
template <class C>
void WarnOfEmptyMasks(const C& c) {
  const std::string& name = c.gameObject()->name();
  if (c.masks.perceptionMask == 0)
    engine::Debug::LogWarning(fmt::format(fmt::runtime(C::kNoPerceptionMaskWarning), name,
                                          c.life.player ? c.life.player->name() : kPlayerTag));
  if (c.masks.sightMask == 0) engine::Debug::LogWarning(fmt::format(C::kNoSightMaskWarning, name));
}

// `alert(ally)` for the allies within the alert radius, of each list the class keeps.
template <class C, class Alert>
void AlertAllies(const C& c, Alert&& alert) {
  AlertWithin(c, c.allCreatures, alert);
  if constexpr (requires { c.allTurningCreatures; }) AlertWithin(c, c.allTurningCreatures, alert);
}

// The player is heard: the creature goes to look, or, calm, only turns toward him while it stands.
template <class C>
void Hear(C& c) {
  if constexpr (kStartsCalm<C>) {
    if (c.calm) {
      // Once per report, so a creature that keeps hearing him comes round to face him.
      if (c.standing) TurnToward(c, c.life.player->position());
      return;
    }
  }
  Investigate(c, c.life.player->position());
  c.agent->Resume();
}

// After the player or a companion: on at run speed, and the attack chosen for it.
template <class C>
void Pursue(C& c, const engine::Vector3& target) {
  Repath(c, target);
  if (!OnLink(c)) c.agent->SetSpeed(c.nav.runSpeed);
  ChooseAttack(c);
}

template <class C>
void PlayerSeen(C& c) {
  c.waypointReached = c.needsRoamPoint = true;
  if constexpr (!requires { C::kKeepsWaypointOnSight; }) c.waypointIndex = 0;
  c.standing = c.investigating = false;
  c.StopCoroutine(kWaitAtPointRoutine);
  c.pursuingLostPlayer = c.repathOnLoss = true;
  if (c.life.alertOthers) {
    if (!c.alertSoundPlayed) {
      c.alertSoundPlayed = true;
      if (!c.allCreatures.empty()) PlayOneShot(Source(c), c.sounds.alertSound, c.audioSettings.alertVolume);
    }
    AlertAllies(c, [](auto& ally) { ally.AlertByAlly(); });
  }
  Pursue(c, c.life.player->position());
}

// Trigger stay with the player. A calm creature keeps to its move mode and perceives nothing.
template <class C>
void StayWithPlayer(C& c, engine::Collider* other) {
  if (!IsPlayer(c, other) || c.dead) return;
  if constexpr (kHasCreatureTargets<C>)
    if (!c.targetIsPlayer) return;
  if constexpr (kStartsCalm<C>) {
    if (c.calm) {
      // No perception while calm, and the idle sound goes on.
      RunMoveMode(c);
      if (c.life.hearing && HearsPlayer(c)) Hear(c);
      return;
    }
  }
  if (c.stopIdleSoundOnSight) {
    c.stopIdleSoundOnSight = false;
    if (engine::AudioSource* source = Source(c)) source->Stop();
  }
  c.playerOutsideTrigger = false;
  Perceive(c, [&c] { PlayerSeen(c); }, [&c] { LosePlayer(c, [&c] { Hear(c); }); });
}

// Once fleeing the creature no longer notices the player; damage and alerts still reach it.
template <class C>
void StartFlight(C& c) {
  if (c.trigger) c.trigger->SetEnabled(false);
  c.fleeing = true;
  Flee(c);
}

// The turns a hit ordered; the roaming creature halts once it faces whom it turned to.
template <class C>
void TurnAfterHit(C& c) {
  if (c.dead) return;
  if (c.turnToPlayer && TurnToward(c, c.life.player->position())) {
    c.turnToPlayer = false;
    if constexpr (!requires { C::kWalksOnOnceFacing; }) c.agent->Stop();
  }
  if constexpr (requires { c.turnToAttacker; }) {
    if (c.turnToAttacker && TurnToward(c, c.attackerPosition)) {
      c.turnToAttacker = false;
      c.agent->Stop();
    }
  }
}

// The companion it fights: dropped when gone, no longer a companion, or dead.
template <class C>
void DropCreatureTarget(C& c) {
  c.hasCreatureTarget = false;
  c.creatureTarget = nullptr;
  c.StopAllCoroutines();
  c.meleeReady = c.rangedReady = c.needsRoamPoint = true;
  c.agent->SetStoppingDistance(c.nav.stoppingDistance);
  c.targetIsPlayer = true;
}

template <class C>
void CheckCreatureTarget(C& c) {
  if (c.hasCreatureTarget && CreatureTarget::On(c.creatureTarget.get()) == nullptr) DropCreatureTarget(c);
}

// While the creature mask's whole number equals the scan layer's index the creature scans for no
// companions to fight.
template <class C>
void ScanForCreatureTarget(C& c) {
  if (c.dead || c.hasCreatureTarget ||
      c.masks.creatureMask.value == engine::LayerMask::NameToLayer(C::kCreatureScanLayer))
    return;
  if (engine::GameObject* found = FindCreatureTarget(c)) {
    c.hasCreatureTarget = true;
    c.creatureTarget = found;
    c.agent->SetStoppingDistance(C::kCreatureTargetStoppingDistance);
  }
}

template <class C>
void ReadCreatureTargetHealth(C& c) {
  if (CreatureTarget* target = c.hasCreatureTarget ? CreatureTarget::On(c.creatureTarget.get()) : nullptr) {
    c.creatureTargetHealth = target->CreatureHealth();
    if (c.creatureTargetHealth <= 0) DropCreatureTarget(c);
  }
}

template <class C>
void FightCreatureTarget(C& c) {
  c.targetIsPlayer = false;
  c.needsRoamPoint = true;
  c.standing = false;
  c.StopCoroutine(kWaitAtPointRoutine);
  Pursue(c, c.creatureTarget->transform()->position());
}

// The creatures of a class present now. Creatures that start together find the same ones, so
// the list is made once for each change of what a search for the class finds, and copied: bringing
// in many creatures costs each one a copy, not a search among all the others.
template <class T>
void Gather(std::vector<engine::Ref<T>>& into) {
  struct Present {
    bool made = false;
    uint64_t version = 0;  // the registry's find version the list was made at
    std::vector<engine::Ref<T>> creatures;
  };
  static Present present = [] {
    engine::Statics::Register("roaming::Gather", [] { present = Present(); });
    return Present();
  }();
  const uint64_t version = engine::ObjectRegistry::FindVersion(T::StaticType());
  if (!present.made || present.version != version) {
    present.creatures.clear();
    for (T* creature : engine::Object::FindObjectsOfType<T>()) present.creatures.emplace_back(creature);
    present.made = true;
    present.version = version;
  }
  into = present.creatures;
}

}  // namespace creatures::roaming
