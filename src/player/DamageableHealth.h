#pragma once
// A plain health value: once it is spent the object moves to the dead layer and its character
// motor stops taking move input.
// The creatures call it `PlayerHealth`; its `Health` is the value they read.

#include "engine/core/Behaviour.h"

namespace player {

class DamageableHealth : public engine::Behaviour {
  LANTERN_OBJECT(DamageableHealth, engine::Behaviour)

  // Other objects send this message with the damage amount.
  static constexpr const char* kDamageMessage = "ApplyDamage";
  static constexpr int kDeadLayer = 9;

  float Health = 100;

  void ApplyDamage(float amount);
  // Repeats every frame once the health is spent.
  void Update() override;
};

}  // namespace player
