#pragma once
// Keeps a held trigger firing: every frame in which the player's attack runs, it asks the hub for
// one shot. A refused shot (no ammunition, a weapon switch) is simply asked for again next frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/PlayerEventHub.h"

namespace gameplay {

class FireWhileAttacking : public engine::Behaviour {
  LANTERN_OBJECT(FireWhileAttacking, engine::Behaviour)

  // The hub is the first one on the hierarchy's root or below it.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<framework::PlayerEventHub> hub_;
};

}  // namespace gameplay
