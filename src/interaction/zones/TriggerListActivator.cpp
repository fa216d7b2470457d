/*
 * Two triggers of the same shape: they ignore anything but the player, work on whichever
 * references are set, and then remove the trigger object if destroyAfter is on, even when there
 * was nothing to change.
 */
#include "interaction/zones/TriggerListActivator.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "interaction/relays/MessageRelay.h"

namespace interaction {

void TriggerListActivator::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  for (const auto& object : objects) {
    if (object) object->SetActive(activeValue);
  }
  if (destroyAfter) engine::Object::Destroy(gameObject());
}

void TriggerReparent::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  if (child) child->transform()->SetParent(newParent ? newParent->transform() : nullptr);
  if (destroyAfter) engine::Object::Destroy(gameObject());
}

LANTERN_REGISTER(TriggerListActivator) {
  LANTERN_FIELD(objects);
  LANTERN_FIELD(activeValue);
  LANTERN_FIELD(destroyAfter);
}

// Adds no fields of its own; its entry handler is the inherited one.
LANTERN_REGISTER(TriggerListActivatorB) {}

LANTERN_REGISTER(TriggerReparent) {
  LANTERN_FIELD(child);
  LANTERN_FIELD(newParent);
  LANTERN_FIELD(destroyAfter);
}

}  // namespace interaction
