#pragma once
// Knocks a prop over with a sound the first time the player walks in, then removes itself.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace interaction {

class PickupSoundTrigger : public engine::Behaviour {
  LANTERN_OBJECT(PickupSoundTrigger, engine::Behaviour)

  engine::Ref<engine::AudioClip> knockSound;
  // Its object carries the audio source and the rigidbody.
  engine::Ref<engine::Component> knockTarget;
  engine::Vector3 force;
  engine::Vector3 torque;

  bool used = false;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace interaction
