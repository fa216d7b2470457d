#pragma once
// A switch that sends a waypoint platform to its second waypoint, and the next time back to its
// first, with a random click and a delay before it can be used again.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "gameplay/interaction/InteractionTarget.h"

#include <vector>

namespace gameplay {

class WaypointPlatform;

class ToggleSwitch : public InteractionTarget {
  LANTERN_OBJECT(ToggleSwitch, InteractionTarget)

  static constexpr const char* kGoToWaypointMessage = "GoToWaypoint";
  // Sent to the switch itself when this instance has no authority, for a networked relay to pass on.
  static constexpr const char* kRequestMessage = "RequestToggle";
  static constexpr const char* kNoAudioWarning = "ToggleSwitch: no AudioSource to play the switch sound on";

  float RepeatDelay = 0;  // seconds refusing use after each use
  engine::Ref<WaypointPlatform> Target;
  engine::Ref<engine::AudioSource> Audio;
  engine::Vector2 SoundPitch{1, 1.5f};
  std::vector<engine::Ref<engine::AudioClip>> Sounds;
  bool On = false;  // flips on each accepted use
  float NextUseTime = 0;

  void Awake() override;
  bool TryUse(framework::PlayerEventHub* player) override;
  void OnTriggerEnter(engine::Collider* other) override;
  // Without a source it warns, at every use, and plays nothing.
  virtual void PlayRandomClip();
};

}  // namespace gameplay
