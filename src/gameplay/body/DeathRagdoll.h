#pragma once
// Turns the animated player body into a physics ragdoll when the player dies, once the body has
// landed, and back into the animated body, in its saved pose, when the player comes back. While
// the player lies dead in the first-person view the camera rides on the head, taking the head's
// angles for the first seconds, so the player sees the fall from the body's eyes.
//
// It sits on the body model beside the Animator and the body animation. The player's body
// component it switches with them is the first body animation under the player's root (the same
// kind the melee attack takes for the body's position), switched off while the ragdoll is on.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerHandle.h"

#include <map>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine
namespace player {
class FirstPersonCamera;
}

namespace gameplay {

class BodyAnimationDriver;

class DeathRagdoll : public engine::Behaviour {
  LANTERN_OBJECT(DeathRagdoll, engine::Behaviour)

  static constexpr const char* kErrorPrefix = "Error: ";
  static constexpr const char* kRejected = " can't work on this object and was removed";
  static constexpr int kHitColliderLayer = 23;  // the player's hit colliders: never the ragdoll's
  static constexpr float kLandingPollSeconds = 0.1f;

  float CameraFollowTime = 2.5f;
  float ImpactForceFactor = 30;
  engine::Ref<engine::GameObject> HeadObject;
  float DeathTime = 0;
  framework::TimerHandle RetryTimer;
  engine::Vector3 HeadAngles;
  engine::Vector3 CameraAngles;
  std::map<engine::Transform*, engine::Quaternion> SavedRotations;
  std::map<engine::Transform*, engine::Vector3> SavedPositions;

  virtual void RejectAndRemove();
  void Start() override;
  virtual void SavePose();
  virtual void RestorePose();
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnRagdollHook() {}
  virtual void SwitchRagdoll(bool on);
  void LateUpdate() override;

  // Hub handlers and the retry callback.
  void OnStart_Dead();
  void OnStop_Dead();
  void SwitchOn() { SwitchRagdoll(true); }
  void RetrySwitchOn() { SwitchRagdoll(true); }

  const std::vector<engine::Ref<engine::Collider>>& RagdollColliders();
  const std::vector<engine::Ref<engine::Rigidbody>>& RagdollBodies();
  const std::vector<engine::Ref<engine::Transform>>& RagdollBones();

  framework::PlayerEventHub* Hub();
  engine::Animator* BodyAnimator();
  BodyAnimationDriver* Driver();
  player::FirstPersonCamera* Camera();
  BodyAnimationDriver* PlayerBody();

 private:
  void CollectParts();

  bool parts_collected_ = false;
  std::vector<engine::Ref<engine::Collider>> colliders_;
  std::vector<engine::Ref<engine::Rigidbody>> bodies_;
  std::vector<engine::Ref<engine::Transform>> bones_;
  bool hub_sought_ = false;
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<BodyAnimationDriver> driver_;
  engine::Ref<player::FirstPersonCamera> camera_;
  engine::Ref<BodyAnimationDriver> player_body_;
};

}  // namespace gameplay
