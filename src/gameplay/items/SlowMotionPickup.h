#pragma once
// Slow motion lying in the world: taken when time runs at its normal speed, it slows time down to
// 0.2, which stays until an untaken slow-motion pickup is active again in the scene (this one
// after its respawn, or another one), until the slowed player dies, or until this one is gone for
// good with none other left to bring time back.

#include "engine/core/Ref.h"
#include "gameplay/items/WorldPickup.h"

namespace gameplay {

class SlowMotionPickup : public WorldPickup {
  LANTERN_OBJECT(SlowMotionPickup, WorldPickup)

  static constexpr float kSlowTimeScale = 0.2f;
  static constexpr float kSlowDownRate = 0.1f;
  static constexpr float kRecoveryRate = 0.05f;

  engine::Ref<framework::PlayerEventHub> SlowedPlayer;

  // Refused while taken or while time runs at any other scale than exactly 1.
  bool OfferItem(framework::PlayerEventHub* recipient) override;
  void Update() override;
  void Remove() override;
};

}  // namespace gameplay
