/*
 * Drives the global time scale from each frame's update: an untaken pickup eases it up towards 1,
 * a taken one down to 0.2, and pausing suspends both. OfferItem decides the taking, and the base
 * class does the hiding and the respawn timing.
 */
#include "gameplay/items/SlowMotionPickup.h"

#include "engine/core/GameObject.h"
#include "framework/TimeScaleControl.h"

namespace gameplay {

using framework::TimeScaleControl;

LANTERN_REGISTER(SlowMotionPickup) {}

bool SlowMotionPickup::OfferItem(framework::PlayerEventHub* recipient) {
  SlowedPlayer = recipient;
  return !Taken && TimeScaleControl::TimeScale() == 1.0f;
}

void SlowMotionPickup::Update() {
  Animate();
  const float scale = TimeScaleControl::TimeScale();
  if (!Taken) {
    if (scale < 1 && !TimeScaleControl::Paused()) TimeScaleControl::EaseTimeScale(1.0f, kRecoveryRate);
    return;
  }
  if (SlowedPlayer && SlowedPlayer->Dead->IsRunning() && !RespawnTimer.Active()) {
    // Death brings the pickup back at once, so its untaken branch starts restoring time.
    Respawn();
  } else if (scale > kSlowTimeScale && !TimeScaleControl::Paused()) {
    // Tested before the removal branch, because easing needs further updates.
    TimeScaleControl::EaseTimeScale(kSlowTimeScale, kSlowDownRate);
  } else if (!Audio || !Audio->isPlaying()) {
    Remove();
  }
}

void SlowMotionPickup::Remove() {
  if (IsAlive() && Taken && RespawnDelay == 0 && !TimeScaleControl::Paused()) {
    // Gone for good: unless another pickup lying in the scene will ease time back, this one must.
    bool another = false;
    for (SlowMotionPickup* pickup : engine::Object::FindObjectsOfType<SlowMotionPickup>())
      another = another || (pickup != this && !pickup->Taken && pickup->isActiveAndEnabled());
    if (!another) TimeScaleControl::SetTimeScale(1.0f);
  }
  WorldPickup::Remove();
}

}  // namespace gameplay
