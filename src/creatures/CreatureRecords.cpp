#include "creatures/CreatureRecords.h"

namespace creatures {

LANTERN_RECORD(CreatureClipSet) {
  LANTERN_RECORD_FIELD(runClips);
  LANTERN_RECORD_FIELD(deathClips);
  LANTERN_RECORD_FIELD(hitClips);
  LANTERN_RECORD_FIELD(idleClips);
  LANTERN_RECORD_FIELD(jumpClip);
  LANTERN_RECORD_FIELD(attackClips);
  LANTERN_RECORD_FIELD(rangedClip);
  LANTERN_RECORD_FIELD(reloadClip);
  LANTERN_RECORD_FIELD(fleeClip);
  LANTERN_RECORD_FIELD(roamClips);
  LANTERN_RECORD_FIELD(afterFleeClip);
}

LANTERN_RECORD(CreatureAnimSettings) {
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
  LANTERN_RECORD_FIELD(roamSpeed);
  LANTERN_RECORD_FIELD(roamFade);
  LANTERN_RECORD_FIELD(afterFleeSpeed);
  LANTERN_RECORD_FIELD(afterFleeFade);
}

LANTERN_RECORD(CreatureSoundSet) {
  LANTERN_RECORD_FIELD(alertSound);
  LANTERN_RECORD_FIELD(chaseSound);
  LANTERN_RECORD_FIELD(roarSound);
  LANTERN_RECORD_FIELD(deathSound);
  LANTERN_RECORD_FIELD(hurtSound);
  LANTERN_RECORD_FIELD(idleSound);
  LANTERN_RECORD_FIELD(jumpSound);
  LANTERN_RECORD_FIELD(attackSounds);
  LANTERN_RECORD_FIELD(impactSound);
  LANTERN_RECORD_FIELD(fireSound);
  LANTERN_RECORD_FIELD(reloadSound);
  LANTERN_RECORD_FIELD(fleeSound);
  LANTERN_RECORD_FIELD(roamSound);
  LANTERN_RECORD_FIELD(afterFleeSound);
}

LANTERN_RECORD(CreatureAudioSettings) {
  LANTERN_RECORD_FIELD(maxDistance);
  LANTERN_RECORD_FIELD(alertVolume);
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

LANTERN_RECORD(CreatureLifeSettings) {
  LANTERN_RECORD_FIELD(deathMessageToSelf);
  LANTERN_RECORD_FIELD(deathMessageToPlayer);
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
  LANTERN_RECORD_FIELD(decalLifetime);
  LANTERN_RECORD_FIELD(impactLinger);
  LANTERN_RECORD_FIELD(decalTexture);
  LANTERN_RECORD_FIELD(lifetime);
  LANTERN_RECORD_FIELD(muzzleEffectPrefab);
  LANTERN_RECORD_FIELD(impactEffectPrefab);
  LANTERN_RECORD_FIELD(clipFraction);
  LANTERN_RECORD_FIELD(projectilePrefab);
  LANTERN_RECORD_FIELD(speed);
  LANTERN_RECORD_FIELD(fireInterval);
  LANTERN_RECORD_FIELD(damage);
  LANTERN_RECORD_FIELD(shotsBeforeReload);
  LANTERN_RECORD_FIELD(range);
}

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
