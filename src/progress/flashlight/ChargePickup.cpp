/*
 * Makes a ChargeRecord in Awake or in AddCharge, as the variant says, and Start runs AddCharge to
 * hand it to the manager.
 */
#include "progress/flashlight/ChargePickup.h"

#include "engine/core/GameObject.h"
#include "progress/flashlight/ChargeListManager.h"

namespace progress {

const ChargePickupVariant& ChargePickup::Variant() const {
  return variant == 0 ? kVariants[0] : kVariants[1];
}

void ChargePickup::Awake() {
  if (Variant().recordAtAwake) record_ = ChargeRecord{};
}

void ChargePickup::Start() { AddCharge(); }

void ChargePickup::AddCharge() {
  if (!Variant().recordAtAwake) record_ = ChargeRecord{};
  if (ChargeListManager* manager = ChargeListManager::Instance.get()) manager->Add(record_);
  // The object goes even when there was no manager to take the charge.
  engine::Object::Destroy(gameObject());
}

LANTERN_REGISTER(ChargePickup) {
  LANTERN_FIELD(variant);
  LANTERN_CALLABLE(AddCharge);
}

}  // namespace progress
