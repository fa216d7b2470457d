#pragma once
// Batteries found in the levels: taken by the use message (FlashlightBatteryPickup::Take) or by the
// player walking into a trigger (FlashlightBatteryTriggerPickup). A battery adds charge by its kind
// or, as a spare, adds one to the saved spare count; either way the pickup hides itself and may
// store its taken flag, so it stays gone in later runs.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace progress {

// What a battery kind does to the flashlight's charge.
struct BatteryKind {
  int add;      // points added
  bool fill;    // sets the charge to the full 100 instead
};

class FlashlightBatteryPickup : public engine::Behaviour {
  LANTERN_OBJECT(FlashlightBatteryPickup, engine::Behaviour)

  // By `kind`; a kind outside the table changes nothing.
  static constexpr std::array<BatteryKind, 5> kKinds = {
      BatteryKind{21, false}, BatteryKind{41, false}, BatteryKind{61, false}, BatteryKind{81, false},
      BatteryKind{0, true}};

  int kind = 0;
  bool saveTaken = false;
  std::string takenFlagKey;
  engine::Ref<engine::AudioClip> pickupSound;
  bool isSpare = false;
  // Found at start. The pickup sound is not played on it: the pickup hides its object at once,
  // which would cut the sound off.
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  // The use message.
  void Take();

  // The charge after a battery of `kind` is put in at `charge`.
  static int ChargeAfter(int kind, int charge);

 protected:
  void PlayPickupSound() const;
  void TakeSilently();
};

class FlashlightBatteryTriggerPickup : public FlashlightBatteryPickup {
  LANTERN_OBJECT(FlashlightBatteryTriggerPickup, FlashlightBatteryPickup)

  // The sound plays for whoever enters; only the player takes the battery.
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace progress
