#pragma once
// A loose prop that tumbles and clatters when something hits it hard. `ResetProp` (a named
// message of the scene) puts it back to rest with its collider on.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace interaction {

class ImpactSoundProp : public engine::Behaviour {
  LANTERN_OBJECT(ImpactSoundProp, engine::Behaviour)

  // Relative speeds up to this are slow contacts: no tumble, no sound.
  static constexpr float kSlowContact = 2.0f;
  static constexpr float kTorqueScale = 0.15f;
  static constexpr float kMaxAngularVelocity = 100.0f;

  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::AudioSource> source;
  float dropChance = 1.0f;
  bool asleep = false;
  std::vector<engine::Ref<engine::AudioClip>> clips;

  void Start() override;
  void ResetProp();
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void PlayImpact();
};

}  // namespace interaction
