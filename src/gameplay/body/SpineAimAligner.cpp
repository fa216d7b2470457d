/*
 * Turns a bone toward the hub's aiming direction late in the frame, then adds fixed angles and the
 * weapon's recoil. Align does the work each frame: it checks the animator's pose flags and the
 * weapon index, and either resets this object's local rotation or rotates the bone. The hub,
 * selector, animator and bone are looked up on first use and cached.
 */
#include "gameplay/body/SpineAimAligner.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/FrameworkUtility.h"
#include "framework/Utility3D.h"
#include "gameplay/body/BodyAnimatorParameters.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponSelector.h"

namespace gameplay {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

Quaternion OrIdentity(const Quaternion& q) {
  return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0 ? Quaternion::identity() : q;
}

}  // namespace

LANTERN_REGISTER(SpineAimAligner) {
  LANTERN_FIELD(BoneObject);
  LANTERN_FIELD(RightAngle);
  LANTERN_FIELD(UpAngle);
  LANTERN_FIELD(ForwardAngle);
  LANTERN_FIELD(RecoilRightFactor);
  LANTERN_FIELD(RecoilUpFactor);
  LANTERN_FIELD(RecoilForwardFactor);
  LANTERN_FIELD(RestLocalRotation);
  LANTERN_FIELD(BoneForwardAxis);
  LANTERN_FIELD(BoneUpAxis);
  LANTERN_FIELD(BoneRotationCorrection);
  LANTERN_CALLABLE(RejectAndRemove);
}

framework::PlayerEventHub* SpineAimAligner::Hub() {
  if (!hub_) hub_ = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>();
  return hub_.get();
}

WeaponSelector* SpineAimAligner::Selector() {
  if (!selector_) selector_ = transform()->root()->gameObject()->GetComponentInChildren<WeaponSelector>();
  return selector_.get();
}

engine::Animator* SpineAimAligner::BodyAnimator() {
  if (!animator_) animator_ = transform()->root()->gameObject()->GetComponentInChildren<engine::Animator>();
  return animator_.get();
}

Transform* SpineAimAligner::Bone() {
  if (!bone_) {
    // Tries the assigned object, then a parent found by name, then the direct parent. The result
    // is written back to BoneObject and cached with its parent, so a later change to BoneObject
    // has no effect while the cached bone lives.
    Transform* bone = BoneObject ? BoneObject->transform() : nullptr;
    if (bone == nullptr) bone = framework::FrameworkUtility::GetParentByName(transform(), kBoneName, true, true);
    if (bone == nullptr) bone = transform()->parent();
    if (bone == nullptr) return nullptr;
    bone_ = bone;
    BoneObject = bone->gameObject();
    bone_parent_ = bone->parent();
  }
  return bone_.get();
}

void SpineAimAligner::OnEnable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->AttachListener(this);
}

void SpineAimAligner::OnDisable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->DetachListener(this);
}

void SpineAimAligner::RejectAndRemove() {
  engine::Debug::LogError(std::string(kErrorPrefix) + ToString() + kRejected);
  engine::Object::DestroyImmediate(this);
}

void SpineAimAligner::LateUpdate() {
  if (engine::Time::timeScale() == 0) return;
  Align();
}

void SpineAimAligner::Align() {
  engine::Animator* animator = BodyAnimator();
  if (animator == nullptr) return;
  framework::PlayerEventHub* hub = Hub();
  Transform* own = transform();
  using P = BodyAnimatorParameters;
  const bool aiming = animator->GetBool(P::kAttackPose) || animator->GetBool(P::kZoomPose);
  // Reloading, walking or weapon index 0 ends the alignment even while an aiming flag is set; the
  // bone then keeps the pose it already has.
  if (!aiming || animator->GetBool(P::kReloadPose) || animator->GetBool(P::kWalkPose) || hub == nullptr ||
      hub->CurrentWeaponIndex->Get() == 0) {
    own->SetLocalRotation(OrIdentity(RestLocalRotation));
    return;
  }
  Transform* bone = Bone();
  if (bone == nullptr) return;
  const Quaternion before = own->rotation();
  // This object's own transform is borrowed to turn the aim into a forward vector. Its rotation
  // must be put back, since the recoil below turns the bone around its axes.
  own->SetRotation(Quaternion::LookRotation(hub->AimingDirection->Get()));
  aim_forward_ = own->forward();
  own->SetRotation(before);

  const Quaternion parentRotation = bone_parent_ ? bone_parent_->rotation() : Quaternion::identity();
  bone->SetRotation(framework::Utility3D::ComputeAlignedRotation(bone->rotation(), parentRotation, aim_forward_, 1,
                                                                 BoneForwardAxis, BoneUpAxis,
                                                                 OrIdentity(BoneRotationCorrection)));

  WeaponSelector* selector = Selector();
  HeldWeapon* weapon = selector != nullptr ? selector->SelectedWeapon() : nullptr;
  // Without a weapon the bone stays aligned, but the fixed angles are skipped along with the
  // recoil.
  if (weapon == nullptr) return;
  const Vector3 s = weapon->SpringState();
  // Each turn is the fixed angle plus scaled recoil: UpAngle 5, s.y 2 and factor 1.5 give 8. When
  // this object hangs under the bone, every turn also moves its axes, so the order of the three
  // calls affects the result.
  bone->Rotate(own->forward(), ForwardAngle + s.z * RecoilForwardFactor, engine::Space::World);
  bone->Rotate(own->up(), UpAngle + s.y * RecoilUpFactor, engine::Space::World);
  bone->Rotate(own->right(), RightAngle + s.x * RecoilRightFactor, engine::Space::World);
}

}  // namespace gameplay
