#pragma once
// Sends the player who walks in to the destination trigger's position, with a sound. Arriving
// locks the destination (`arrivalLock`) so it does not send the player straight back; nothing
// unlocks it again, so a destination accepts arrivals but never sends on and scenes may use a
// pair as a one-way door.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "progress/saved/GameTags.h"

namespace interaction {

class TeleportTrigger : public engine::Behaviour {
  LANTERN_OBJECT(TeleportTrigger, engine::Behaviour)

  // Who is sent on.
  static constexpr const char* kTravellerTag = progress::GameTags::kPlayer;

  bool arrivalLock = false;
  engine::Ref<TeleportTrigger> destination;
  engine::Ref<engine::AudioClip> teleportSound;
  engine::Ref<engine::AudioSource> soundSource;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace interaction
