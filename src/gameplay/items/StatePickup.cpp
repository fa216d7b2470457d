#include "gameplay/items/StatePickup.h"

#include "framework/TimerScheduler.h"

namespace gameplay {

LANTERN_REGISTER(StatePickup) {}

bool StatePickup::OfferItem(framework::PlayerEventHub* recipient) {
  if (EffectTimer.Active()) return false;
  recipient->SetStateOnAll(kPickupState, true, true, false);
  // The effect ends on the same hub even when the pickup is gone by then.
  engine::Ref<framework::PlayerEventHub> hub(recipient);
  framework::TimerScheduler::Schedule(RespawnDelay, framework::TimerCallback::Lambda([hub] {
                                        if (hub) hub->SetStateOnAll(kPickupState, false, true, false);
                                      }, "StatePickup.EndEffect"),
                                      &EffectTimer);
  return true;
}

void StatePickup::Update() {
  Animate();
  if (Taken && (!Audio || !Audio->isPlaying())) Remove();
}

}  // namespace gameplay
