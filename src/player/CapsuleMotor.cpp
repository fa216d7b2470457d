/*
 * Fills in the motor's collider hooks for a capsule reached through Capsule(); without a usable
 * one, sizing does nothing and the queries answer 0. InitCollider captures the standing size that
 * RefreshCollider scales, so it has to run first.
 */
#include "player/CapsuleMotor.h"

#include "engine/core/Transform.h"

namespace player {

engine::CapsuleCollider* CapsuleMotor::Capsule() {
  if (!capsule_) capsule_ = dynamic_cast<engine::CapsuleCollider*>(Collider());
  // Tested on every call, so a capsule made a trigger later is dropped too, and picked up again
  // once it is solid.
  if (capsule_ && capsule_->isTrigger()) capsule_ = nullptr;
  return capsule_.get();
}

void CapsuleMotor::InitCollider() {
  engine::CapsuleCollider* capsule = Capsule();
  if (capsule == nullptr) return;
  CaptureStandingSize(capsule->height());
  capsule->SetCenter(standing_centre_);
  // The radius follows the height: what the scene set is replaced.
  capsule->SetRadius(standing_height_ * 0.25f);
  capsule->transform()->SetLocalPosition(engine::Vector3::zero());
}

void CapsuleMotor::RefreshCollider() {
  engine::CapsuleCollider* capsule = Capsule();
  if (capsule == nullptr) return;
  if (UseStandingSize()) {
    capsule->SetHeight(standing_height_);
    capsule->SetCenter(standing_centre_);
  } else {
    // Scaling both keeps the bottom in place: at factor 0.5, height 2 centred at 1 becomes height
    // 1 centred at 0.5, starting at 0 both times.
    capsule->SetHeight(CrouchHeightFactor * standing_height_);
    capsule->SetCenter(standing_centre_ * CrouchHeightFactor);
  }
}

void CapsuleMotor::EnableCollider(bool on) {
  if (engine::CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(on);
}

float CapsuleMotor::OnGet_Radius() {
  engine::CapsuleCollider* capsule = Capsule();
  return capsule == nullptr ? 0.0f : capsule->radius();
}

float CapsuleMotor::OnGet_Height() {
  engine::CapsuleCollider* capsule = Capsule();
  return capsule == nullptr ? 0.0f : capsule->height();
}

LANTERN_REGISTER(CapsuleMotor) {
  LANTERN_CALLABLE(OnGet_Radius);
  LANTERN_CALLABLE(OnGet_Height);
}

}  // namespace player
