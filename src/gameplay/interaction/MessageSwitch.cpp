/*
 * Plays a click and forwards a named message to the target object, whether the use comes from the
 * interact key or from the trigger check in SwitchClick.
 */
#include "gameplay/interaction/MessageSwitch.h"

#include "gameplay/interaction/SwitchClick.h"

namespace gameplay {

LANTERN_REGISTER(MessageSwitch) {
  LANTERN_FIELD(Target);
  LANTERN_FIELD(Message);
  LANTERN_FIELD(Audio);
  LANTERN_FIELD(SoundPitch);
  LANTERN_FIELD(Sounds);
}

void MessageSwitch::Awake() {
  InteractionTarget::Awake();
  if (!Audio) Audio = SwitchClick::OwnSource(*this);
}

void MessageSwitch::PlayRandomClip() { SwitchClick::Play(Audio.get(), Sounds, SoundPitch); }

bool MessageSwitch::TryUse(framework::PlayerEventHub* player) {
  // Without a target the use is refused before any sound, and no user is stored.
  if (!Target) return false;
  if (!Player) Player = player;
  PlayRandomClip();
  Target->SendMessage(Message, engine::Value(), engine::SendMessageOptions::DontRequireReceiver);
  return true;
}

void MessageSwitch::OnTriggerEnter(engine::Collider* other) {
  if (framework::PlayerEventHub* hub = SwitchClick::TriggerUser(*this, other)) TryUse(hub);
}

}  // namespace gameplay
