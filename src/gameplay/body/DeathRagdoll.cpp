/*
 * Switches a body between animation and physics as the hub's Dead activity starts and stops, and
 * lets the first-person view ride on the head meanwhile. Start saves the bones' local pose and
 * puts the parts in their animated state. A death then goes through the timer scheduler to
 * SwitchRagdoll, which waits for the ground before it frees the rigidbodies, and the end of the
 * death freezes them and puts the saved pose back. The lists of colliders, bodies and bones are
 * gathered once and shared by these steps.
 */
#include "gameplay/body/DeathRagdoll.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/TimerScheduler.h"
#include "gameplay/body/BodyAnimationDriver.h"
#include "gameplay/body/BodyAnimatorParameters.h"
#include "player/FirstPersonCamera.h"

namespace gameplay {

using engine::Time;
using engine::Vector3;
using framework::TimerCallback;
using framework::TimerScheduler;

LANTERN_REGISTER(DeathRagdoll) {
  LANTERN_FIELD(CameraFollowTime);
  LANTERN_FIELD(ImpactForceFactor);
  LANTERN_FIELD(HeadObject);
  LANTERN_FIELD(DeathTime);
  LANTERN_FIELD(HeadAngles);
  LANTERN_FIELD(CameraAngles);
  LANTERN_CALLABLE(RejectAndRemove);
  LANTERN_CALLABLE(OnStart_Dead);
  LANTERN_CALLABLE(OnStop_Dead);
  LANTERN_CALLABLE(SwitchOn);
  LANTERN_CALLABLE(RetrySwitchOn);
}

// Lookups -----------------------------------------------------------------------------------------

framework::PlayerEventHub* DeathRagdoll::Hub() {
  // The flag is set even when the search finds nothing, so a missing hub is not searched for
  // again.
  if (!hub_sought_) {
    hub_sought_ = true;
    hub_ = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>();
  }
  return hub_.get();
}

engine::Animator* DeathRagdoll::BodyAnimator() {
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  return animator_.get();
}

BodyAnimationDriver* DeathRagdoll::Driver() {
  if (!driver_) driver_ = GetComponent<BodyAnimationDriver>();
  return driver_.get();
}

player::FirstPersonCamera* DeathRagdoll::Camera() {
  if (!camera_) camera_ = transform()->root()->gameObject()->GetComponentInChildren<player::FirstPersonCamera>();
  return camera_.get();
}

BodyAnimationDriver* DeathRagdoll::PlayerBody() {
  // Unlike Driver, this searches the whole player and includes inactive objects; both may yield
  // the same component.
  if (!player_body_) player_body_ = transform()->root()->gameObject()->GetComponentInChildren<BodyAnimationDriver>(true);
  return player_body_.get();
}

void DeathRagdoll::CollectParts() {
  if (parts_collected_) return;
  parts_collected_ = true;
  // Colliders on the hit layer stay out of the list, so switching the ragdoll never enables or
  // disables them.
  for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true))
    if (collider->gameObject()->layer() != kHitColliderLayer) colliders_.emplace_back(collider);
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
    bodies_.emplace_back(body);
    bones_.emplace_back(body->transform());
  }
}

const std::vector<engine::Ref<engine::Collider>>& DeathRagdoll::RagdollColliders() {
  CollectParts();
  return colliders_;
}

const std::vector<engine::Ref<engine::Rigidbody>>& DeathRagdoll::RagdollBodies() {
  CollectParts();
  return bodies_;
}

const std::vector<engine::Ref<engine::Transform>>& DeathRagdoll::RagdollBones() {
  CollectParts();
  return bones_;
}

// Lifecycle ---------------------------------------------------------------------------------------

void DeathRagdoll::RejectAndRemove() {
  // The message is built first because this object is gone after DestroyImmediate.
  engine::Debug::LogError(std::string(kErrorPrefix) + ToString() + kRejected);
  engine::Object::DestroyImmediate(this);
}

void DeathRagdoll::Start() {
  // Must come before the switch: switching off ends in RestorePose, which skips bones that have no
  // saved pose.
  SavePose();
  SwitchRagdoll(false);
}

void DeathRagdoll::OnEnable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->AttachListener(this);
}

void DeathRagdoll::OnDisable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->DetachListener(this);
}

void DeathRagdoll::SavePose() {
  for (const auto& bone : RagdollBones()) {
    // The first saved pose wins, so a later call can't overwrite it with a ragdoll's fallen pose.
    if (!bone || SavedRotations.contains(bone.get())) continue;
    SavedRotations[bone.get()] = bone->localRotation();
    SavedPositions[bone.get()] = bone->localPosition();
  }
}

void DeathRagdoll::RestorePose() {
  for (const auto& bone : RagdollBones()) {
    if (!bone) continue;
    auto rotation = SavedRotations.find(bone.get());
    auto position = SavedPositions.find(bone.get());
    if (rotation == SavedRotations.end() || position == SavedPositions.end()) continue;
    bone->SetLocalRotation(rotation->second);
    bone->SetLocalPosition(position->second);
  }
}

// Switching ---------------------------------------------------------------------------------------

void DeathRagdoll::SwitchRagdoll(bool on) {
  framework::PlayerEventHub* hub = Hub();
  if (on) {
    if (hub == nullptr || !hub->Dead->IsRunning()) return;
    // Drops a pending poll before another is scheduled, so polls don't pile up.
    RetryTimer.Cancel();
    engine::Animator* animator = BodyAnimator();
    // A body still in the air falls animated until it has landed.
    if (animator != nullptr && !animator->GetBool(BodyAnimatorParameters::kGroundPose)) {
      TimerScheduler::Schedule(kLandingPollSeconds,
                               TimerCallback::Bind<&DeathRagdoll::RetrySwitchOn>(this, "RetrySwitchOn"), &RetryTimer);
      return;
    }
  }
  // A running Animator would keep writing the bones over the physics result.
  if (engine::Animator* animator = BodyAnimator()) animator->SetEnabled(!on);
  if (BodyAnimationDriver* driver = Driver()) driver->SetEnabled(!on);
  if (BodyAnimationDriver* body = PlayerBody()) body->SetEnabled(!on);
  // Velocity (0, 0, 4) with a factor of 10 pushes each body with (0, 0, 40); switching off pushes
  // nothing.
  const Vector3 push = on && hub != nullptr ? hub->Velocity->Get() * ImpactForceFactor : Vector3::zero();
  for (const auto& body : RagdollBodies()) {
    if (!body) continue;
    // Comes before AddForce, since a kinematic body ignores forces.
    body->SetIsKinematic(!on);
    if (on) body->AddForce(push, engine::ForceMode::Force);
  }
  for (const auto& collider : RagdollColliders())
    if (collider) collider->SetEnabled(on);
  // Done last, when the bodies are kinematic again and physics no longer moves the bones.
  if (!on) RestorePose();
}

void DeathRagdoll::OnStart_Dead() {
  DeathTime = Time::time();
  TimerScheduler::Schedule(0, TimerCallback::Bind<&DeathRagdoll::SwitchOn>(this, "SwitchOn"));
}

void DeathRagdoll::OnStop_Dead() {
  SwitchRagdoll(false);
  if (framework::PlayerEventHub* hub = Hub()) hub->ForcedMove->End(0);
}

// The camera ride ---------------------------------------------------------------------------------

void DeathRagdoll::LateUpdate() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr || !hub->Dead->IsRunning() || !HeadObject || !hub->FirstPersonView->Get()) return;
  player::FirstPersonCamera* camera = Camera();
  if (camera == nullptr) return;
  engine::Transform* head = HeadObject->transform();
  engine::Transform* view = camera->transform();
  // The position follows the head for the whole death, while the angles follow only until
  // CameraFollowTime has passed and then hold their last value.
  view->SetPosition(head->position());
  HeadAngles = head->localEulerAngles();
  // Remaps the head bone's axes to the camera's: head angles (10, 20, 30) give (-30, -10, 20).
  if (Time::time() - DeathTime < CameraFollowTime) CameraAngles = Vector3(-HeadAngles.z, -HeadAngles.x, HeadAngles.y);
  view->SetLocalEulerAngles(CameraAngles);
}

}  // namespace gameplay
