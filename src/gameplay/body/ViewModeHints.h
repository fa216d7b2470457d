#pragma once
// Short hints on the head-up display for what the third-person body does not show well: climbing
// a ladder, and attacking with weapon number 4. Each hint is sent three times a second apart
// through the first-person hub's HudText (also: HudNotice), once per climb or continuous attack.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/FirstPersonEventHub.h"

namespace gameplay {

class ViewModeHints : public engine::Behaviour {
  LANTERN_OBJECT(ViewModeHints, engine::Behaviour)

  static constexpr const char* kClimbHint = "Climbing: the view is better in first person";
  static constexpr const char* kAttackHint = "Aim this weapon in first person";
  static constexpr int kHintedWeapon = 4;
  static constexpr int kHintRepeats = 3;
  static constexpr float kHintInterval = 1;

  void Start() override;
  void Update() override;

  void SendClimbHint();
  void SendAttackHint();

  framework::FirstPersonEventHub* Hub() const { return hub_.get(); }
  bool ClimbHintShown() const { return climb_hint_; }
  bool AttackHintShown() const { return attack_hint_; }

 private:
  engine::Ref<framework::FirstPersonEventHub> hub_;
  bool climb_hint_ = false;
  bool attack_hint_ = false;
};

}  // namespace gameplay
