#pragma once
// When the player enters its trigger, cross-fades an animator to a named state and, by default,
// removes itself so that it fires once.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace player {

class AnimatorStateTrigger : public engine::Behaviour {
  LANTERN_OBJECT(AnimatorStateTrigger, engine::Behaviour)

  static constexpr const char* kTriggerTag = "Player";

  engine::Ref<engine::GameObject> Target;
  std::string StateName;
  int Layer = 0;
  float TransitionTime = 0.1f;  // normalized transition duration
  // Destroys the own object after a matching entry, with or without a target.
  bool DestroyAfter = true;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace player
