#pragma once
// Keeps its object turned toward the player. With the default speed the turn is done within any
// frame of 1/600 s or more, so the object simply faces him.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace creatures {

class TurnTowardTarget : public engine::Behaviour {
  LANTERN_OBJECT(TurnTowardTarget, engine::Behaviour)

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kNoPlayerWarning = "Turn toward target: there is no player to turn to";

  float turnSpeed = 600;
  engine::Ref<engine::Transform> own;
  engine::Ref<engine::Transform> target;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FindTarget();
};

}  // namespace creatures
