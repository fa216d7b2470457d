#pragma once
// Sits on a collider that belongs to a hurtable object without being its own collider (a limb, a
// separate hit box) and passes the damage that reaches it on: to the object's DamageReceiver, or,
// where there is none, as the Damage message to the target or up the hierarchy.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "gameplay/damage/DamageRecord.h"

namespace gameplay {

class DamageReceiver;

class DamageForwarder : public engine::Behaviour {
  LANTERN_OBJECT(DamageForwarder, engine::Behaviour)

  static constexpr const char* kNoColliderErrorFormat =
      "{}: a damage forwarder needs a collider on its own object; it switches itself off";

  // Whose receiver gets the damage; filled on awake with the owner of the forwarder's collider.
  engine::Ref<engine::GameObject> Target;

  void Awake() override;

  void Damage(const DamageRecord& record);
  // The Damage message.
  void Damage(float amount);

  DamageReceiver* TargetReceiver() const { return receiver_.get(); }

 private:
  engine::Ref<DamageReceiver> receiver_;
  engine::Ref<engine::Collider> collider_;
};

}  // namespace gameplay
