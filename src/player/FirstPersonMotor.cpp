/*
 * Moves the first-person body through its character controller. Each fixed step gathers input
 * thrust, jump force, decaying outside forces and slope sliding, joins them with the fall speed
 * into one motion and sends that to the hub's Move. It then compares the predicted position with
 * the one reached, to turn blocked movement into head impacts and wall deflection. Between fixed
 * steps, Update replays the last motion on a separate smoothed position. The steps share the
 * thrust, external force and ground state, so their order in FixedUpdate matters. Hub handlers
 * decide when jumping, running and standing up are allowed.
 */
#include "player/FirstPersonMotor.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainData.h"
#include "framework/AuthorityFlag.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/LayerUtility.h"
#include "framework/MathUtility.h"
#include "framework/TargetEventChannel.h"
#include "framework/TimeScaleControl.h"
#include "player/PlayerTrigger.h"
#include "player/SurfaceDetector.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace player {

using engine::Time;
using engine::Vector3;
using framework::PlayerEventHub;

namespace {

// The layers that the ceiling, wall and stand-up casts test against.
constexpr int32_t kMask = framework::LayerUtility::PlayerBlockerMask;
// Thrust components below this are noise left by the damping.
constexpr float kThrustSnap = 0.0001f;
// The trigger reaches this far beyond the controller on every side.
constexpr float kTriggerMargin = 0.08f;
// Thrust and acceleration are tuned per 0.02 s step; top speeds are per second.
constexpr float kStepsPerSecond = 60;
constexpr int kTopSpeedIterations = 300;
constexpr float kBlockSeconds = 1;  // a bumped head or a refused stand-up holds that long

using ForceChannel = framework::TargetEventChannel<void(Vector3)>;
using PushChannel = framework::TargetEventChannel<void(Vector3, Vector3)>;

// The cast picks the vector overload of AddForce. OnEnable and OnDisable both build their callback
// here, so that the one unregistered matches the one registered.
ForceChannel::Callback ForceCallback(FirstPersonMotor* motor) {
  return ForceChannel::Callback::Bind<static_cast<void (FirstPersonMotor::*)(const Vector3&)>(&FirstPersonMotor::AddForce)>(
      motor, "AddForce");
}

}  // namespace

FirstPersonMotor::FirstPersonMotor() = default;

// Motion is distance per sixtieth of a second: at time scale 1, a motion of 0.1 over a 0.02 s step
// gives 0.1 * 1.2 = 0.12 units. Zero is the fallback for a result that is not a number.
Vector3 FirstPersonMotor::FrameDisplacement(const Vector3& motion) const {
  return framework::MathUtility::NaNSafeVector3(motion * (Time::deltaTime() * 60) * Time::timeScale(), Vector3::zero());
}

// Lifecycle ---------------------------------------------------------------------------------------

void FirstPersonMotor::Start() {
  CharacterControllerMotor::Start();
  // Starts the smoothed position at the body; otherwise the first frames would blend in from its
  // initial value.
  SetPosition(transform()->position());
  if (!MakeTrigger) return;
  auto* trigger = engine::GameObject::Create(kTriggerObjectName);
  trigger->transform()->SetParent(transform(), false);
  trigger->transform()->SetLocalPosition(Vector3::zero());
  trigger->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
  trigger_object_ = trigger;
  trigger_collider_ = trigger->AddComponent<engine::CapsuleCollider>();
  trigger_collider_->SetIsTrigger(true);
  // The trigger component needs its way back to this motor, since it sits on the child object.
  trigger->AddComponent<PlayerTrigger>()->Motor = this;
  SizeTrigger();
}

// Follows the controller's current capsule: radius 0.4 and height 1.8 give a trigger of 0.48 and
// 1.96. It returns early while there is no trigger, so RefreshCollider may call it before Start or
// with MakeTrigger off.
void FirstPersonMotor::SizeTrigger() {
  engine::CharacterController* controller = Controller();
  engine::CapsuleCollider* trigger = trigger_collider_.get();
  if (controller == nullptr || trigger == nullptr) return;
  trigger->SetRadius(controller->radius() + kTriggerMargin);
  trigger->SetHeight(controller->height() + 2 * kTriggerMargin);
  trigger->SetCenter(controller->center());
}

void FirstPersonMotor::OnEnable() {
  CharacterControllerMotor::OnEnable();
  ForceChannel::Register(transform(), kForceEventName, ForceCallback(this));
}

void FirstPersonMotor::OnDisable() {
  CharacterControllerMotor::OnDisable();
  ForceChannel::Unregister(transform(), kForceEventName, ForceCallback(this));
}

void FirstPersonMotor::Update() {
  CharacterControllerMotor::Update();
  UpdateSmoothPosition();
}

void FirstPersonMotor::FixedUpdate() {
  // Frozen time skips the whole step; it also keeps the time scale from being zero in the code
  // below.
  if (Time::timeScale() == 0) return;
  PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  UpdateThrottle();
  UpdateJump();
  UpdateForces();
  UpdateSliding();
  // Checked after sliding, which may add to the external force, and before Move, so the flag
  // matches the forces about to be applied.
  if (external_force_.magnitude() > 0.2f || fall_speed_ < -0.2f || sliding_fast_) {
    hub->ForcedMove->SetRunning(true);
  } else if (hub->ForcedMove->IsRunning()) {
    hub->ForcedMove->SetRunning(false);
  }
  // The move comes before the collision step, which reacts to it: the move's ground detection is
  // what tells a landing, and its predicted position what tells a blocked head or a wall.
  Move();
  UpdateCollisions();
  StorePlatformPosition();
  UpdateVelocity();
}

// Throttle ----------------------------------------------------------------------------------------

void FirstPersonMotor::UpdateThrottle() {
  if (FreeFly) {
    UpdateFlyThrottle();
  } else {
    UpdateWalkThrottle();
  }
  // Division by the damping shrinks thrust without bringing it to exactly zero. UpdateSliding
  // compares thrust with zero, so the remainder has to be cut off.
  thrust_ = framework::MathUtility::SnapToZero(thrust_, kThrustSnap);
}

// AirSpeed scales both the acceleration and the damping. At time scale 1 the thrust on level
// ground and in the air therefore settles at the same value, step over damping, but takes longer
// to get there in the air when AirSpeed is below 1.
void FirstPersonMotor::UpdateWalkThrottle() {
  UpdateSlopeFactor();
  speed_modifier_ = grounded_ ? 1.0f : AirSpeed;
  PlayerEventHub* hub = Hub();
  const engine::Vector2 input = hub != nullptr ? hub->MoveInput->Get() : engine::Vector2(0, 0);
  float forward = input.y;
  if (!(input.y > 0)) forward *= BackwardsSpeed;
  const float step = Acceleration * 0.1f * speed_modifier_;
  thrust_ += forward * (transform()->TransformDirection(Vector3::forward() * step) * slope_factor_);
  thrust_ += input.x * (transform()->TransformDirection(Vector3::right() * step) * slope_factor_);
  const float damping = Damping * speed_modifier_ * Time::timeScale() + 1;
  // The vertical part is left out because UpdateJump damps it with JumpForceDamping.
  thrust_.x /= damping;
  thrust_.z /= damping;
}

void FirstPersonMotor::UpdateFlyThrottle() {
  auto* hub = dynamic_cast<framework::FirstPersonEventHub*>(Hub());
  // Flying needs the look direction, which the general player hub does not offer, hence the cast
  // and the exception.
  if (hub == nullptr) throw engine::InvalidCastException("FirstPersonMotor: free flying needs a first-person event hub");
  const engine::Vector2 input = hub->MoveInput->Get();
  const float step = Acceleration * 0.1f;
  // Forward follows the full look direction, so looking up while moving forward climbs. Sideways
  // movement uses the body's own right axis.
  thrust_ += input.y * hub->LookDirection->Get() * step;
  thrust_ += input.x * transform()->TransformDirection(Vector3::right() * step);
  const float damping = Damping * Time::timeScale() + 1;
  thrust_.x /= damping;
  thrust_.z /= damping;
}

void FirstPersonMotor::UpdateSlopeFactor() {
  if (!grounded_) {
    slope_factor_ = 1;
    return;
  }
  // Compares the ground normal with the thrust left from the previous step. Along the surface the
  // angle is 90 and f is 1; on a 30 degree slope, thrust held level gives 60 downhill, so f is
  // 1.33, and 120 uphill, so f is 0.67.
  const float f = 2 - Vector3::Angle(GroundNormal(), thrust_) / 90;
  // Within about 0.9 degrees of the surface counts as level, so tiny normal changes do not alter
  // the speed.
  if (std::fabs(1 - f) < 0.01f) {
    slope_factor_ = 1;
  } else if (f > 1) {  // downhill
    // A setting of 1 selects the built-in curve instead of a plain factor: f of 1.33 gives 1.2 /
    // 1.33 = 0.9. Other values multiply f.
    slope_factor_ = SlopeSpeedDown == 1 ? 1.2f / f : f * SlopeSpeedDown;
  } else {  // uphill
    slope_factor_ = f * (SlopeSpeedUp == 1 ? 1.2f : SlopeSpeedUp);
    PlayerEventHub* hub = Hub();
    // Climbing ground steeper than the slope limit gets no thrust at all, while downhill thrust
    // there still works.
    if (hub != nullptr && GroundAngle() > hub->SlopeLimit->Get()) slope_factor_ = 0;
  }
}

// Jumping -----------------------------------------------------------------------------------------

void FirstPersonMotor::UpdateJump() {
  PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  // The contact was found by the previous step's Move, as this runs before the current one. The
  // jump is ended with a block of kBlockSeconds.
  if (head_contact_) hub->Jump->End(kBlockSeconds);
  if (FreeFly) {
    UpdateFlyJump();
  } else {
    UpdateWalkJump();
  }
  const float scale = Time::timeScale();
  // The hold force feeds the thrust and then decays by its own damping, so lift fades out over
  // several steps after the button is released instead of stopping at once.
  thrust_.y += jump_hold_force_ * scale;
  jump_hold_force_ /= JumpForceHoldDamping * scale + 1;
  thrust_.y /= JumpForceDamping * scale + 1;
}

void FirstPersonMotor::UpdateWalkJump() {
  PlayerEventHub* hub = Hub();
  if (!hub->Jump->IsRunning() || grounded_) return;
  // The hold force starts only once three airborne steps have passed.
  if (jump_hold_frames_ <= 2) {
    ++jump_hold_frames_;
    return;
  }
  // Holding the button adds lift only while the body is not falling. It stretches the rise and
  // does not slow the descent.
  if (!(hub->Velocity->Get().y < 0)) jump_hold_force_ += JumpForceHold;
}

void FirstPersonMotor::UpdateFlyJump() {
  PlayerEventHub* hub = Hub();
  const bool jumping = hub->Jump->IsRunning();
  const bool crouching = hub->Crouch->IsRunning();
  // Both at once cancel out, leaving the hold force to decay.
  if (jumping && crouching) return;
  if (jumping) {
    jump_hold_force_ += JumpForceHold;
  } else if (crouching) {
    jump_hold_force_ -= JumpForceHold;
    engine::CharacterController* controller = Controller();
    // Descending onto the ground shrinks the capsule to its crouched size, once: after the change
    // the height no longer equals the standing height.
    if (grounded_ && controller != nullptr && controller->height() == standing_height_) {
      controller->SetHeight(crouch_height_);
      controller->SetCenter(crouch_centre_);
    }
  }
}

// Forces ------------------------------------------------------------------------------------------

void FirstPersonMotor::UpdateForces() {
  CharacterControllerMotor::UpdateForces();
  // The queue is packed from slot 0, so an empty first slot means nothing is waiting. One share is
  // applied per fixed step and the others move down by one.
  if (soft_force_frames_[0] != Vector3::zero()) {
    AddExternalForce(soft_force_frames_[0]);
    for (int i = 0; i < kSoftForceFrames; ++i) {
      soft_force_frames_[i] = i + 1 < kSoftForceFrames ? soft_force_frames_[i + 1] : Vector3::zero();
      // Once an empty slot has been copied, all that follow are empty too.
      if (soft_force_frames_[i] == Vector3::zero()) break;
    }
  }
  // With a damping of 0.05 and a step factor of 1 the force is divided by 1.05 each step, which
  // halves it in about 14 steps.
  external_force_ /= ExternalForceDamping * framework::TimeScaleControl::FixedStepFactor() + 1;
}

void FirstPersonMotor::AddExternalForce(const Vector3& force) { external_force_ += force; }

void FirstPersonMotor::AddForce(float x, float y, float z) { AddForce(Vector3(x, y, z)); }

void FirstPersonMotor::AddForce(const Vector3& force) {
  // At normal speed or faster the force acts at once. In slow motion it takes the soft path with
  // one frame, which also applies it at once but divided by the time scale; at time scale 0 it is
  // dropped.
  if (Time::timeScale() >= 1) {
    AddExternalForce(force);
  } else {
    AddSoftForce(force, 1);
  }
}

void FirstPersonMotor::AddSoftForce(const Vector3& force, float frames) {
  // Scaled up against slow motion; at a standstill of time there is nothing to scale.
  const float scale = Time::timeScale();
  if (scale == 0) return;
  // At time scale 0.5 a force of 0.3 becomes 0.6, and over three frames each share is 0.2.
  const Vector3 f = force / scale;
  // Shares of the rounded count, so that the whole force arrives however `frames` is given.
  const float clamped = frames >= 1 ? std::min(frames, static_cast<float>(kSoftForceFrames)) : 1.0f;
  const int n = std::clamp(engine::Mathf::RoundToInt(clamped), 1, kSoftForceFrames);
  const Vector3 share = f / static_cast<float>(n);
  AddExternalForce(share);
  // The first share has just been applied, so n - 1 slots are filled: three frames use slots 0 and
  // 1. Adding to the slots lets overlapping forces sum up, and the clamp on n keeps the index
  // inside the array.
  for (int i = 0; i <= n - 2; ++i) soft_force_frames_[i] += share;
}

void FirstPersonMotor::StopSoftForce() {
  for (auto& frame : soft_force_frames_) {
    // The queue has no gaps, so the first empty slot ends it.
    if (frame == Vector3::zero()) break;
    frame = Vector3::zero();
  }
}

// Sliding -----------------------------------------------------------------------------------------

void FirstPersonMotor::UpdateSliding() {
  PlayerEventHub* hub = Hub();
  const bool wasSliding = sliding_;
  const bool wasSlidingFast = sliding_fast_;
  sliding_ = false;
  const float factor = framework::TimeScaleControl::FixedStepFactor();
  if (grounded_ && GroundAngle() > SlideLimit) {
    sliding_ = true;
    const float slope_limit = hub != nullptr ? hub->SlopeLimit->Get() : 0.0f;
    if (GroundAngle() <= slope_limit) {  // walkable but steep
      // Raised to the floor first and then divided, so on walkable ground the speed sinks to a
      // slow creep near Slidiness * 0.01 instead of stopping.
      slide_speed_ = std::max(slide_speed_, Slidiness * 0.01f);
      slide_start_time_ = 0;
      sliding_fast_ = false;
      if (std::fabs(slide_speed_) < 0.0001f) {
        slide_speed_ = 0;
      } else {
        slide_speed_ /= factor * 0.05f + 1;
      }
    } else {
      if (slide_speed_ > 0.01f) sliding_fast_ = true;
      // Zero means that no steep slide is being timed; the branches for other ground reset it.
      if (slide_start_time_ == 0) slide_start_time_ = Time::time();
      // The gain grows with the time spent sliding: with Slidiness 0.15 and a step factor of 1,
      // four seconds in, a step adds 0.0015 * 0.5 = 0.00075.
      slide_speed_ += Slidiness * 0.01f * ((Time::time() - slide_start_time_) * 0.125f) * factor;
      slide_speed_ = std::max(Slidiness * 0.01f, slide_speed_);
    }
    const Vector3 n = GroundNormal();
    // The double cross product points down the slope along the surface, and its length is the sine
    // of the slope angle. A normal of (0.6, 0.8, 0) gives (0.48, -0.36, 0), length 0.6, so steeper
    // ground pulls harder.
    AddForce(Vector3::Cross(Vector3::Cross(n, Vector3::down()), n) * slide_speed_ * factor);
  } else if (grounded_) {
    slide_start_time_ = 0;
    slide_speed_ = 0;
    sliding_fast_ = false;
  } else {
    slide_start_time_ = 0;
    sliding_fast_ = false;
  }
  // Any thrust hides the slide from the state below, although the slide force has already been
  // added.
  if (thrust_ != Vector3::zero()) sliding_ = false;
  const float height = transform()->position().y;
  if (sliding_fast_) {
    slide_fall_start_height_ = height;
  } else if (wasSlidingFast && !grounded_) {
    // Shooting off the edge of a fast slide starts the fall with the height lost since the last
    // sliding step: 0.1 lower gives a fall speed of -0.1.
    fall_speed_ = height - slide_fall_start_height_;
  }
  // Sent on a change only, so components are not switched again while a slide goes on.
  if (sliding_ != wasSliding && hub != nullptr) hub->SetStateOnAll(kSlideStateName, sliding_, true, false);
}

// Move --------------------------------------------------------------------------------------------

void FirstPersonMotor::Move() {
  PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  motion_ = external_force_ + thrust_;
  motion_.y += fall_speed_;
  step_down_snap_ = 0;
  if (grounded_ && thrust_.y <= 0.001f) {
    // Presses the body down so that it follows steps and slopes instead of hopping off them. The
    // reach is the larger of step offset and level motion: 0.3 against 0.1 gives 0.3. Upward
    // thrust, as at a jump, leaves it out.
    step_down_snap_ = std::max(hub->StepOffset->Get(), Vector3(motion_.x, 0, motion_.z).magnitude());
    motion_ += Vector3::down() * step_down_snap_;
  }
  if (platform_ && platform_local_position_ != Vector3::zero()) {
    // Turns the remembered local point back into world space; its distance from the body is how
    // far the platform has carried or turned it. This goes before the body's own move.
    hub->Move->Send(framework::MathUtility::NaNSafeVector3(
        platform_->TransformPoint(platform_local_position_) - transform()->position(), Vector3::zero()));
  }
  // Predicted from where the platform left the body, so that riding alone is no blocked move.
  const Vector3 displacement = FrameDisplacement(motion_);
  predicted_position_ = transform()->position() + displacement;
  hub->Move->Send(displacement);

  if (hub->Dead->IsRunning()) {
    // A dead body still gets its move above, but its input is cleared and ground and ceiling are
    // no longer probed.
    hub->MoveInput->Set(engine::Vector2(0, 0));
    return;
  }
  DetectGround();

  ceiling_hit_ = engine::RaycastHit();
  // Cleared each step, so a contact lasts only as long as the cast below finds it again. The cast
  // is made only while airborne and rising.
  head_contact_ = false;
  if (!grounded_ && hub->Velocity->Get().y > 0) {
    const float radius = hub->Radius->Get();
    // With height 1.8 and radius 0.4 the sphere's centre travels 1.49, so its top reaches 1.89,
    // slightly above the body's height.
    const float length = hub->Height->Get() - (radius - 0.08f) + 0.01f;
    engine::Physics::SphereCast(transform()->position(), radius, Vector3::up(), ceiling_hit_, length, kMask);
    head_contact_ = ceiling_hit_.collider() != nullptr;
  }

  if (ground_ || !previous_ground_) return;
  // Just left the ground.
  if (platform_ && platform_local_position_ != Vector3::zero()) {
    // The platform's movement over the step stays with the body as a force, so that jumping off a
    // moving platform keeps its momentum.
    AddForce(platform_->position() - platform_previous_position_);
    platform_ = nullptr;
  }
  if (step_down_snap_ != 0) {
    // With no ground left to meet, the downward press would drop the body at a ledge, so the same
    // distance is sent back. The prediction and motion_ are corrected too: the first feeds the
    // collision step, the second is replayed by UpdateSmoothPosition.
    const Vector3 undo = FrameDisplacement(Vector3::up() * step_down_snap_);
    hub->Move->Send(undo);
    predicted_position_ += undo;
    motion_ += Vector3::up() * step_down_snap_;
  }
}

// Collisions --------------------------------------------------------------------------------------

void FirstPersonMotor::UpdateCollisions() {
  CharacterControllerMotor::UpdateCollisions();
  const Vector3 position = transform()->position();
  if (ground_changed_) {
    if (landed_) {
      // Must come before the reset below, since it reads the state of the impact and may clear
      // grounded_.
      ApplyLandingSlide();
      smooth_position_.y = position.y;
      thrust_.y = 0;
      jump_hold_frames_ = 0;
      jump_hold_force_ = 0;
    }
    engine::Collider* collider = ground_hit_.collider();
    if (collider != nullptr && collider->gameObject()->layer() == framework::LayerUtility::kMovingPlatformLayer) {
      platform_ = ground_hit_.transform();
      platform_yaw_ = platform_ ? platform_->eulerAngles().y : 0.0f;
    } else {
      // Other ground, or a hit without a collider, drops the platform, so its movement is no
      // longer added in Move.
      platform_ = nullptr;
    }
    engine::GameObject* ground = ground_ ? ground_->gameObject() : nullptr;
    // Looked up only when the ground changes; GroundTexture and OnGet_GroundSurface read these
    // stored results.
    ground_terrain_ = ground != nullptr ? ground->GetComponent<engine::Terrain>() : nullptr;
    ground_surface_ = ground != nullptr ? ground->GetComponent<SurfaceIdentifier>() : nullptr;
  }
  // Ending lower than predicted means that something stopped the rise. ApplyHeadImpact still
  // requires a ceiling contact.
  if (predicted_position_.y > position.y) {
    if (external_force_.y > 0) {
      ApplyHeadImpact(external_force_.y);
    } else if (thrust_.y > 0) {
      ApplyHeadImpact(thrust_.y);
    }
  }
  // Only a force can be deflected: without one the wall cast would change nothing.
  const bool pushed = external_force_ != Vector3::zero() || soft_force_frames_[0] != Vector3::zero();
  if (pushed && (predicted_position_.x != position.x || predicted_position_.z != position.z)) {
    DeflectHorizontalForce();
  }
}

void FirstPersonMotor::ApplyLandingSlide() {
  const float angle = GroundAngle();
  if (angle <= SlideLimit) return;
  // Part of the impact becomes slide speed: an impact of 0.2 at time scale 1 gives 0.05.
  slide_speed_ = fall_impact_ * (Time::timeScale() * 0.25f);
  // A nearly vertical surface does not count as footing: the body is pushed away from it and
  // treated as airborne.
  if (angle > 85) {
    const Vector3 n = GroundNormal();
    thrust_ += Vector3(n.x * fall_impact_, 0, n.z * fall_impact_);
    grounded_ = false;
  }
}

void FirstPersonMotor::ApplyHeadImpact(float /*impact*/) {
  if (!head_contact_) return;
  const Vector3 n = ceiling_hit_.normal();
  // The direction along the ceiling, with the sine of its tilt as length. A flat ceiling gives
  // zero, so nothing is deflected and the whole speed remains as impact.
  deflect_direction_ = Vector3::Cross(Vector3::Cross(n, Vector3::up()), n);
  impact_remainder_ = thrust_.y + external_force_.y;
  // Upward speed 0.2 against a normal of (0.6, -0.8, 0) with no friction gives 0.12 along the
  // ceiling and leaves 0.08 as the impact.
  const Vector3 v = deflect_direction_ * impact_remainder_ * (1 - WallFriction);
  impact_remainder_ -= v.magnitude();
  // In slow motion this factor cancels the division made in AddSoftForce. The vertical parts are
  // cleared only afterwards, so just the sideways push survives.
  AddForce(v * Time::timeScale());
  thrust_.y = 0;
  external_force_.y = 0;
  fall_speed_ = 0;
  // The sign tells the receiver which way to tilt: negative for left. A flat ceiling has no side,
  // so one is drawn at random.
  const float side = transform()->InverseTransformDirection(deflect_direction_).x;
  const bool left = side < 0 || (side == 0 && engine::Random::value() < 0.5f);
  if (PlayerEventHub* hub = Hub()) hub->HeadImpact->Send(left ? -impact_remainder_ : impact_remainder_);
}

void FirstPersonMotor::DeflectHorizontalForce() {
  PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  // Level copies: the stored previous position also measures the velocity, vertical part included.
  const float height = transform()->position().y;
  const Vector3 predicted(predicted_position_.x, height, predicted_position_.z);
  const Vector3 previous(previous_position_.x, height, previous_position_.z);
  move_direction_ = (predicted - previous).normalized();
  const float radius = hub->Radius->Get();
  // The two sphere centres of the capsule: with radius 0.4 and height 1.8 they lie 0.4 and 1.4
  // above the feet.
  capsule_bottom_ = previous + Vector3::up() * radius;
  capsule_top_ = capsule_bottom_ + Vector3::up() * (hub->Height->Get() - 2 * radius);
  if (!engine::Physics::CapsuleCast(capsule_bottom_, capsule_top_, radius, move_direction_, wall_hit_,
                                    Vector3::Distance(previous, predicted), kMask)) {
    return;
  }
  const Vector3 normal = wall_hit_.normal();
  deflect_direction_ = Vector3::Cross(normal, Vector3::up()).normalized();
  // Along the wall the way the move was going.
  if (Vector3::Dot(deflect_direction_, move_direction_) < 0) deflect_direction_ = -deflect_direction_;
  // The share of the move that runs along the wall: at 45 degrees without friction about 0.71 is
  // kept, and head-on nothing is.
  impact_factor_ = std::fabs(Vector3::Dot(deflect_direction_, move_direction_)) * (1 - WallFriction);
  if (WallBounce > 0) {
    // Blends from gliding along the wall at 0 to a mirrored direction at 1, and raises the kept
    // share likewise. Friction weakens that raise.
    deflect_direction_ = Vector3::Lerp(deflect_direction_, Vector3::Reflect(move_direction_, normal), WallBounce);
    impact_factor_ = engine::Mathf::Lerp(impact_factor_, 1, WallBounce * (1 - WallFriction));
  }
  // Set aside so that walls change only the level part of the force.
  const float y = external_force_.y;
  external_force_.y = 0;
  const float length = external_force_.magnitude();
  external_force_ = deflect_direction_ * length * impact_factor_;
  impact_remainder_ = length - external_force_.magnitude();
  external_force_.y = y;
  // Waiting shares are turned as well, or the following steps would push into the same wall again.
  for (auto& frame : soft_force_frames_) {
    if (frame == Vector3::zero()) break;
    frame = deflect_direction_ * frame.magnitude() * impact_factor_;
  }
}

// Smoothing, platforms, teleport and stop ---------------------------------------------------------

void FirstPersonMotor::UpdateSmoothPosition() {
  if (Time::timeScale() == 0) return;
  PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  engine::Transform* body = transform();
  temporary_position_ = body->position();
  // The body is moved to the smoothed position for a moment, so that the replayed move goes
  // through the controller and meets the same obstacles. The real position is put back right
  // after.
  body->SetPosition(smooth_position_);
  hub->Move->Send(FrameDisplacement(motion_));
  smooth_position_ = body->position();
  body->SetPosition(temporary_position_);
  const Vector3 position = temporary_position_;
  const bool platformMoved = platform_ && platform_->position() != platform_previous_position_;
  // Straying more than a body radius, or riding a platform that moved, makes the smoothed position
  // jump to the real one instead of drifting after it.
  if (Vector3::Distance(smooth_position_, position) > hub->Radius->Get() || platformMoved) smooth_position_ = position;
  // Closes a small part of the gap each frame, about 1.7 percent at 60 frames per second.
  smooth_position_ = Vector3::Lerp(smooth_position_, position, Time::deltaTime());
}

void FirstPersonMotor::StorePlatformPosition() {
  CharacterControllerMotor::StorePlatformPosition();
  // On a platform the smoothed position is tied to the body, as a lag would show as sliding on the
  // moving surface.
  if (platform_) smooth_position_ = transform()->position();
}

void FirstPersonMotor::ApplyPlatformRotation() { CharacterControllerMotor::ApplyPlatformRotation(); }

void FirstPersonMotor::SetPosition(const Vector3& position) {
  CharacterControllerMotor::SetPosition(position);
  // A teleport moves both positions, so the view does not glide across the distance.
  smooth_position_ = position;
}

// Clears what could carry movement into the next step, queued soft forces included, and permits
// jumping again.
void FirstPersonMotor::Stop() {
  CharacterControllerMotor::Stop();
  thrust_ = Vector3::zero();
  jump_allowed_ = true;
  jump_hold_force_ = 0;
  external_force_ = Vector3::zero();
  StopSoftForce();
  smooth_position_ = transform()->position();
}

void FirstPersonMotor::RefreshCollider() {
  CharacterControllerMotor::RefreshCollider();
  SizeTrigger();
}

void FirstPersonMotor::EnableCollider(bool on) {
  if (engine::CharacterController* controller = Controller()) controller->SetEnabled(on);
}

// Pushing -----------------------------------------------------------------------------------------

void FirstPersonMotor::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::GameObject* object = hit.gameObject();
  if (object == nullptr || object->isStatic() || object->layer() == framework::LayerUtility::kUnpushableLayer) return;
  engine::Collider* collider = hit.collider();
  engine::Rigidbody* body = collider != nullptr ? collider->attachedRigidbody() : nullptr;
  if (body == nullptr) return;
  // A kinematic body ends the push only on the authority; elsewhere it goes on to the branches
  // below.
  if (framework::AuthorityFlag::IsAuthority() && body->isKinematic()) return;
  if (Time::time() < next_push_time_) return;
  // One timer serves all bodies: after a push, no object is pushed until PushInterval has passed.
  next_push_time_ = Time::time() + PushInterval;
  if (!framework::AuthorityFlag::Networked) {
    // Without networking the push acts on the body directly. In a networked game it goes out as an
    // event, which may have no receiver.
    PushRigidbody(body, PushMode, hit.moveDirection(), hit.point());
  } else {
    PushChannel::Send(body, kPushEventName, hit.moveDirection(), hit.point(),
                      framework::TargetEventOptions::ReceiverOptional);
  }
}

// Queries -----------------------------------------------------------------------------------------

Vector3 FirstPersonMotor::ControllerVelocity() {
  engine::CharacterController* controller = Controller();
  return controller == nullptr ? Vector3::zero() : controller->velocity();
}

float FirstPersonMotor::GroundAngle() const { return Vector3::Angle(ground_hit_.normal(), Vector3::up()); }

engine::Transform* FirstPersonMotor::GroundTransform() const {
  // Callers must make sure that there is ground; in the air this throws.
  if (!ground_) throw engine::NullReferenceException();
  return ground_.get();
}

engine::Texture* FirstPersonMotor::GroundTexture() {
  if (!ground_) return nullptr;
  engine::Terrain* terrain = ground_terrain_.get();
  if (terrain == nullptr) {
    engine::Renderer* renderer = ground_->gameObject()->GetComponent<engine::Renderer>();
    // The shared material: reading the texture must not give the ground a material of its own.
    engine::Material* material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    return material != nullptr ? material->mainTexture() : nullptr;
  }
  const engine::TerrainData* data = terrain->terrainData();
  if (data == nullptr) return nullptr;
  const Vector3 position = Position();
  const int index = SurfaceDetector::GetTerrainTextureIndex(terrain, position.x, position.y, position.z);
  // An index outside the terrain's layers yields no texture instead of reading past the list.
  if (index < 0 || index >= data->alphamapLayers()) return nullptr;
  // A terrain layer names its texture; the texture is whichever loaded one bears that name.
  const std::string& name = data->splatPrototypes()[static_cast<size_t>(index)].texture;
  // The cached texture serves until the layer name differs, sparing the walk over all live
  // objects. A name that is not found caches nothing, so the next call searches again.
  if (splat_texture_ && splat_texture_->name() == name) return splat_texture_.get();
  splat_texture_ = nullptr;
  // Textures are assets, which the scene searches do not see: the registry of live objects does.
  for (engine::Object* object : engine::ObjectRegistry::AllObjects()) {
    auto* texture = dynamic_cast<engine::Texture*>(object);
    if (texture != nullptr && texture->IsAlive() && texture->name() == name) {
      splat_texture_ = texture;
      break;
    }
  }
  return splat_texture_.get();
}

// Top speed ---------------------------------------------------------------------------------------

float FirstPersonMotor::GetStateTopSpeed(std::string_view stateName) {
  framework::StateSwitcher* switcher = StateSwitcher();
  // An empty name skips this check and measures the default state; an unknown one is logged and
  // yields 0.
  if (!stateName.empty() && !switcher->NameToIndex().contains(std::string(stateName))) {
    engine::Debug::LogError(std::string(kUnknownStateLead) + gameObject()->name() + kUnknownStateMiddle +
                            std::string(stateName) + kUnknownStateTail);
    return 0;
  }
  // The measurement changes this component's own settings for a while, so the state flags are kept
  // here and put back before returning.
  std::vector<bool> enabled(States.size());
  for (size_t i = 0; i < States.size(); ++i) enabled[i] = States[i].Enabled();
  switcher->Reset();
  if (!stateName.empty()) SetNamedState(stateName, true, false, false);
  float speed = 0;
  // Repeats the walking step's gain and damping until it settles: Acceleration 0.18 and Damping
  // 0.17 approach 1.08 / 0.17, about 6.35. With zero Damping it does not settle and grows for all
  // the iterations.
  for (int i = 0; i < kTopSpeedIterations; ++i) speed = (speed + Acceleration * 0.1f * kStepsPerSecond) / (Damping + 1);
  // Switched off first, so that each state's blocks are taken back before the flags return.
  for (size_t i = 0; i < States.size(); ++i) States[i].SetEnabled(false);
  for (size_t i = 0; i < States.size(); ++i) States[i].SetEnabled(enabled[i]);
  switcher->ApplyEnabledPresets();
  Refresh();
  return speed;
}

// Hub handlers ------------------------------------------------------------------------------------

bool FirstPersonMotor::CanStart_Jump() {
  if (FreeFly) return true;
  // A jump clears jump_allowed_, so being grounded is not enough for the next one until the flag
  // is set again, as Stop does.
  if (!grounded_ || !jump_allowed_) return false;
  PlayerEventHub* hub = Hub();
  return hub != nullptr && GroundAngle() <= hub->SlopeLimit->Get();
}

void FirstPersonMotor::OnStart_Jump() {
  jump_allowed_ = false;
  // In the air a free flyer gets no initial kick; UpdateFlyJump lifts it through the hold force.
  if (FreeFly && !grounded_) return;
  // Raised against slow motion; frozen time has no step for it to act in.
  if (Time::timeScale() == 0) return;
  // A JumpForce of 0.18 at half speed starts with 0.36.
  thrust_.y = JumpForce / Time::timeScale();
  // The smoothed height starts from the real one, so the view leaves the ground together with the
  // body.
  smooth_position_.y = transform()->position().y;
}

bool FirstPersonMotor::CanStart_Run() {
  PlayerEventHub* hub = Hub();
  return hub == nullptr || !hub->Crouch->IsRunning();
}

bool FirstPersonMotor::CanStop_Crouch() {
  PlayerEventHub* hub = Hub();
  if (hub == nullptr) return true;
  const float radius = hub->Radius->Get();
  engine::RaycastHit hit;
  // Probes the room that a standing body needs: standing height 1.8 and radius 0.4 give a travel
  // of 1.41, so the sphere's top reaches 1.81. A free path allows standing up.
  if (!engine::Physics::SphereCast(transform()->position(), radius, Vector3::up(), hit,
                                   standing_height_ - radius + 0.01f, kMask)) {
    return true;
  }
  // Still running: this only holds it running for another while.
  hub->Crouch->Begin(kBlockSeconds);
  return false;
}

engine::Value FirstPersonMotor::OnGet_GroundTexture() { return engine::Value(engine::Ref<engine::Texture>(GroundTexture())); }

// Refers to the surface found at the last change of ground; it is empty when that ground has none.
engine::Value FirstPersonMotor::OnGet_GroundSurface() {
  return engine::Value(engine::Ref<SurfaceIdentifier>(ground_surface_.get()));
}

void FirstPersonMotor::OnMessage_StopForcedMove() {
  // Clears the flag but not the forces: the next FixedUpdate sets it again if they still exceed
  // its limits.
  if (PlayerEventHub* hub = Hub()) hub->ForcedMove->SetRunning(false);
}

LANTERN_REGISTER(FirstPersonMotor) {
  LANTERN_FIELD(MakeTrigger);
  LANTERN_FIELD(Acceleration);
  LANTERN_FIELD(Damping);
  LANTERN_FIELD(BackwardsSpeed);
  LANTERN_FIELD(AirSpeed);
  LANTERN_FIELD(SlopeSpeedUp);
  LANTERN_FIELD(SlopeSpeedDown);
  LANTERN_FIELD(JumpForce);
  LANTERN_FIELD(JumpForceDamping);
  LANTERN_FIELD(JumpForceHold);
  LANTERN_FIELD(JumpForceHoldDamping);
  LANTERN_FIELD(ExternalForceDamping);
  LANTERN_FIELD(SlideLimit);
  LANTERN_FIELD(Slidiness);
  LANTERN_FIELD(WallBounce);
  LANTERN_FIELD(WallFriction);
  LANTERN_CALLABLE(CanStart_Jump);
  LANTERN_CALLABLE(OnStart_Jump);
  LANTERN_CALLABLE(OnStop_Jump);
  LANTERN_CALLABLE(CanStart_Run);
  LANTERN_CALLABLE(CanStop_Crouch);
  LANTERN_CALLABLE(OnMessage_ForceImpact);
  LANTERN_CALLABLE(OnGet_GroundTexture);
  LANTERN_CALLABLE(OnGet_GroundSurface);
  LANTERN_CALLABLE(OnGet_MotorThrottle);
  LANTERN_CALLABLE(OnSet_MotorThrottle);
  LANTERN_CALLABLE(OnGet_JumpAllowed);
  LANTERN_CALLABLE(OnGet_MotorFlag);
  LANTERN_CALLABLE(OnSet_MotorFlag);
  LANTERN_CALLABLE(OnMessage_ClearPlatform);
  LANTERN_CALLABLE(OnMessage_StopForcedMove);
}

}  // namespace player
