#pragma once
// Turns a bone of the player's body (typically a spine bone) toward where the player aims while
// the body aims a weapon, and adds the current weapon's recoil to it, so that a body seen from
// outside points its weapon where the player aims. It sits on an object under the bone and runs
// late in the frame, after the animation has posed the bones.
//
// The aim is the hub's AimingDirection, the weapon's own aim (not AimDirection, the camera's).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/PlayerEventHub.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace gameplay {

class WeaponSelector;

class SpineAimAligner : public engine::Behaviour {
  LANTERN_OBJECT(SpineAimAligner, engine::Behaviour)

  static constexpr const char* kErrorPrefix = "Error: ";
  static constexpr const char* kRejected = " can't work on this object and was removed";
  static constexpr const char* kBoneName = "spine";  // lower case, matched as a part of a name

  engine::Ref<engine::GameObject> BoneObject;
  float RightAngle = 0;
  float UpAngle = 0;
  float ForwardAngle = 0;
  float RecoilRightFactor = 1;
  float RecoilUpFactor = 1;
  float RecoilForwardFactor = 1;
  // Left all zero in the scene, the two rotations count as identity: a zero quaternion would
  // spoil the transform and everything under it.
  engine::Quaternion RestLocalRotation{0, 0, 0, 0};
  engine::Vector3 BoneForwardAxis;
  engine::Vector3 BoneUpAxis;
  engine::Quaternion BoneRotationCorrection{0, 0, 0, 0};

  void OnEnable() override;
  void OnDisable() override;
  virtual void RejectAndRemove();
  void LateUpdate() override;
  virtual void Align();

  engine::Vector3 AimForward() const { return aim_forward_; }
  engine::Transform* Bone();
  framework::PlayerEventHub* Hub();
  WeaponSelector* Selector();
  engine::Animator* BodyAnimator();

 private:
  engine::Vector3 aim_forward_;
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<WeaponSelector> selector_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Transform> bone_;
  engine::Ref<engine::Transform> bone_parent_;
};

}  // namespace gameplay
