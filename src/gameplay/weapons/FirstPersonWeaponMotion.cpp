// The first-person weapon's motion: what the player's looking, moving, stepping, falling, the
// impacts, the quakes and the walls do to the weapon's springs every frame and fixed step. The
// fixed step runs without allocating: it reads the hub's values and the controller, and pushes
// the springs.

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/LayerUtility.h"
#include "framework/MathUtility.h"
#include "framework/SmoothNoise.h"
#include "gameplay/weapons/FirstPersonWeapon.h"

#include <algorithm>
#include <cmath>

namespace gameplay {

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using framework::MathUtility;
using framework::TransformSpring;

namespace {

// Tiny blends count as none, so the pose settles instead of creeping.
constexpr float kBlendEpsilon = 0.0001f;
// Multiplying by kLookUpFade alone never reaches zero, so smaller blends are cut to 0. A blend of
// 1 gets there after 44 steps, as 0.9 to the 44th is about 0.0097.
constexpr float kLeastFadingBlend = 0.01f;
constexpr float kLookUpFade = 0.9f;
const Quaternion kNaNFallback(0, 0, 0, 0);

float Limit(float value, float limit) { return Mathf::Clamp(value, -limit, limit); }

}  // namespace

// Dividing by deltaTime * 60 measures the input per sixtieth of a second: 1 unit in a frame of
// 1/120 second counts as 2, the same as 2 units in a frame of 1/60. The clamp comes last, so
// LookSwayLimit bounds the final sway, whatever the frame rate or scale. Without a hub, or while
// Dead runs, look_input_ keeps its last value.
void FirstPersonWeapon::UpdateLookInput() {
  framework::FirstPersonEventHub* hub = FirstPersonHub();
  if (hub == nullptr || hub->Dead->IsRunning()) return;
  const float scale = Time::timeScale();
  Vector2 look = hub->LookInputRaw->Get() / (Time::deltaTime() * 60) * scale * scale * LookSwayScale;
  look_input_ = Vector2(Limit(look.x, LookSwayLimit), Limit(look.y, LookSwayLimit));
}

// Turns the controller's velocity and the stored look input into pushes on the two pivot springs.
// Each world axis is clamped on its own before the time scale is applied. velocity_ is updated
// even when the springs do not exist yet.
void FirstPersonWeapon::UpdateVelocityForces() {
  const float scale = Time::timeScale();
  const Vector3 raw = ControllerVelocity() * VelocityScale;
  velocity_ = Vector3(Limit(raw.x, VelocityLimit), Limit(raw.y, VelocityLimit), Limit(raw.z, VelocityLimit)) * scale;
  // The fall terms below use the world's vertical speed, while the strafe and forward terms need
  // the weapon's own axes, per sixtieth of a second.
  const Vector3 local = transform()->InverseTransformDirection(velocity_ / 60);
  TransformSpring* rotation = pivot_rotation_spring_.get();
  TransformSpring* position = pivot_position_spring_.get();
  if (rotation == nullptr || position == nullptr) return;

  // Vertical look pitches the weapon; horizontal look yaws and rolls it the opposite way. A
  // look_input_.x of 2 with a yaw factor of 1 gives 2 * -0.025 = -0.05.
  rotation->AddForce(Vector3(look_input_.y * LookSwayFactors.x * 0.025f, look_input_.x * LookSwayFactors.y * -0.025f,
                             look_input_.x * LookSwayFactors.z * -0.025f));

  fall_force_ = FallRotationFactors * (velocity_.y * 0.005f);
  if (Grounded()) fall_force_ = fall_force_ * GroundedFallFactor;
  // Roll from vertical motion goes one way only. With a z factor of 2, falling at 10 gives 2 *
  // -0.05 = -0.1, which becomes 0, while rising at 10 keeps its 0.1.
  fall_force_.z = std::max(fall_force_.z, 0.0f);
  rotation->AddForce(fall_force_);

  // The absolute value makes rising and falling both pull the weapon back.
  position->AddForce(Vector3::forward() * -std::fabs(velocity_.y * FallRetractFactor * 0.000025f));
  // Sideways the weapon moves with the strafe, but it dips whichever way the strafe goes: a
  // local.x of 1 or -1 with a y factor of 1 gives -0.0016 both times. Along z it is pushed against
  // the movement.
  position->AddForce(Vector3(local.x * VelocityPositionFactors.x * 0.0016f,
                             -std::fabs(local.x * VelocityPositionFactors.y * 0.0016f),
                             -local.z * VelocityPositionFactors.z * 0.0016f));
  // Pitch likewise ignores the side of the strafe; yaw and roll change sign with it.
  rotation->AddForce(Vector3(-std::fabs(local.x * StrafeRotationFactors.x * 0.16f),
                             -local.x * StrafeRotationFactors.y * 0.16f, local.x * StrafeRotationFactors.z * 0.16f));
}

void FirstPersonWeapon::UpdateBobForces() {
  if (BobMagnitude == Vector4::zero() || BobFrequency == Vector4::zero()) return;
  // This is the squared speed, so moving at 4 enters as 16. BobSpeedFactor and BobSpeedLimit must
  // be tuned against squared values.
  float speed = (BobOnlyOnGround && !Grounded()) ? 0 : ControllerVelocity().sqrMagnitude();
  speed = MathUtility::ReduceDecimals(std::min(speed * BobSpeedFactor, BobSpeedLimit), 1000);
  // Standing still, or being airborne with BobOnlyOnGround, does not cut the bob off. The last
  // speed times kBobDecay is used and stored again below, so each such step builds on the one
  // before.
  if (speed == 0) speed = std::min(last_bob_speed_ * kBobDecay, BobSpeedLimit);
  bob_speed_ = speed;
  bob_amplitude_ = Vector4(speed * BobMagnitude.x * -0.0001f, speed * BobMagnitude.y * 0.0001f,
                           speed * BobMagnitude.z * 0.0001f, speed * BobMagnitude.w * 0.0001f);
  const float now = Time::time();
  // x, y and z swing the rotation and w the position along forward. An axis with frequency 0 gets
  // cos(0) = 1, a constant push of its full amplitude.
  for (int axis = 0; axis < 4; ++axis)
    bob_values_[axis] = std::cos(now * BobFrequency[axis] * 10) * bob_amplitude_[axis];
  const float scale = Time::timeScale();
  if (pivot_rotation_spring_)
    pivot_rotation_spring_->AddForce(Vector3(bob_values_.x, bob_values_.y, bob_values_.z) * scale);
  if (pivot_position_spring_) pivot_position_spring_->AddForce(Vector3::forward() * (bob_values_.w * scale));
  last_bob_speed_ = speed;
}

// Needs UpdateBobForces to have run first in the step, since the steps are read off bob_values_.x.
// FootstepMinSpeed is compared with the squared speed: 4 means two units per second.
void FirstPersonWeapon::UpdateFootstep() {
  if (FootstepMinSpeed <= 0 || (BobOnlyOnGround && !Grounded()) ||
      ControllerVelocity().sqrMagnitude() < FootstepMinSpeed)
    return;
  const float previous = last_bob_value_;
  const float current = bob_values_.x;
  last_bob_value_ = current;
  // The pitch bob has just turned upward: a foot comes down. The cosine at half the bob's rate
  // changes sign with every step, so the feet take turns.
  if (previous < current && !step_edge_) {
    // With a positive BobMagnitude.x the pitch bob is a negated cosine, lowest where its phase is
    // a whole number of turns. At half that phase the cosine is then close to 1 or -1, so the sign
    // is clear-cut even if the turn is noticed a step late.
    if (std::cos(Time::time() * BobFrequency.x * 5) > 0) {
      // The skew makes the feet differ in position: a push of 1 with a skew of 0.25 gives 0.75 for
      // this foot and 1.25 for the other. The rotation push has the same size for both, with yaw
      // and roll mirrored.
      step_position_force_ = FootstepPositionPush - FootstepPositionPush * FootstepPositionSkew;
      step_rotation_force_ = FootstepRotationPush - FootstepRotationPush * FootstepRotationSkew;
    } else {
      step_position_force_ = FootstepPositionPush + FootstepPositionPush * FootstepPositionSkew;
      const Vector3 rotation = FootstepRotationPush - FootstepRotationPush * FootstepRotationSkew;
      step_rotation_force_ = Vector3(rotation.x, -rotation.y, -rotation.z);
    }
    step_position_force_ = step_position_force_ * FootstepPushScale;
    step_rotation_force_ = step_rotation_force_ * FootstepPushScale;
    AddSpreadForce(step_position_force_, step_rotation_force_, FootstepSpreadFrames);
  }
  // Recorded on every step that gets this far, push or not, so that a falling value arms the next
  // footstep.
  step_edge_ = previous < current;
}

void FirstPersonWeapon::UpdateQuake() {
  framework::FirstPersonEventHub* hub = FirstPersonHub();
  if (hub == nullptr || !hub->Quake->IsRunning() || !Grounded()) return;
  const Vector3 q = hub->QuakeForce->Get();
  // The force's x turns and rolls the weapon in opposite senses, its y pitches it and its z moves
  // it along its length. A QuakeForce of (1, 0, 0) gives the rotation (0, -1, 2).
  AddForce(Vector3(0, 0, q.z * -0.015f), Vector3(2 * q.y, -q.x, 2 * q.x));
}

void FirstPersonWeapon::UpdateShake() {
  if (IdleShakeRate == 0) return;
  // The amplitude scales each axis of the noise separately. shake_ keeps the value without the
  // time scale, which goes into the force only.
  shake_ = Vector3::Scale(framework::SmoothNoise::CenteredVector3(IdleShakeRate), IdleShakeAmplitude);
  if (pivot_rotation_spring_) pivot_rotation_spring_->AddForce(shake_ * Time::timeScale());
}

// Pushes the weapon down and pitches it, each spread over its own number of frames so that a
// landing is not a single jerk.
void FirstPersonWeapon::OnMessage_FallImpact(float strength) {
  if (pivot_position_spring_)
    pivot_position_spring_->AddSpreadForce(Vector3(0, -1, 0) * (strength * FallImpactPositionFactor),
                                           static_cast<float>(FallImpactPositionFrames));
  if (pivot_rotation_spring_)
    pivot_rotation_spring_->AddSpreadForce(Vector3(1, 0, 0) * (strength * FallImpactRotationFactor),
                                           static_cast<float>(FallImpactRotationFrames));
}

void FirstPersonWeapon::OnMessage_HeadImpact(float strength) {
  // Pure roll, and the sign of strength picks the side: 0.5 gives 10 at normal time scale.
  AddForce(Vector3::zero(), Vector3(0, 0, strength * 20 * Time::timeScale()));
}

void FirstPersonWeapon::OnMessage_GroundStomp(float strength) {
  AddForce(Vector3::zero(), Vector3(-0.25f, 0, 0) * strength);
}

void FirstPersonWeapon::OnMessage_BombShake(float strength) {
  // Unlike the stomp's pure pitch, this turns all three axes: a strength of 2 gives (-0.6, 0.2,
  // 1).
  AddForce(Vector3::zero(), Vector3(-0.3f, 0.1f, 0.5f) * strength);
}

// Probes from the model straight ahead for WallRetractLength and pulls the model back when
// something solid is in the way. Once the way is clear and relax is true, it eases the model back
// to its rest place. Triggers do not count as walls.
void FirstPersonWeapon::UpdateWallRetract(bool relax) {
  if (WallRetractLength == 0) return;
  engine::Transform* model = Model();
  const Vector3 start = model->TransformPoint(Vector3(WallRetractOffset.x, WallRetractOffset.y, 0));
  const Vector3 end = start + model->forward() * WallRetractLength;
  if (engine::Physics::Linecast(start, end, retract_hit_, framework::LayerUtility::PlayerBlockerMask) &&
      retract_hit_.collider() != nullptr && !retract_hit_.collider()->isTrigger()) {
    const Vector3 hit = retract_hit_.point();
    // Puts the model on the probe line, WallRetractLength * kRetractMargin short of the hit point.
    model->SetPosition(hit - (hit - start).normalized() * (WallRetractLength * kRetractMargin));
    // Keeps only the backward part of that move: sideways offsets are dropped, and a z above 0
    // becomes 0, so a wall never pushes the model forward.
    model->SetLocalPosition(Vector3(0, 0, std::min(model->localPosition().z, 0.0f)));
    return;
  }
  // When the model is the weapon's own transform, it is not eased back here.
  if (!relax || model->localPosition() == Vector3::zero() || model == transform()) return;
  const float z = model->localPosition().z;
  model->SetLocalPosition(Vector3::forward() * Mathf::SmoothStep(z, 0, WallRetractRecovery * Time::timeScale()));
  // The easing has moved the probe's start as well, so the wall is tested again within the same
  // step. Passing false ends the recursion after this one call.
  UpdateWallRetract(false);
}

void FirstPersonWeapon::UpdateLookDownPose() {
  if (!LookDownEnabled || !pivot_transform_) return;
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  const Vector2 look = hub->Rotation->Get();
  const float pitch = look.x;
  // Looking up with both blends already at zero leaves nothing to fade, so the pivot is not
  // touched.
  if (pitch < 0 && look_down_blend_ == 0 && side_blend_ == 0) return;

  // With a delta time of 0.02 each step closes 4% of the remaining gap.
  const float rate = Time::deltaTime() * 2;
  if (pitch > 0) {
    const float down = MathUtility::SnapToZeroFloat(std::max(0.0f, pitch / 90), kBlendEpsilon);
    look_down_blend_ = Mathf::Lerp(look_down_blend_, down, rate);
    // The signed angle between the view and the body: a view turned to the right of the body gives
    // a negative value and so the right-hand pose below.
    const float aside = MathUtility::SnapToZeroFloat(Mathf::DeltaAngle(look.y, hub->BodyYaw->Get()), kBlendEpsilon);
    // Grows from 0 at LookDownSidePitch to 1 straight down, so LookDownSidePitch must stay below
    // 90. With a side pitch of 30, a pitch of 60 gives 0.5; a view 45 degrees aside then aims for
    // a side blend of 0.5 * 0.5 = 0.25.
    const float steep =
        MathUtility::SnapToZeroFloat(std::max(0.0f, (pitch - LookDownSidePitch) / (90 - LookDownSidePitch)), kBlendEpsilon);
    side_blend_ = Mathf::Lerp(side_blend_, aside / 90 * steep, rate);
  } else {
    // Looking up lets the pose fade a tenth every step; the side blend is signed.
    look_down_blend_ *= kLookUpFade;
    side_blend_ *= kLookUpFade;
    if (look_down_blend_ < kLeastFadingBlend) look_down_blend_ = 0;
    if (std::fabs(side_blend_) < kLeastFadingBlend) side_blend_ = 0;
  }

  engine::Transform* pivot = pivot_transform_.get();
  // Blends from the pose the pivot holds at this moment. The position's weight goes through
  // LookDownCurve, while the rotation takes the blend as it is.
  Vector3 position = Vector3::Lerp(pivot->localPosition(), LookDownPositionOffset, LookDownCurve.Evaluate(look_down_blend_));
  Quaternion rotation = Quaternion::Slerp(pivot->localRotation(), Quaternion::Euler(LookDownRotationOffset), look_down_blend_);
  // The sign picks the side and the size is the weight. At exactly 0 the right-hand branch runs
  // with weight 0 and changes nothing.
  if (side_blend_ > 0) {
    position = Vector3::Lerp(position, LookDownLeftPositionOffset, Mathf::SmoothStep(0, 1, side_blend_));
    rotation = Quaternion::Slerp(rotation, Quaternion::Euler(LookDownLeftRotationOffset), side_blend_);
  } else {
    position = Vector3::Lerp(position, LookDownRightPositionOffset, Mathf::SmoothStep(0, 1, -side_blend_));
    rotation = Quaternion::Slerp(rotation, Quaternion::Euler(LookDownRightRotationOffset), -side_blend_);
  }
  pivot->SetLocalPosition(MathUtility::NaNSafeVector3(position, Vector3::zero()));
  pivot->SetLocalRotation(MathUtility::NaNSafeQuaternion(rotation, kNaNFallback));

  // The springs' swing about their slowly followed rest rides on top of the pose.
  const float follow = Time::fixedDeltaTime();
  // The trackers trail the springs' rest states, closing 2% of the gap per step at a fixed step of
  // 0.02, so a sudden change of rest first shows up as swing and then fades out.
  position_rest_tracker_ = Vector3::Lerp(position_rest_tracker_, pivot_position_spring_->RestState, follow);
  rotation_rest_tracker_ = Vector3::Lerp(rotation_rest_tracker_, pivot_rotation_spring_->RestState, follow);
  // Weighted by the look-down blend, so nothing is added while the weapon is level.
  const Vector3 swing = (pivot_position_spring_->State - position_rest_tracker_) * (look_down_blend_ * LookDownPositionSpringFactor);
  pivot->SetLocalPosition(MathUtility::NaNSafeVector3(pivot->localPosition() + swing, Vector3::zero()));
  const Vector3 state = pivot_rotation_spring_->State;
  // DeltaAngle takes the short way round and gives rest minus state, which is why turn is
  // subtracted below. A state of 350 with a rest of 10 gives 20, so the weapon turns by -20 and
  // not by 340.
  const Vector3 turn(Mathf::DeltaAngle(state.x, rotation_rest_tracker_.x), Mathf::DeltaAngle(state.y, rotation_rest_tracker_.y),
                     Mathf::DeltaAngle(state.z, rotation_rest_tracker_.z));
  pivot->SetLocalEulerAngles(MathUtility::NaNSafeVector3(
      pivot->localEulerAngles() - turn * (look_down_blend_ * LookDownRotationSpringFactor), Vector3::zero()));
}

Vector3 FirstPersonWeapon::AimingDirection() {
  // Without a hub FirstPersonView() is true, so this branch also handles that case and returns
  // zero.
  if (FirstPersonView() || !ThirdPersonObject) {
    framework::PlayerEventHub* hub = Hub();
    return hub != nullptr ? hub->AimDirection->Get() : Vector3::zero();
  }
  return HeldWeapon::AimingDirection();
}

}  // namespace gameplay
