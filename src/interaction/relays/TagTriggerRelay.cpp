/*
 * Writes 1 or -1 into the target's `turnDirection` and never resets it, so the direction outlasts
 * the player's stay.
 */
#include "interaction/relays/TagTriggerRelay.h"

#include "interaction/relays/MessageRelay.h"

namespace interaction {

void TagTriggerRelay::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  if (mode == 0) target->turnDirection = 1;
  if (mode == 1) target->turnDirection = -1;
}

LANTERN_REGISTER(TagTriggerRelay) {
  LANTERN_FIELD(mode);
  LANTERN_FIELD(target);
}

}  // namespace interaction
