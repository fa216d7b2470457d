#pragma once
// One of the game's six collectibles: when used, clicks, shows two objects, marks its flag as
// found and hides itself. It never tests its flag first, so taking it again writes 1 again, and it
// does not hide itself at start when already found.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

class CollectiblePickup : public engine::Behaviour {
  LANTERN_OBJECT(CollectiblePickup, engine::Behaviour)

  static constexpr const char* kTakenFormat = "{}: collectible {} found";
  static constexpr const char* kNoFlagFormat = "{}: collectible {} is not one of 1 to 6; nothing taken";

  // 1 to 6: which collectible flag it sets.
  int flag = 1;
  engine::Ref<engine::GameObject> hiddenOnPickup;
  engine::Ref<engine::GameObject> shownFirst;
  engine::Ref<engine::GameObject> shownSecond;
  engine::Ref<engine::AudioClip> pickupClip;
  engine::Ref<engine::Component> clickSource;

  // The use entry the interaction system sends. A missing field ends it there, the steps before done.
  void Take();
};

}  // namespace progress
