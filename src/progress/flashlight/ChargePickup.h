#pragma once
// A charge found in a level: when its scene starts it adds one full ChargeRecord to the scene's
// charge list and destroys its own object. The two scene variants differ only in when the record
// is made: at awake, or at start (where `AddCharge` is also an entry of its own).

#include "engine/core/Behaviour.h"
#include "progress/flashlight/ChargeRecord.h"

#include <array>

namespace progress {

struct ChargePickupVariant {
  bool recordAtAwake;
};

class ChargePickup : public engine::Behaviour {
  LANTERN_OBJECT(ChargePickup, engine::Behaviour)

  static constexpr std::array<ChargePickupVariant, 2> kVariants = {ChargePickupVariant{true},
                                                                   ChargePickupVariant{false}};

  // Index into kVariants; another value behaves as the last.
  int variant = 0;

  void Awake() override;
  void Start() override;
  // Adds a new full record (or the one made at awake) and destroys the pickup's object.
  void AddCharge();

 private:
  const ChargePickupVariant& Variant() const;
  ChargeRecord record_;
};

}  // namespace progress
