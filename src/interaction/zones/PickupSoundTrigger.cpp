/*
 * Plays the sound through the prop's own audio source, pushes its rigidbody once and destroys the
 * trigger object; a missing prop or component just skips its own step.
 */
#include "interaction/zones/PickupSoundTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/relays/MessageRelay.h"

namespace interaction {

void PickupSoundTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other) || used) return;
  if (knockTarget) {
    if (auto* source = knockTarget->GetComponent<engine::AudioSource>()) source->PlayOneShot(knockSound.get());
  }
  // Destroy does not take effect at once, so this flag keeps a second entry from knocking the prop
  // again in the meantime.
  used = true;
  if (knockTarget) {
    if (auto* body = knockTarget->GetComponent<engine::Rigidbody>()) {
      body->AddForce(force, engine::ForceMode::Force);
      body->AddTorque(torque, engine::ForceMode::Force);
    }
  }
  engine::Object::Destroy(gameObject());
}

LANTERN_REGISTER(PickupSoundTrigger) {
  LANTERN_FIELD(knockSound);
  LANTERN_FIELD(knockTarget);
  LANTERN_FIELD(force);
  LANTERN_FIELD(torque);
  LANTERN_FIELD(used);
}

}  // namespace interaction
