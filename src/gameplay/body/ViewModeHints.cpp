/*
 * Watches the hub every frame and starts a short series of display messages when a climb or an
 * attack with the hinted weapon begins outside first person. One flag per hint marks that its
 * series has been started.
 */
#include "gameplay/body/ViewModeHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/TimerScheduler.h"

namespace gameplay {

using framework::TimerCallback;
using framework::TimerScheduler;

LANTERN_REGISTER(ViewModeHints) {
  LANTERN_FIELD(climb_hint_, Private);
  LANTERN_FIELD(attack_hint_, Private);
  LANTERN_CALLABLE(SendClimbHint);
  LANTERN_CALLABLE(SendAttackHint);
}

void ViewModeHints::Start() {
  // The hints go to the first-person hub's display text: without that hub there is nowhere to
  // show them.
  hub_ = transform()->root()->gameObject()->GetComponent<framework::FirstPersonEventHub>();
  if (!hub_) SetEnabled(false);
}

void ViewModeHints::Update() {
  framework::FirstPersonEventHub* hub = hub_.get();
  if (hub == nullptr) return;
  const bool firstPerson = hub->FirstPersonView->Get();
  // Leaving the climb or entering first person clears the flag, so the next climb seen from
  // outside starts a new series.
  if (firstPerson || !hub->Climb->IsRunning()) {
    climb_hint_ = false;
  } else if (!climb_hint_) {
    // Raised before scheduling; without it every frame of the climb would start another series.
    climb_hint_ = true;
    TimerScheduler::ScheduleRepeating(0, TimerCallback::Bind<&ViewModeHints::SendClimbHint>(this, "SendClimbHint"),
                                      kHintRepeats, kHintInterval);
  }
  if (!firstPerson && hub->CurrentWeaponIndex->Get() == kHintedWeapon && hub->Attack->IsRunning()) {
    if (!attack_hint_) {
      attack_hint_ = true;
      TimerScheduler::ScheduleRepeating(0, TimerCallback::Bind<&ViewModeHints::SendAttackHint>(this, "SendAttackHint"),
                                        kHintRepeats, kHintInterval);
    }
  } else {
    attack_hint_ = false;
  }
}

void ViewModeHints::SendClimbHint() {
  // The timer calls this later than Update, so the hub is checked again.
  if (hub_) hub_->HudText->Send(engine::Value(std::string(kClimbHint)));
}

void ViewModeHints::SendAttackHint() {
  if (hub_) hub_->HudText->Send(engine::Value(std::string(kAttackHint)));
}

}  // namespace gameplay
