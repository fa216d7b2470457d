/*
 * Moves an entering traveller straight to the linked trigger's position, unless this trigger is
 * locked or has no destination.
 */
#include "interaction/zones/TeleportTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace interaction {

void TeleportTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other == nullptr || !other->gameObject()->CompareTag(kTravellerTag) || arrivalLock) return;
  if (!destination) return;
  // Set before the move, so that the destination's own enter handler already finds the lock when
  // the arrival reaches it.
  destination->arrivalLock = true;
  other->transform()->SetPosition(destination->transform()->position());
  if (soundSource) {
    soundSource->SetClip(teleportSound.get());
    soundSource->Play();
  }
}

LANTERN_REGISTER(TeleportTrigger) {
  LANTERN_FIELD(arrivalLock);
  LANTERN_FIELD(destination);
  LANTERN_FIELD(teleportSound);
  LANTERN_FIELD(soundSource);
}

}  // namespace interaction
