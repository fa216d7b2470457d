#include "progress/flashlight/FlashlightBatteryPickup.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/input/UseMessages.h"
#include "progress/flashlight/FlashlightController.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/SavedKeys.h"

#include <limits>

namespace progress {

using engine::PlayerPrefs;

int FlashlightBatteryPickup::ChargeAfter(int kind, int charge) {
  if (kind < 0 || kind >= static_cast<int>(kKinds.size())) return charge;
  const BatteryKind& k = kKinds[static_cast<size_t>(kind)];
  if (k.fill) return FlashlightController::kMaxCharge;
  // The charge is class-wide and public (a preset may set it anywhere); the sum must not wrap. The
  // controller brings it down to the top at its next update, as it does any charge above it.
  return charge > std::numeric_limits<int>::max() - k.add ? std::numeric_limits<int>::max() : charge + k.add;
}

void FlashlightBatteryPickup::Start() {
  // A source of the object's own wins; without one, the source chosen in the scene stays.
  if (auto* own = GetComponent<engine::AudioSource>()) audioSource = own;
  if (PlayerPrefs::GetInt(takenFlagKey) == 1) gameObject()->SetActive(false);
}

void FlashlightBatteryPickup::Take() {
  PlayPickupSound();
  TakeSilently();
}

// On a source of its own at the pickup's place, which outlives the hidden pickup.
void FlashlightBatteryPickup::PlayPickupSound() const {
  if (!pickupSound) return;
  const float volume = audioSource ? audioSource->volume() : 1.0f;
  engine::AudioSource::PlayClipAtPoint(pickupSound.get(), transform()->position(), volume);
}

void FlashlightBatteryPickup::TakeSilently() {
  if (isSpare) {
    // A count read from a damaged store may already sit at the top; one more must not wrap it.
    if (FlashlightController::spareBatteries < std::numeric_limits<int>::max()) FlashlightController::spareBatteries += 1;
    PlayerPrefs::SetInt(SavedKeys::kSpareBatteriesKey, FlashlightController::spareBatteries);
  } else {
    FlashlightController::charge = ChargeAfter(kind, FlashlightController::charge);
  }
  if (saveTaken) PlayerPrefs::SetInt(takenFlagKey, 1);
  gameObject()->SetActive(false);
}

void FlashlightBatteryTriggerPickup::OnTriggerEnter(engine::Collider* other) {
  PlayPickupSound();
  if (other && other->gameObject()->CompareTag(GameTags::kPlayer)) TakeSilently();
}

LANTERN_REGISTER(FlashlightBatteryPickup) {
  LANTERN_FIELD(kind);
  LANTERN_FIELD(saveTaken);
  LANTERN_FIELD(takenFlagKey);
  LANTERN_FIELD(pickupSound);
  LANTERN_FIELD(isSpare);
  LANTERN_FIELD(audioSource);
  LANTERN_CALLABLE(Take);
  LANTERN_CALLABLE_ALIAS(Take, engine::UseMessages::kUse);
}

LANTERN_REGISTER(FlashlightBatteryTriggerPickup) {}

}  // namespace progress
