/*
 * Lists the settings records of the turning creature and registers the class, leaning on shared
 * helpers for nearly all of it.
 */
#include "creatures/RoamingTurningCreatureAI.h"

#include "creatures/RoamingCreatureAI.h"

namespace creatures {

LANTERN_RECORD(RoamingTurningCreatureAI::LifeSettings) { AddQuietLife(r); }

// The only record here that names its fields one by one, so a mask added to the struct needs its
// own line.
LANTERN_RECORD(RoamingTurningCreatureAI::LayerMasks) {
  LANTERN_RECORD_FIELD(perceptionMask);
  LANTERN_RECORD_FIELD(sightMask);
}

LANTERN_RECORD(RoamingTurningCreatureAI::AudioSettings) {
  AddVolumes(r, {kAlertVolume, kMaxDistance, kChaseVolume, kRoarVolume, kDeathVolume, kHurtVolume, kIdleVolume,
                 kJumpVolume, kAttackVolume, kFireVolume, kReloadVolume, kFleeVolume, kRoamVolume, kAfterFleeVolume});
}

LANTERN_RECORD(RoamingTurningCreatureAI::AnimSettings) {
  // Run and roam go through FadeFirst; the other pairs are passed as they are.
  AddAnimPairs(r, {FadeFirst(kRunPair), kDeathPair, kHitPair, kIdlePair, kJumpFade, kAttackPair, kRangedPair,
                   kReloadPair, kFleePair, FadeFirst(kRoamPair), kAfterFleePair});
}

LANTERN_REGISTER(RoamingTurningCreatureAI) { RegisterRoamingMembers(t); }

}  // namespace creatures
