/*
 * Defines the entries a companion's blow uses and registers the class's members.
 */
#include "creatures/RoamingCreatureAI.h"

namespace creatures {

// Starts no turn itself: TurnAfterHit reads the position while turnToAttacker is set.
void RoamingCreatureAI::SetAttackerPosition(engine::Vector3 position) { attackerPosition = position; }
void RoamingCreatureAI::TakeDamageNoAlert(float damage) { roaming::TakeDamageNoAlert(*this, damage); }

LANTERN_REGISTER(RoamingCreatureAI) { RegisterRoamingMembers(t); }

}  // namespace creatures
