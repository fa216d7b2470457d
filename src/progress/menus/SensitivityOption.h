#pragma once
// The menus' three-step touch-look sensitivity, saved in the preferences store and applied to the
// look pad when the scene starts and when a level is chosen.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

class SensitivityOption : public engine::Behaviour {
  LANTERN_OBJECT(SensitivityOption, engine::Behaviour)

  // Holds 0, 1 or 2; a missing key reads as level 0, the look pad's own defaults.
  static constexpr const char* kSensitivityKey = "SensitivityLevel";
  // The touch layer builds on the player, which builds on this library: the pad's pair (x
  // horizontal, y vertical) is written through the registry, as a scene file would set it.
  static constexpr const char* kLookPadClass = "TouchLookPad";
  static constexpr const char* kLookPadSensitivityField = "sensitivity";

  // Carries the touch look pad.
  engine::Ref<engine::GameObject> lookPadObject;

  // A stored level outside 0 to 2 leaves the pad as it is.
  void Start() override;
  void SetLow();
  void SetMedium();
  void SetHigh();

 private:
  void Apply(int level) const;
  void Choose(int level) const;
};

}  // namespace progress
