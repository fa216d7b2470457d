#pragma once
// The per-frame and trigger steps both roaming classes take alike: start-up, the end of a hit
// reaction, losing the player, resuming a chase, re-pathing and the player leaving the trigger.

#include "creatures/RoamingAttacks.h"
#include "creatures/RoamingPerception.h"
#include "creatures/RoamingStartUp.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"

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
