/*
 * Both components touch the saved state only if a ChargeListManager is found, and destroy their
 * object either way.
 */
#include "progress/flashlight/ChargeStateSaver.h"

#include "engine/core/GameObject.h"
#include "progress/flashlight/ChargeListManager.h"

namespace progress {

void ChargeStateSaver::Start() {
  if (auto* manager = engine::Object::FindObjectOfType<ChargeListManager>()) manager->Save();
  engine::Object::Destroy(gameObject());
}

void ChargeListResetter::Start() {
  // The manager found is only a condition; Delete is static and touches just the store.
  if (engine::Object::FindObjectOfType<ChargeListManager>()) ChargeListManager::Delete();
  engine::Object::Destroy(gameObject());
}

LANTERN_REGISTER(ChargeStateSaver) {}
LANTERN_REGISTER(ChargeListResetter) {}

}  // namespace progress
