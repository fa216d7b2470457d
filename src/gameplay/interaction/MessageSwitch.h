#pragma once
// A switch that sends a named message to a target object when used (with the interact key, or by
// walking into it in trigger mode), with a random click.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "gameplay/interaction/InteractionTarget.h"

#include <string>
#include <vector>

namespace gameplay {

class MessageSwitch : public InteractionTarget {
  LANTERN_OBJECT(MessageSwitch, InteractionTarget)

  engine::Ref<engine::GameObject> Target;
  std::string Message;  // sent even when empty, with an empty name
  engine::Ref<engine::AudioSource> Audio;
  engine::Vector2 SoundPitch{1, 1.5f};
  std::vector<engine::Ref<engine::AudioClip>> Sounds;

  void Awake() override;
  bool TryUse(framework::PlayerEventHub* player) override;
  void OnTriggerEnter(engine::Collider* other) override;
  // Without a source it plays nothing.
  virtual void PlayRandomClip();
};

}  // namespace gameplay
