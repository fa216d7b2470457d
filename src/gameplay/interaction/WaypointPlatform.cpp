/*
 * Moves a platform along sorted waypoints in physics steps and handles the players touching it.
 * Start collects the path and places the platform on its first point. PhysicsStep then picks the
 * next target, moves, turns and measures the motion, in that order. GoToWaypoint merely records a
 * request, which UpdateWaypoints acts on in a later step. Contacts first register the rider, whose
 * hub is cached in a table shared by the platforms, and then push or lift that rider and may start
 * the platform.
 */
#include "gameplay/interaction/WaypointPlatform.h"

#include "engine/classlib/TextCase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "framework/AuthorityFlag.h"
#include "framework/LayerUtility.h"
#include "framework/MathUtility.h"
#include "framework/TimeScaleControl.h"
#include "framework/TimerScheduler.h"
#include "gameplay/damage/ColliderRegistry.h"

#include <algorithm>
#include <memory>

namespace gameplay {

using engine::Vector3;

namespace {

using RiderRegistry = ColliderRegistry<framework::PlayerEventHub>;

// The platforms' own table: another owner of player hubs by collider may mean something else.
std::unique_ptr<RiderRegistry>& RiderSlot() {
  // Access to the slot is kept apart from Riders(), so clearing, counting and resetting never
  // create the table.
  static std::unique_ptr<RiderRegistry> riders;
  return riders;
}

void DropDestroyedRiders() {
  if (RiderRegistry* riders = RiderSlot().get()) riders->DropDestroyed();
}

RiderRegistry& Riders() {
  std::unique_ptr<RiderRegistry>& riders = RiderSlot();
  if (!riders) {
    riders = std::make_unique<RiderRegistry>();
    // Registered together with the table's creation, so a program without riders adds no scene
    // callback. DropDestroyedRiders checks the slot again because the table may have been reset
    // since.
    CallAfterEverySceneLoad(&DropDestroyedRiders);
  }
  return *riders;
}

Vector3 LerpAngles(const Vector3& a, const Vector3& b, float t) {
  using engine::Mathf;
  return {Mathf::LerpAngle(a.x, b.x, t), Mathf::LerpAngle(a.y, b.y, t), Mathf::LerpAngle(a.z, b.z, t)};
}

}  // namespace

LANTERN_STATIC_RESET(WaypointPlatform) { RiderSlot().reset(); }

LANTERN_REGISTER(WaypointPlatform) {
  LANTERN_FIELD(Transform);
  LANTERN_FIELD(PathMode);
  LANTERN_FIELD(WaypointParent);
  LANTERN_FIELD(Direction);
  LANTERN_FIELD(AutoTarget);
  LANTERN_FIELD(Waypoints);
  LANTERN_FIELD(CurrentWaypoint);
  LANTERN_FIELD(TargetPosition);
  LANTERN_FIELD(TargetAngles);
  LANTERN_FIELD(RequestedWaypoint);
  LANTERN_FIELD(SegmentDistance);
  LANTERN_FIELD(StartAngles);
  LANTERN_FIELD(PreviousWaypoint);
  LANTERN_FIELD(TravelSpeed);
  LANTERN_FIELD(ReturnDelay);
  LANTERN_FIELD(WaitTime);
  LANTERN_FIELD(MoveMode);
  LANTERN_FIELD(RotateMode);
  LANTERN_FIELD(Moving);
  LANTERN_FIELD(NextMoveTime);
  LANTERN_FIELD(Progress);
  LANTERN_FIELD(LastPosition);
  LANTERN_FIELD(EaseCurve);
  LANTERN_FIELD(BlendCurve);
  LANTERN_FIELD(TurnSpeed);
  LANTERN_FIELD(SpinSpeed);
  LANTERN_FIELD(LastAngles);
  LANTERN_FIELD(StartSound);
  LANTERN_FIELD(ArriveSound);
  LANTERN_FIELD(LoopSound);
  LANTERN_FIELD(WaypointSound);
  LANTERN_FIELD(Audio);
  LANTERN_FIELD(SnapRiders);
  LANTERN_FIELD(PushFactor);
  LANTERN_FIELD(Body);
  LANTERN_FIELD(PlatformCollider);
  LANTERN_FIELD(RiderCollider);
  LANTERN_FIELD(Rider);
  LANTERN_FIELD(Speed);
  LANTERN_FIELD(TurnDelta);
  LANTERN_CALLABLE(GoToWaypoint);
  LANTERN_CALLABLE(ReturnHome);
  LANTERN_CALLABLE(RiderContact);
  LANTERN_CALLABLE(RiderEnter);
}

// EaseCurve shapes MoveMode 0; BlendCurve shapes MoveModes 2 and 4 and RotateMode 1.
WaypointPlatform::WaypointPlatform()
    : EaseCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1)), BlendCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)) {}

void WaypointPlatform::ClearRiderCache() {
  if (RiderRegistry* riders = RiderSlot().get()) riders->Clear();
}

size_t WaypointPlatform::RiderCacheSize() {
  RiderRegistry* riders = RiderSlot().get();
  return riders != nullptr ? riders->size() : 0;
}

void WaypointPlatform::Start() {
  Transform = transform();
  PlatformCollider = GetComponentInChildren<engine::Collider>();
  Body = GetComponent<engine::Rigidbody>();
  Audio = GetComponent<engine::AudioSource>();
  if (!Body) {
    engine::Debug::LogError(kNoBodyError);
    return;
  }
  if (!Audio) {
    engine::Debug::LogError(kNoAudioError);
    return;
  }
  // The steps write the transform directly, so the body must not be moved by gravity or forces as
  // well.
  Body->SetUseGravity(false);
  Body->SetIsKinematic(true);
  CurrentWaypoint = 0;
  Audio->SetLoop(true);
  Audio->SetClip(LoopSound.get());

  if (!WaypointParent) return;
  framework::LayerUtility::SetLayer(gameObject(), framework::LayerUtility::kMovingPlatformLayer, false);
  Waypoints.clear();
  for (engine::Transform* child : WaypointParent->transform()->children()) {
    engine::GameObject* waypoint = child->gameObject();
    if (auto* renderer = waypoint->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    if (auto* collider = waypoint->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // Tested after hiding, so an inactive waypoint also loses its renderer and collider but takes
    // no place in the path.
    if (!waypoint->activeSelf()) continue;
    Waypoints.emplace_back(child);
    framework::LayerUtility::SetLayer(waypoint, framework::LayerUtility::kMovingPlatformLayer, false);
  }
  // Names compare without letter case: "a" comes before "B".
  std::stable_sort(Waypoints.begin(), Waypoints.end(), [](const auto& a, const auto& b) {
    // This order defines the waypoint indices. Text order puts "Point10" before "Point2", so
    // numbered names need leading zeros; equal names keep their child order.
    return engine::ToLowerInvariant(a->gameObject()->name()) < engine::ToLowerInvariant(b->gameObject()->name());
  });

  if (!Waypoints.empty()) {
    // The platform jumps to the first waypoint, wherever it was placed in the scene.
    TargetPosition = Waypoints[CurrentWaypoint]->position();
    TargetAngles = Waypoints[CurrentWaypoint]->eulerAngles();
    Transform->SetPosition(TargetPosition);
    Transform->SetEulerAngles(TargetAngles);
  }
  // The first step measures no motion: a platform that rests from the start has Speed 0.
  LastPosition = Transform->position();
  LastAngles = Transform->eulerAngles();
  const int last = static_cast<int>(Waypoints.size()) - 1;
  // With four waypoints an AutoTarget of 7 becomes 3.
  if (AutoTarget > last) AutoTarget = last;
}

// The order matters: MoveRotation reads the position MovePosition has just set, and TrackMotion
// compares the finished pose with the previous one. UpdateWaypoints therefore sees the Speed of
// the step before.
void WaypointPlatform::PhysicsStep() {
  if (!Transform) return;
  UpdateWaypoints();
  MovePosition();
  MoveRotation();
  TrackMotion();
}

// An index outside the path goes to the opposite end and is not taken modulo the count: with four
// waypoints, -1 gives 3, while 4 and 9 both give 0.
int WaypointPlatform::WrapIndex(int index) const {
  const int count = static_cast<int>(Waypoints.size());
  if (index < 0) return count - 1;
  if (index >= count) return 0;
  return index;
}

// Zero is returned for a refusal and also for an accepted request to waypoint 0, so the result
// alone does not tell them apart.
int WaypointPlatform::GoToWaypoint(int index) {
  if (!framework::AuthorityFlag::IsAuthority() || engine::Time::time() < NextMoveTime || PathMode != kOnRequest)
    return 0;
  RequestedWaypoint = WrapIndex(index);
  // From waypoint 2 a request for 0 runs backward and a request for 3 runs forward, passing the
  // points between. kStraightToRequest is kept, and StartNextSegment then skips them.
  if (Direction != kStraightToRequest) Direction = CurrentWaypoint >= RequestedWaypoint ? kBackward : kForward;
  Moving = true;
  return RequestedWaypoint;
}

void WaypointPlatform::UpdateWaypoints() {
  // Nothing is chosen until the platform is within kArrivalDistance of its target and the wait at
  // home is over.
  if (Waypoints.size() < 2 || Vector3::Distance(Transform->position(), TargetPosition) > kArrivalDistance ||
      engine::Time::time() < NextMoveTime)
    return;
  const int last = static_cast<int>(Waypoints.size()) - 1;
  switch (PathMode) {
    case kBackAndForth:
      // The direction turns before the next segment is chosen: at index 3 of four, forward becomes
      // backward and the next point is 2, where WrapIndex would otherwise lead to 0.
      if (Direction == kBackward && CurrentWaypoint == 0)
        Direction = kForward;
      else if (Direction != kBackward && CurrentWaypoint == last)
        Direction = kBackward;
      PlayOnce(WaypointSound.get());
      StartNextSegment();
      break;
    case kLoop:
      PlayOnce(WaypointSound.get());
      StartNextSegment();
      break;
    case kOnRequest:
      // Moving tells the two cases apart: still set, the platform has just reached the request;
      // cleared by Arrive, it is resting, and away from home its return is scheduled.
      if (CurrentWaypoint == RequestedWaypoint) {
        if (Moving)
          Arrive();
        else if (CurrentWaypoint != 0)
          ScheduleReturn();
      } else if (!Moving) {
        StartNextSegment();
      } else {
        // Speed 0 while moving: the request came while it rested, so this is the departure.
        PlayOnce(Speed != 0 ? WaypointSound.get() : StartSound.get());
        StartNextSegment();
      }
      break;
    default:
      break;
  }
}

void WaypointPlatform::StartNextSegment() {
  if (Waypoints.size() < 2) return;
  Progress = 0;
  // The loop sound keeps running across waypoints and is started again only after it has stopped.
  if (Audio && !Audio->isPlaying()) Audio->Play();
  PreviousWaypoint = CurrentWaypoint;
  if (Direction == kForward)
    CurrentWaypoint = WrapIndex(CurrentWaypoint + 1);
  else if (Direction == kBackward)
    CurrentWaypoint = WrapIndex(CurrentWaypoint - 1);
  else if (Direction == kStraightToRequest)
    CurrentWaypoint = RequestedWaypoint;
  // The old target's angles, not the present ones, are the start of the turn, since the platform
  // may be slightly short of that pose. This must come before TargetAngles is overwritten.
  StartAngles = TargetAngles;
  engine::Transform* next = Waypoints[CurrentWaypoint].get();
  TargetPosition = next->position();
  TargetAngles = next->eulerAngles();
  SegmentDistance = Vector3::Distance(Transform->position(), TargetPosition);
  Moving = true;
}

void WaypointPlatform::Arrive() {
  // The loop stops first because the arrival sound plays on the same source.
  if (Audio) Audio->Stop();
  PlayOnce(ArriveSound.get());
  // Arrival is accepted within kArrivalDistance, so the remaining gap is closed here.
  Transform->SetPosition(TargetPosition);
  Transform->SetEulerAngles(TargetAngles);
  Moving = false;
  // The wait applies at waypoint 0 alone. Until it ends, both GoToWaypoint and UpdateWaypoints do
  // nothing.
  if (CurrentWaypoint == 0) NextMoveTime = engine::Time::time() + WaitTime;
}

void WaypointPlatform::ScheduleReturn() {
  // A resting platform comes here in step after step; the active timer keeps one countdown from
  // being restarted. A delay of zero or less leaves the platform where it is.
  if (ReturnDelay <= 0 || ReturnTimer.Active()) return;
  framework::TimerScheduler::Schedule(
      ReturnDelay, framework::TimerCallback::Bind<&WaypointPlatform::ReturnHome>(this, "ReturnHome"), &ReturnTimer);
}

// The modes start from the present position, not from the segment's start, so a fraction applies
// to the distance left. In mode 3 a TravelSpeed of 0.4 covers a tenth of it per step: 10 units
// shrink to 9, then to 8.1. Mode 5 moves by TravelSpeed units per step, and mode 1 speeds up as
// Progress grows.
void WaypointPlatform::MovePosition() {
  if (Waypoints.size() < 2) return;
  const Vector3 p = Transform->position(), q = TargetPosition;
  Vector3 next;
  switch (MoveMode) {
    case 0: next = Vector3::Lerp(p, q, EaseCurve.Evaluate(Progress)); break;
    case 1: next = Vector3::MoveTowards(p, q, Progress); break;
    case 2: next = Vector3::Lerp(p, q, BlendCurve.Evaluate(Progress)); break;
    case 3: next = Vector3::Lerp(p, q, TravelSpeed * 0.25f); break;
    case 4: next = Vector3::Slerp(p, q, BlendCurve.Evaluate(Progress)); break;
    case 5: next = Vector3::MoveTowards(p, q, TravelSpeed); break;
    default: return;
  }
  Transform->SetPosition(framework::MathUtility::NaNSafeVector3(next, Vector3::zero()));
}

void WaypointPlatform::MoveRotation() {
  const Vector3 a = Transform->eulerAngles(), b = TargetAngles;
  Vector3 next;
  switch (RotateMode) {
    case 0:
      // On a segment 8 units long with 2 left, the turn stands at 1 - 2/8 = 0.75. After Arrive the
      // final angles are left alone.
      if (!Moving) return;
      // The turn follows the share of the segment travelled.
      next = LerpAngles(StartAngles, b, 1 - Vector3::Distance(Transform->position(), TargetPosition) / SegmentDistance);
      break;
    case 1: next = LerpAngles(a, b, BlendCurve.Evaluate(Progress)); break;
    case 2: next = LerpAngles(a, b, TurnSpeed); break;
    // A constant spin ignores the waypoint angles, so it returns before they could be written.
    case 3: Transform->Rotate(SpinSpeed); return;
    default: return;
  }
  Transform->SetEulerAngles(framework::MathUtility::NaNSafeVector3(next, Vector3::zero()));
}

void WaypointPlatform::TrackMotion() {
  // At TravelSpeed 1 and a step factor of 1, Progress needs 100 steps to reach 1.
  Progress += TravelSpeed * 0.01f * framework::TimeScaleControl::FixedStepFactor();
  const Vector3 position = Transform->position(), angles = Transform->eulerAngles();
  // Distance per physics step, not per second; PushRider uses it as its strength and
  // UpdateWaypoints to recognise a departure.
  Speed = Vector3::Distance(LastPosition, position);
  TurnDelta = (angles - LastAngles).magnitude();
  LastPosition = position;
  LastAngles = angles;
}

void WaypointPlatform::OnCollisionEnter(const engine::Collision& collision) { RiderEnter(collision.collider()); }

void WaypointPlatform::RiderContact(engine::Collider* collider) {
  if (!RegisterRider(collider)) return;
  PushRider();
  AutoStart();
}

void WaypointPlatform::RiderEnter(engine::Collider* collider) {
  // SnapRiders is tested first, so with it off an entering collider does not replace the stored
  // rider.
  if (SnapRiders && RegisterRider(collider)) SnapRider();
}

// Sets Rider and RiderCollider together, which PushRider and SnapRider rely on. A false result
// leaves the previous pair in place, so callers must stop there.
bool WaypointPlatform::RegisterRider(engine::Collider* collider) {
  if (collider == nullptr) return false;
  const int layer = collider->gameObject()->layer();
  if (layer != kPlayerTriggerLayer && layer != kPlayerBodyLayer) return false;
  RiderRegistry& riders = Riders();
  framework::PlayerEventHub* hub = nullptr;
  // A cached entry whose hub is null is looked up again at the collider's root and overwritten.
  // Failed lookups are not stored.
  if (!riders.Find(collider, hub) || hub == nullptr) {
    hub = collider->transform()->root()->GetComponent<framework::PlayerEventHub>();
    if (hub == nullptr) return false;
    riders.Store(collider, hub);
  }
  Rider = hub;
  RiderCollider = collider;
  return true;
}

float WaypointPlatform::Top() const { return PlatformCollider ? PlatformCollider->bounds().max().y : Transform->position().y; }

bool WaypointPlatform::RiderAboveTop() const { return Rider->Position->Get().y > Top(); }

bool WaypointPlatform::RiderCarriedHere() const {
  // The hub may name either the platform's own transform or that of its collider, which can be a
  // child object.
  engine::Object* ridden = Rider->Platform->Get().AsObject();
  return ridden != nullptr && (ridden == Transform.get() || (PlatformCollider && ridden == PlatformCollider->transform()));
}

void WaypointPlatform::PushRider() {
  // A rider on top or already carried moves with the platform, so the push is for players it runs
  // into from the side or below.
  if (!Rider || !RiderCollider || RiderAboveTop() || RiderCarriedHere()) return;
  // A platform that turns in place still pushes: a turn of 5 degrees in a step gives a strength of
  // 0.5.
  const float strength = Speed != 0 ? Speed : TurnDelta * 0.1f;
  if (strength <= 0) return;
  Vector3 push = -(Transform->position() - RiderCollider->bounds().center).normalized() * strength * PushFactor;
  // Flattened after scaling, so a rider well above or below the centre gets a weaker sideways
  // push.
  push.y = 0;
  Rider->ForceImpact->Send(push);
}

void WaypointPlatform::AutoStart() {
  if (!framework::AuthorityFlag::IsAuthority()) return;
  // An AutoTarget of 0 turns this off. The motion checks keep continued contact from repeating the
  // request during a ride.
  if (AutoTarget != 0 && !(Speed > 0) && !Moving) GoToWaypoint(AutoTarget);
}

void WaypointPlatform::SnapRider() {
  if (!Rider || !RiderCollider || RiderAboveTop() || RiderCarriedHere()) return;
  // A tilting platform has no flat top to stand the rider on.
  if (SpinSpeed.x != 0 || SpinSpeed.z != 0 || TargetAngles.x != 0 || TargetAngles.z != 0) return;
  const engine::Bounds rider = RiderCollider->bounds();
  const engine::Bounds platform = PlatformCollider ? PlatformCollider->bounds() : engine::Bounds(Transform->position(), Vector3::zero());
  const auto inside = [&platform](const Vector3& corner) {
    return corner.x >= platform.min().x && corner.x <= platform.max().x && corner.z >= platform.min().z &&
           corner.z <= platform.max().z;
  };
  // Both boxes are axis-aligned, so testing two opposite corners in x and z proves that the
  // rider's whole footprint lies over the platform. A rider hanging over the edge is not lifted.
  if (!inside(rider.min()) || !inside(rider.max())) return;
  const Vector3 position = Rider->Position->Get();
  Rider->Position->Set(Vector3(position.x, platform.max().y - kSnapBelowTop, position.z));
}

void WaypointPlatform::PlayOnce(engine::AudioClip* clip) {
  if (Audio && clip != nullptr) Audio->PlayOneShot(clip);
}

}  // namespace gameplay
