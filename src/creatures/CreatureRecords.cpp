/*
 * Registers the fields of the creatures' settings records by name. Where a record inherits a run
 * of shared fields, its block calls the matching Add helper at the point where that run belongs,
 * so the order here, not the order of declaration, decides the order of registration.
 */
#include "creatures/CreatureRecords.h"

namespace creatures {

LANTERN_RECORD(CreatureClipSet) {
  LANTERN_RECORD_FIELD(runClips);
  LANTERN_RECORD_FIELD(deathClips);
  AddFightClips(r);
  LANTERN_RECORD_FIELD(fleeClip);
  LANTERN_RECORD_FIELD(roamClips);
  LANTERN_RECORD_FIELD(afterFleeClip);
}

// The run pair registers runFade then runSpeed, the death pair deathSpeed then deathFade, and the
// jump entry jumpFade alone. The inherited walk pair is not in the row, so it is not registered
// for this record.
LANTERN_RECORD(CreatureAnimSettings) {
  AddAnimPairs(r, {FadeFirst(kRunPair), kDeathPair, kHitPair, kIdlePair, kJumpFade, kAttackPair, kRangedPair,
                   kReloadPair, kFleePair, kRoamPair, kAfterFleePair});
}

LANTERN_RECORD(CreatureSoundSet) {
  LANTERN_RECORD_FIELD(alertSound);
  LANTERN_RECORD_FIELD(chaseSound);
  LANTERN_RECORD_FIELD(roarSound);
  LANTERN_RECORD_FIELD(deathSound);
  AddFightSounds(r);
  LANTERN_RECORD_FIELD(fleeSound);
  LANTERN_RECORD_FIELD(roamSound);
  LANTERN_RECORD_FIELD(afterFleeSound);
}

// The inherited walkVolume is likewise left out.
LANTERN_RECORD(CreatureAudioSettings) {
  AddVolumes(r, {kMaxDistance, kAlertVolume, kChaseVolume, kRoarVolume, kDeathVolume, kHurtVolume, kIdleVolume,
                 kJumpVolume, kAttackVolume, kFireVolume, kReloadVolume, kFleeVolume, kRoamVolume, kAfterFleeVolume});
}

LANTERN_RECORD(CreatureLifeSettings) {
  LANTERN_RECORD_FIELD(deathMessageToSelf);
  LANTERN_RECORD_FIELD(deathMessageToPlayer);
  // Adds the death options in the middle of its own run, between fleeAtLowHealth and fleeHealth.
  AddQuietLife(r);
}

LANTERN_RECORD(CreatureLayerMasks) {
  LANTERN_RECORD_FIELD(creatureMask);
  LANTERN_RECORD_FIELD(perceptionMask);
  LANTERN_RECORD_FIELD(sightMask);
}

LANTERN_RECORD(CreatureMeleeSettings) {
  LANTERN_RECORD_FIELD(playerDamageMessage);
  LANTERN_RECORD_FIELD(hitFraction);
  LANTERN_RECORD_FIELD(holdWhileAttacking);
  LANTERN_RECORD_FIELD(damages);
  LANTERN_RECORD_FIELD(interval);
}

LANTERN_RECORD(CreatureRangedSettings) {
  LANTERN_RECORD_FIELD(playerDamageMessage);
  AddShotSettings(r);
  LANTERN_RECORD_FIELD(range);
}

// A member added to the struct needs a line here too, or it stays unregistered.
LANTERN_RECORD(CreatureNavSettings) {
  LANTERN_RECORD_FIELD(acceleration);
  LANTERN_RECORD_FIELD(alertRadius);
  LANTERN_RECORD_FIELD(stoppingDistance);
  LANTERN_RECORD_FIELD(runSpeed);
  LANTERN_RECORD_FIELD(triggerRadius);
  LANTERN_RECORD_FIELD(hearingRadius);
  LANTERN_RECORD_FIELD(linkSpeed);
  LANTERN_RECORD_FIELD(turnSpeed);
  LANTERN_RECORD_FIELD(walkSpeed);
  LANTERN_RECORD_FIELD(fleeDistance);
  LANTERN_RECORD_FIELD(angularSpeed);
  LANTERN_RECORD_FIELD(perceptionOffset);
  LANTERN_RECORD_FIELD(perceptionRadius);
  LANTERN_RECORD_FIELD(waitTime);
  LANTERN_RECORD_FIELD(roamRadius);
}

}  // namespace creatures
