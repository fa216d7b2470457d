#pragma once
// The player's respawner: it waits, picks a place and brings the player back as every respawner
// does, but puts the player there through the hub's position and look values, so that the motor
// and the look take the new pose and stop, instead of moving the transform.

#include "engine/core/Ref.h"
#include "framework/PlayerEventHub.h"
#include "gameplay/damage/TimedRespawn.h"

namespace gameplay {

class PlayerRespawn : public TimedRespawn {
  LANTERN_OBJECT(PlayerRespawn, gameplay::TimedRespawn)

  void OnEnable() override;
  void OnDisable() override;
  // Only while playing and with a hub: position, then pitch and yaw (the roll is dropped), then a
  // stop of the motion.
  void Reset() override;

  // The first hub on the respawner's own object, looked up again once the cached one is gone.
  framework::PlayerEventHub* Hub();

 protected:
  // Also while the player's death runs: the player's object never goes inactive.
  bool AwaitsRespawn() override;

 private:
  engine::Ref<framework::PlayerEventHub> hub_;
};

}  // namespace gameplay
