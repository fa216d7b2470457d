#pragma once
// A kinematic platform (a lift, a ferry, a moving floor) that travels along the children of a
// container object, ordered by name: back and forth, round a loop, or to a waypoint on request (a
// toggle switch, or a player stepping onto it while it rests). It moves on each physics step, marks
// its travel with sounds, pushes players it bumps sideways and lifts onto it players it rises into.
// The platform and its waypoints go on the moving-platform layer, which the player's motor rides.

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerHandle.h"

#include <vector>

namespace gameplay {

class WaypointPlatform : public engine::Behaviour {
  LANTERN_OBJECT(WaypointPlatform, engine::Behaviour)

  static constexpr int kBackAndForth = 0;
  static constexpr int kLoop = 1;
  static constexpr int kOnRequest = 2;
  static constexpr int kForward = 0;
  static constexpr int kBackward = 1;
  static constexpr int kStraightToRequest = 2;
  // Layers of the player's parts that ride: its trigger capsule and its body colliders.
  static constexpr int kPlayerTriggerLayer = 30;
  static constexpr int kPlayerBodyLayer = 23;
  static constexpr float kArrivalDistance = 0.01f;
  static constexpr float kSnapBelowTop = 0.1f;
  static constexpr const char* kNoBodyError = "WaypointPlatform: a moving platform needs a Rigidbody";
  static constexpr const char* kNoAudioError = "WaypointPlatform: a moving platform needs an AudioSource";

  WaypointPlatform();

  engine::Ref<engine::Transform> Transform;
  int PathMode = kBackAndForth;
  engine::Ref<engine::GameObject> WaypointParent;
  int Direction = kForward;
  int AutoTarget = 1000;  // asked for when a player touches the resting platform; 0: never
  std::vector<engine::Ref<engine::Transform>> Waypoints;
  int CurrentWaypoint = 0;
  engine::Vector3 TargetPosition;
  engine::Vector3 TargetAngles;
  int RequestedWaypoint = 0;
  float SegmentDistance = 0;
  engine::Vector3 StartAngles;
  int PreviousWaypoint = 0;
  float TravelSpeed = 0.1f;
  float ReturnDelay = 0;  // seconds resting away from waypoint 0 before going back; 0: never
  float WaitTime = 0;     // seconds refusing requests after arriving at waypoint 0
  int MoveMode = 0;
  int RotateMode = 0;
  bool Moving = false;
  float NextMoveTime = 0;
  float Progress = 0;
  framework::TimerHandle ReturnTimer;
  engine::Vector3 LastPosition;
  engine::AnimationCurve EaseCurve;
  engine::AnimationCurve BlendCurve;
  float TurnSpeed = 0.1f;
  engine::Vector3 SpinSpeed;  // degrees per step
  engine::Vector3 LastAngles;
  engine::Ref<engine::AudioClip> StartSound;
  engine::Ref<engine::AudioClip> ArriveSound;
  engine::Ref<engine::AudioClip> LoopSound;
  engine::Ref<engine::AudioClip> WaypointSound;
  engine::Ref<engine::AudioSource> Audio;
  bool SnapRiders = true;
  float PushFactor = 2.0f;
  engine::Ref<engine::Rigidbody> Body;
  engine::Ref<engine::Collider> PlatformCollider;
  engine::Ref<engine::Collider> RiderCollider;  // the last player part that touched it
  engine::Ref<framework::PlayerEventHub> Rider;
  float Speed = 0;      // distance moved in the last step
  float TurnDelta = 0;  // change of the Euler angles in the last step

  void Start() override;
  void FixedUpdate() override { PhysicsStep(); }
  void OnTriggerStay(engine::Collider* other) override { RiderContact(other); }
  void OnTriggerEnter(engine::Collider* other) override { RiderEnter(other); }
  void OnCollisionEnter(const engine::Collision& collision) override;

  void PhysicsStep();
  // Only with authority, once NextMoveTime has come and on request; answers the wrapped index, 0
  // when refused.
  int GoToWaypoint(int index);
  void ReturnHome() { GoToWaypoint(0); }
  void RiderContact(engine::Collider* collider);
  void RiderEnter(engine::Collider* collider);

  // Which player hub owns a rider collider, shared by all platforms. Keyed by the collider's object
  // handle, never its address, so a collider made where a destroyed one lay never inherits its
  // entry; the entries of destroyed colliders are dropped after every scene load.
  static void ClearRiderCache();
  static size_t RiderCacheSize();

  int WrapIndex(int index) const;
  void UpdateWaypoints();
  void StartNextSegment();
  void Arrive();
  void ScheduleReturn();
  void MovePosition();
  void MoveRotation();
  void TrackMotion();
  bool RegisterRider(engine::Collider* collider);
  void PushRider();
  void AutoStart();
  void SnapRider();

 private:
  // The rider stands above the top of the platform's collider.
  bool RiderAboveTop() const;
  // The rider's motor already rides this platform.
  bool RiderCarriedHere() const;
  float Top() const;
  void PlayOnce(engine::AudioClip* clip);
};

}  // namespace gameplay
