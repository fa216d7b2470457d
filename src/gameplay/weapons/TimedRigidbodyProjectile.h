#pragma once
// A thrown object (a grenade): pushed forward when it appears, it asks its own object to detonate
// after a delay. A damage receiver on the object answers by dying, so what it spawns at its death
// (an explosion) is credited to whoever threw it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace gameplay {

class TimedRigidbodyProjectile : public engine::Behaviour {
  LANTERN_OBJECT(TimedRigidbodyProjectile, engine::Behaviour)

  float DetonationDelay = 3;
  float LaunchForce = 10;  // impulse along its forward direction
  float SpinFactor = 0;    // times the Euler angles of a random rotation

  void Awake() override;
  void Start() override;

  // The thrower: the detonation credits it as the original source.
  void SetSource(engine::Transform* originator);
  // Not named after the message it sends: the message would reach it again.
  void SendDetonate();

  engine::Transform* Source() const { return source_.get(); }
  engine::Transform* Originator() const { return originator_.get(); }

 private:
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::Transform> source_;
  engine::Ref<engine::Transform> originator_;
};

}  // namespace gameplay
