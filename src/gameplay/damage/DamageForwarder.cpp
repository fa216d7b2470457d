/*
 * Settles on awake where damage that reaches this collider goes, then relays each hit there. A
 * known receiver gets the full record or the plain amount. Without one a record shrinks to its
 * number, which travels as a message to Target or, failing that, from the parent upwards.
 */
#include "gameplay/damage/DamageForwarder.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "gameplay/damage/DamageReceiver.h"

#include <fmt/format.h>

namespace gameplay {

LANTERN_REGISTER(DamageForwarder) {
  LANTERN_FIELD(Target);
  t.Method<static_cast<void (DamageForwarder::*)(float)>(&DamageForwarder::Damage)>(DamageReceiver::kDamageMessage);
}

void DamageForwarder::Awake() {
  collider_ = GetComponent<engine::Collider>();
  if (!collider_) {
    engine::Debug::LogError(fmt::format(kNoColliderErrorFormat, ToString()));
    SetEnabled(false);
    return;
  }
  // A Target set beforehand wins over the lookup even when it carries no receiver: receiver_ then
  // stays null and Damage falls back to messaging Target.
  if (Target) {
    receiver_ = Target->GetComponent<DamageReceiver>();
    return;
  }
  receiver_ = DamageReceiver::GetForCollider(collider_.get());
  if (receiver_) Target = receiver_->gameObject();
}

void DamageForwarder::Damage(const DamageRecord& record) {
  if (!enabled()) return;
  if (receiver_)
    receiver_->Damage(record);
  else
    Damage(record.Damage);
}

void DamageForwarder::Damage(float amount) {
  if (!enabled()) return;
  if (receiver_) {
    receiver_->Damage(amount);
  } else if (Target) {
    Target->SendMessage(DamageReceiver::kDamageMessage, amount, engine::SendMessageOptions::DontRequireReceiver);
  } else if (engine::Transform* parent = transform()->parent()) {
    // From the parent up: sent from here, the message would come back to this very operation.
    parent->gameObject()->SendMessageUpwards(DamageReceiver::kDamageMessage, amount,
                                             engine::SendMessageOptions::DontRequireReceiver);
  }
}

}  // namespace gameplay
