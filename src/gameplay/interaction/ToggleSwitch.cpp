/*
 * Turns a use into a waypoint request for a platform, limited by a repeat delay. With authority
 * the request goes straight to the platform; without it, a switch in Use mode messages its own
 * object instead. Trigger entries reach the same TryUse through SwitchClick.
 */
#include "gameplay/interaction/ToggleSwitch.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/AuthorityFlag.h"
#include "gameplay/interaction/SwitchClick.h"
#include "gameplay/interaction/WaypointPlatform.h"

namespace gameplay {

LANTERN_REGISTER(ToggleSwitch) {
  LANTERN_FIELD(RepeatDelay);
  LANTERN_FIELD(Target);
  LANTERN_FIELD(Audio);
  LANTERN_FIELD(SoundPitch);
  LANTERN_FIELD(Sounds);
  LANTERN_FIELD(On);
  LANTERN_FIELD(NextUseTime);
}

void ToggleSwitch::Awake() {
  InteractionTarget::Awake();
  if (!Audio) Audio = SwitchClick::OwnSource(*this);
}

void ToggleSwitch::PlayRandomClip() {
  if (!SwitchClick::Play(Audio.get(), Sounds, SoundPitch)) engine::Debug::LogWarning(kNoAudioWarning);
}

bool ToggleSwitch::TryUse(framework::PlayerEventHub* player) {
  if (!Target) return false;
  if (!Player) Player = player;
  if (engine::Time::time() < NextUseTime) return false;
  PlayRandomClip();
  if (framework::AuthorityFlag::IsAuthority()) {
    // Waypoint 0 leads to 1 and anything else leads back to 0, so a platform last asked for
    // waypoint 3 is called home.
    const int waypoint = Target->RequestedWaypoint == 0 ? 1 : 0;
    Target->gameObject()->SendMessage(kGoToWaypointMessage, engine::Value(waypoint),
                                      engine::SendMessageOptions::DontRequireReceiver);
  } else if (Mode == InteractionMode::Use) {
    gameObject()->SendMessage(kRequestMessage, engine::Value(), engine::SendMessageOptions::RequireReceiver);
  }
  // With a RepeatDelay of 2, a use at second 10 blocks further ones until second 12. The delay
  // runs whether or not the platform accepted the request.
  NextUseTime = engine::Time::time() + RepeatDelay;
  On = !On;
  return true;
}

void ToggleSwitch::OnTriggerEnter(engine::Collider* other) {
  if (framework::PlayerEventHub* hub = SwitchClick::TriggerUser(*this, other)) TryUse(hub);
}

}  // namespace gameplay
