/*
 * Runs the body's fixed step: gravity feeds the fall speed, a change of ground is judged as a
 * landing, the subclass moves the body, and the velocity is measured from the distance covered.
 * The steps share the current and previous ground, the fall start and the last two velocities, so
 * their order matters. The base step does not call DetectGround itself; a landing shows when
 * detection runs after UpdateForces and before the comparison in UpdateCollisions. Platform
 * rotation is applied per frame in Update instead.
 */
#include "player/PlayerMotor.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/EventHub.h"
#include "framework/LayerUtility.h"
#include "framework/TimeScaleControl.h"
#include "framework/TimerScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace player {

using engine::Vector3;

void PlayerMotor::Awake() {
  StateComponent::Awake();
  InitCollider();
}

void PlayerMotor::Start() {
  StateComponent::Start();
  RefreshCollider();
}

void PlayerMotor::Update() {
  StateComponent::Update();
  ApplyPlatformRotation();
}

void PlayerMotor::FixedUpdate() {
  // At a time scale of 0 the whole step is skipped, so ground, fall and velocity keep their
  // values.
  if (engine::Time::timeScale() == 0) return;
  UpdateForces();
  UpdateCollisions();
  Move();
  StorePlatformPosition();
  UpdateVelocity();
}

framework::PlayerEventHub* PlayerMotor::Hub() {
  // A hub once found is cached. A failed search is not, so the next call searches again and logs
  // again.
  if (player_hub_) return player_hub_.get();
  framework::EventHub* hub = EventHub();
  if (hub == nullptr) {
    engine::Debug::LogError(std::string(kNoHubLead) + gameObject()->name() + kNoHubTail);
    return nullptr;
  }
  auto* typed = dynamic_cast<framework::PlayerEventHub*>(hub);
  if (typed == nullptr) {
    throw engine::InvalidCastException("PlayerMotor: the hub " + hub->ToString() + " is not a player event hub");
  }
  player_hub_ = typed;
  return typed;
}

float PlayerMotor::HubRadius() {
  framework::PlayerEventHub* hub = Hub();
  return hub == nullptr ? 0.0f : hub->Radius->Get();
}

bool PlayerMotor::HubActivityRunning(framework::HubEvent<framework::ActivityEvent> framework::PlayerEventHub::*event) {
  framework::PlayerEventHub* hub = Hub();
  return hub != nullptr && (hub->*event)->IsRunning();
}

// A height of 2 with a factor of 0.5 gives centre y 1, crouch height 1 and crouch centre y 0.5, so
// both sizes stand on y 0. Call it while the collider has its standing height.
void PlayerMotor::CaptureStandingSize(float height) {
  standing_height_ = height;
  standing_centre_ = Vector3(0, height * 0.5f, 0);
  crouch_height_ = height * CrouchHeightFactor;
  crouch_centre_ = standing_centre_ * CrouchHeightFactor;
}

bool PlayerMotor::UseStandingSize() {
  return !HubActivityRunning(&framework::PlayerEventHub::Crouch) || (FreeFly && !grounded_);
}

float PlayerMotor::FallDistance() const {
  if (fall_start_height_ == kNoFallStart) return 0;
  // Never negative: a body now at 12 whose fall began at 10 has fallen 0.
  return std::max(0.0f, fall_start_height_ - transform()->position().y);
}

void PlayerMotor::MarkFallStart(float height) {
  // The first mark holds until it is cleared, so a later, lower height cannot shorten the fall.
  if (fall_start_height_ == kNoFallStart && !grounded_ && !ground_) fall_start_height_ = height;
}

void PlayerMotor::DetectGround() {
  previous_ground_ = ground_;
  ground_ = nullptr;
  grounded_ = false;
  float radius = HubRadius();
  // Raised by the radius so that the sphere starts with its bottom at the body's position; the
  // cast then finds ground up to 0.18 below it.
  Vector3 origin = transform()->position() + Vector3::up() * radius;
  ground_hit_ = engine::RaycastHit();
  if (engine::Physics::SphereCast(origin, radius, Vector3::down(), ground_hit_, kGroundCastDistance,
                                  framework::LayerUtility::PlayerBlockerMask)) {
    // The rigid body's transform when there is one: a body on a collider-less object is no ground.
    ground_ = ground_hit_.transform();
    grounded_ = ground_ && ground_->gameObject()->GetComponent<engine::Collider>() != nullptr;
  }
  // Catches walking off an edge. A jump is left out because its fall starts at the top, where
  // UpdateForces marks it.
  if (velocity_.y < 0 && !ground_ && previous_ground_ && !HubActivityRunning(&framework::PlayerEventHub::Jump)) {
    MarkFallStart(transform()->position().y);
  }
}

void PlayerMotor::UpdateForces() {
  previous_ground_ = ground_;
  // The step factor divides by the time scale: at a scale of 0 there is no force to add.
  if (engine::Time::timeScale() == 0) return;
  // With gravity of -9.81 and the default modifier this is -9.81 * 0.2 * 0.002 = -0.003924 per
  // step.
  float step = engine::Physics::gravity().y * GravityModifier * kGravityStepScale;
  float factor = framework::TimeScaleControl::FixedStepFactor();
  // On the ground the fall speed is set to a single step's pull rather than summed, so it does not
  // build up while standing. A positive speed, such as a rise, passes on to the sum below.
  if (grounded_ && fall_speed_ <= 0) {
    fall_speed_ = step * factor;
    return;
  }
  fall_speed_ += step * factor;
  // The change from rising or level to falling marks the highest point as the fall start.
  if (velocity_.y < 0 && previous_velocity_.y >= 0) MarkFallStart(transform()->position().y);
}

void PlayerMotor::UpdateCollisions() {
  // Clearing while climbing keeps height lost on the climb from counting as a fall.
  if (HubActivityRunning(&framework::PlayerEventHub::Climb)) ClearFallStart();
  fall_impact_ = 0;
  ground_changed_ = false;
  landed_ = false;
  // The flags were reset above, so they hold for one step; in the air or on the same ground they
  // stay false.
  if (!ground_ || ground_ == previous_ground_) return;
  ground_changed_ = true;
  if (previous_ground_) {  // from one ground object onto another
    ClearFallStart();
    return;
  }
  landed_ = true;
  // Also taken when no fall was recorded, since the marker value lies far below normal heights.
  // The landing still counts, but no impact is sent.
  if (!(fall_start_height_ > transform()->position().y) || !grounded_) {
    ClearFallStart();
    return;
  }
  // A fall of 4 units gives 4 * 0.075 = 0.3. The fall start is cleared afterwards because
  // FallDistance reads it.
  fall_impact_ = FreeFly ? 0.0f : FallDistance() * kFallImpactPerUnit;
  if (framework::PlayerEventHub* hub = Hub()) hub->FallImpact->Send(fall_impact_);
  ClearFallStart();
}

void PlayerMotor::StorePlatformPosition() {
  if (!platform_) return;
  // Stored after Move, so the point in the platform's space includes this step's movement.
  platform_local_position_ = platform_->InverseTransformPoint(transform()->position());
  platform_previous_position_ = platform_->position();
}

void PlayerMotor::ApplyPlatformRotation() {
  if (!platform_) return;
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  bool tracking = hub->BodyYawTracking->Get();
  engine::Vector2 rotation = hub->Rotation->Get();
  if (tracking) {
    // Eases the body yaw toward the look yaw: body 30, look 10, no earlier correction and a frame
    // of 0.02 s give 0.4, so the body turns to 29.6.
    body_yaw_correction_ = engine::Mathf::Lerp(body_yaw_correction_,
                                               engine::Mathf::DeltaAngle(rotation.y, hub->BodyYaw->Get()),
                                               engine::Time::deltaTime());
  }
  float yaw = platform_->eulerAngles().y;
  // Turns the view by as much as the platform turned. From 350 to 10 the angle difference is -20,
  // and subtracting it adds 20, with no jump at the wrap.
  hub->Rotation->Set(engine::Vector2(rotation.x, rotation.y - engine::Mathf::DeltaAngle(yaw, platform_yaw_)));
  platform_yaw_ = yaw;
  if (tracking) hub->BodyYaw->Set(hub->BodyYaw->Get() - body_yaw_correction_);
}

void PlayerMotor::UpdateVelocity() {
  // Kept before the new measurement, because UpdateForces compares the two to find the top of a
  // jump. A velocity set from outside lasts until this step measures again.
  previous_velocity_ = velocity_;
  Vector3 position = transform()->position();
  velocity_ = (position - previous_position_) / engine::Time::deltaTime();
  previous_position_ = position;
}

void PlayerMotor::Stop() {
  if (framework::PlayerEventHub* hub = Hub()) {
    hub->Move->Send(Vector3::zero());
    hub->MoveInput->Set(engine::Vector2(0, 0));
  }
  fall_speed_ = 0;
  ClearFallStart();
}

void PlayerMotor::SetPosition(const Vector3& position) {
  transform()->SetPosition(position);
  // Moved along with the body so that the teleport is not measured as velocity.
  previous_position_ = position;
  // Stopping after the teleport drops what the old place left behind: motion, fall speed, fall start.
  framework::TimerScheduler::Schedule(0, LANTERN_METHOD(this, &PlayerMotor::Stop));
}

void PlayerMotor::PushRigidbody(engine::Rigidbody* body, int mode, const Vector3& direction, const Vector3& point) {
  if (body == nullptr) return;
  if (mode == kPushForceAtPoint) {
    Vector3 own = transform()->position();
    float d = Vector3::Distance(Vector3(own.x, 0, own.z), Vector3(point.x, 0, point.z));
    Vector3 force = direction * (PushForce * kPushForceScale);
    // A contact farther out than the body's radius is pushed sideways only; one within it keeps
    // the vertical part.
    if (d > HubRadius()) force.y = 0;
    body->AddForceAtPosition(force, point);
  } else if (mode == kPushSetVelocity) {
    Vector3 n = Vector3(direction.x, 0, direction.z).normalized();
    // Heavier bodies move slower: force 5 on mass 2 gives speed 2.5. This replaces the body's
    // velocity, including any vertical motion.
    body->SetVelocity(Vector3(n.x, 0, n.z) * (PushForce / body->mass()));
  }
}

void PlayerMotor::PushRigidbody(engine::Rigidbody* body, int mode, const Vector3& direction) {
  if (body == nullptr) return;
  Vector3 point = Vector3::zero();
  // Setting a velocity needs no contact point, so the search for one is skipped in that mode.
  if (mode != kPushSetVelocity) {
    Vector3 centre = transform()->position();
    if (engine::Collider* own = Collider()) centre = own->bounds().center;
    if (auto* theirs = body->gameObject()->GetComponent<engine::Collider>()) point = theirs->ClosestPointOnBounds(centre);
  }
  PushRigidbody(body, mode, direction, point);
}

void PlayerMotor::PushRigidbody(engine::Rigidbody* body, const Vector3& direction) {
  PushRigidbody(body, PushMode, direction);
}

void PlayerMotor::PushRigidbody(engine::Rigidbody* body, const Vector3& direction, const Vector3& point) {
  PushRigidbody(body, PushMode, direction, point);
}

engine::Value PlayerMotor::OnGet_Platform() { return engine::Value(engine::Ref<engine::Transform>(platform_.get())); }

void PlayerMotor::OnSet_Platform(engine::Value value) {
  // A value holding some other kind of object clears the platform.
  platform_ = dynamic_cast<engine::Transform*>(value.AsObject());
}

void PlayerMotor::OnStart_Crouch() {
  // The run is ended before the collider is refreshed; the refresh happens even without a hub.
  if (framework::PlayerEventHub* hub = Hub()) hub->Run->TryEnd();
  RefreshCollider();
}

// The hub binds the handlers by name, so renaming one has to follow the name of its event.
LANTERN_REGISTER(PlayerMotor) {
  LANTERN_FIELD(GravityModifier);
  LANTERN_FIELD(FreeFly);
  LANTERN_FIELD(PushForce);
  LANTERN_FIELD(PushMode);
  LANTERN_FIELD(PushInterval);
  LANTERN_FIELD(CrouchHeightFactor);
  LANTERN_CALLABLE(OnGet_Position);
  LANTERN_CALLABLE(OnSet_Position);
  LANTERN_CALLABLE(OnGet_Platform);
  LANTERN_CALLABLE(OnSet_Platform);
  LANTERN_CALLABLE(OnGet_Velocity);
  LANTERN_CALLABLE(OnSet_Velocity);
  LANTERN_CALLABLE(OnMessage_Stop);
  LANTERN_CALLABLE(OnStart_Crouch);
  LANTERN_CALLABLE(OnStop_Crouch);
  LANTERN_CALLABLE(OnGet_FallSpeed);
  LANTERN_CALLABLE(OnSet_FallSpeed);
  LANTERN_CALLABLE(OnMessage_ResetFallVelocity);
}

}  // namespace player
