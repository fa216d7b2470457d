#pragma once
// A player body on a capsule collider: sizes the capsule for standing and crouching and answers
// the hub's Radius and Height.

#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "player/PlayerMotor.h"

namespace player {

class CapsuleMotor : public PlayerMotor {
  LANTERN_OBJECT(CapsuleMotor, player::PlayerMotor)

  // The component's collider when it is a capsule; a trigger capsule counts as none.
  engine::CapsuleCollider* Capsule();

  void InitCollider() override;
  void RefreshCollider() override;
  void EnableCollider(bool on) override;

  float OnGet_Radius();
  float OnGet_Height();

 private:
  engine::Ref<engine::CapsuleCollider> capsule_;
};

}  // namespace player
