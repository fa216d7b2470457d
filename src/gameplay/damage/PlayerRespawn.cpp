/*
 * Replaces only the last step of a respawn, the move itself, and widens the test for who is
 * waiting for one. The timing and choice of place stay with TimedRespawn, whose Respawn sends the
 * message that ends in Reset here.
 */
#include "gameplay/damage/PlayerRespawn.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace gameplay {

LANTERN_REGISTER(PlayerRespawn) {}

framework::PlayerEventHub* PlayerRespawn::Hub() {
  if (!hub_) hub_ = GetComponent<framework::PlayerEventHub>();
  return hub_.get();
}

void PlayerRespawn::OnEnable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->AttachListener(this);
  TimedRespawn::OnEnable();
}

void PlayerRespawn::OnDisable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->DetachListener(this);
}

void PlayerRespawn::Reset() {
  if (!engine::Application::isPlaying()) return;
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  // Placement still holds the chosen pose here, since Respawn puts the starting pose back only
  // after the Reset message.
  hub->Position->Set(Placement().Position);
  const engine::Vector3 angles = Placement().Rotation.eulerAngles();
  hub->Rotation->Set(engine::Vector2(angles.x, angles.y));
  hub->Stop->Send();
}

bool PlayerRespawn::AwaitsRespawn() {
  if (TimedRespawn::AwaitsRespawn()) return true;
  framework::PlayerEventHub* hub = Hub();
  // PlayerDamageReceiver::Reset ends Dead, so a player already brought back no longer counts as
  // waiting.
  return hub != nullptr && hub->Dead && hub->Dead->IsRunning();
}

}  // namespace gameplay
