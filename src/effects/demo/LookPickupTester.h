#pragma once
// A test helper: the player picks up one of two tagged items by looking at it from close by and
// pressing E, then switches between the held forms with two keys; a hint shows while an item is
// in sight.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace effects {

class LookPickupTester : public engine::Behaviour {
  LANTERN_OBJECT(LookPickupTester, engine::Behaviour)

 public:
  static constexpr const char* kItemTagA = "PickupA";
  static constexpr const char* kItemTagB = "PickupB";
  static constexpr const char* kKeyA = "1";
  static constexpr const char* kKeyB = "2";
  static constexpr const char* kBoxText = "Item in reach";
  static constexpr const char* kLabelText = "Press E to pick it up";
  static constexpr float kReach = 3;

  engine::Ref<engine::GameObject> itemA;
  engine::Ref<engine::GameObject> itemB;
  int hasItemA = 0;
  int hasItemB = 0;
  bool showHint = false;
  bool showA = false;
  bool showB = false;

  void Update() override;
  void OnGUI() override;

 private:
  // The object with that tag that the centre ray hits within reach, or null.
  engine::GameObject* Sighted(const char* tag) const;
};

}  // namespace effects
