/*
 * Turns look input, movement and impacts into the camera's position and rotation. Update adds
 * input to yaw and pitch; FixedUpdate turns bob, strafing, quake and shake into spring forces and
 * steps the three springs; LateUpdate then rebuilds the transform from the motor's smoothed
 * position, the spring states and the angles. Hub messages add one-off forces to the same springs.
 * Third person starts from that finished pose and moves the camera away from the head. At time
 * scale 0 the look, the springs and the placement all stand still.
 */
#include "player/FirstPersonCamera.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/LayerUtility.h"
#include "framework/MathUtility.h"
#include "framework/SmoothNoise.h"
#include "framework/TargetEventChannel.h"

#include <cmath>
#include <string>

namespace player {

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using framework::TransformSpring;
using framework::TransformSpringKind;

namespace {

using StrengthChannel = framework::TargetEventChannel<void(float)>;

constexpr int kMask = framework::LayerUtility::PlayerBlockerMask;
// The two negations in LateUpdate cancel: turning by -pitch_ about -x is the same as turning by
// pitch_ about x.
const Vector3 kPitchAxis(-1, 0, 0);

// Used for both registering and unregistering, so the two name the same object and method.
StrengthChannel::Callback BlastCallback(FirstPersonCamera* camera) {
  return StrengthChannel::Callback::Bind<&FirstPersonCamera::OnMessage_BombShake>(camera, "OnMessage_BombShake");
}

StrengthChannel::Callback StompCallback(FirstPersonCamera* camera) {
  return StrengthChannel::Callback::Bind<&FirstPersonCamera::OnMessage_GroundStomp>(camera, "OnMessage_GroundStomp");
}

TransformSpring& Need(const std::unique_ptr<TransformSpring>& spring) {
  if (!spring) throw engine::NullReferenceException();
  return *spring;
}

// One turn either way at most: what the look input adds in a frame never comes near two.
float WrapAngle(float angle) {
  // 365 becomes 5 and -365 becomes -5, while exactly 360 stays.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return angle;
}

Vector3 Uniform(float value) { return Vector3(value, value, value); }

}  // namespace

FirstPersonCamera::FirstPersonCamera() = default;
FirstPersonCamera::~FirstPersonCamera() = default;

void FirstPersonCamera::Awake() {
  StateComponent::Awake();
  motor_ = Root()->GetComponent<FirstPersonMotor>();
  const Vector3 euler = transform()->eulerAngles();
  // Runs before BuildSprings: the snap it triggers passes over the missing springs and sets just
  // the angles and the field of view. The null tests in SnapSprings and Refresh are needed for
  // this call.
  SetRotation(Vector2(euler.x, euler.y));
  engine::Transform* parent = Parent();
  if (parent == nullptr) throw engine::NullReferenceException();
  parent->gameObject()->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
  engine::Camera& camera = RequireCamera();
  // The mask can only take layers away from what the scene set, never add one.
  camera.SetCullingMask(camera.cullingMask() & kMainCullingMask);
  camera.SetDepth(0);
  OverlayFirstChildCamera();
  BuildSprings();
}

void FirstPersonCamera::OverlayFirstChildCamera() {
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    engine::Transform* child = own->GetChild(i);
    auto* overlay = child->GetComponent<engine::Camera>();
    if (overlay == nullptr) continue;
    child->SetLocalPosition(Vector3::zero());
    child->SetLocalEulerAngles(Vector3::zero());
    // Drawn after the main camera because of its higher depth, and clearing only the depth buffer,
    // so its layers lie over the finished scene and walls do not cover them.
    overlay->SetClearFlags(engine::CameraClearFlags::Depth);
    overlay->SetCullingMask(kOverlayCullingMask);
    overlay->SetDepth(1);
    overlay->SetFarClipPlane(100);
    overlay->SetNearClipPlane(0.01f);
    overlay->SetFieldOfView(60);
    // Any further child cameras keep their scene settings.
    return;
  }
}

void FirstPersonCamera::BuildSprings() {
  engine::Transform* own = transform();
  eye_spring_ = std::make_unique<TransformSpring>(own, TransformSpringKind::Position, false);
  jolt_spring_ = std::make_unique<TransformSpring>(own, TransformSpringKind::PositionAdditiveLocal, false);
  roll_spring_ = std::make_unique<TransformSpring>(own, TransformSpringKind::RotationAdditiveLocal, false);
  eye_spring_->MinVelocity = kSpringMinVelocity;
  jolt_spring_->MinVelocity = kSpringMinVelocity;
  roll_spring_->MinVelocity = kSpringMinVelocity;
  eye_spring_->RestState = EyeOffset;
}

void FirstPersonCamera::OnEnable() {
  StateComponent::OnEnable();
  StrengthChannel::Register(Root(), kBlastEventName, BlastCallback(this));
  StrengthChannel::Register(Root(), kStompEventName, StompCallback(this));
}

void FirstPersonCamera::OnDisable() {
  StateComponent::OnDisable();
  StrengthChannel::Unregister(Root(), kBlastEventName, BlastCallback(this));
  StrengthChannel::Unregister(Root(), kStompEventName, StompCallback(this));
}

void FirstPersonCamera::Start() {
  StateComponent::Start();
  // Loads the tuning values into the springs that Awake built; the two snaps then put springs and
  // field of view at their targets, so the view does not ease in when the scene begins.
  Refresh();
  SnapSprings();
  SnapFieldOfView();
}

void FirstPersonCamera::Update() {
  StateComponent::Update();
  if (Time::timeScale() != 0) UpdateLook();
}

void FirstPersonCamera::FixedUpdate() {
  if (Time::timeScale() == 0) return;
  UpdateFieldOfView();
  UpdateStrafeRoll();
  UpdateBob();
  UpdateQuake();
  UpdateShake();
  // Comes last so that the forces added by the calls above act in this same step.
  StepSprings();
}

void FirstPersonCamera::LateUpdate() {
  if (Time::timeScale() == 0) return;
  engine::Transform* own = transform();
  // Starts afresh from the motor every frame; otherwise the offsets added below would pile up.
  own->SetPosition(RequireMotor().SmoothPosition());
  Vector3 jolt = Need(jolt_spring_).State;
  if (!FirstPersonView()) jolt = Vector3(0, jolt.y, 0);
  own->SetLocalPosition(own->localPosition() + Need(eye_spring_).State + jolt);
  if (AvoidClipping) ResolveClipping();
  const Quaternion yawTurn = Quaternion::AngleAxis(yaw_, Vector3::up());
  engine::Transform* parent = Parent();
  if (parent == nullptr) throw engine::NullReferenceException();
  // The parent gets the yaw alone and stays upright, while the camera gets yaw and pitch. The
  // parent has to turn first: turning it carries the camera along, and the camera's own world
  // rotation is then set over that.
  parent->SetRotation(framework::MathUtility::NaNSafeQuaternion(yawTurn * Quaternion::AngleAxis(0, kPitchAxis),
                                                                parent->rotation()));
  own->SetRotation(framework::MathUtility::NaNSafeQuaternion(yawTurn * Quaternion::AngleAxis(-pitch_, kPitchAxis),
                                                             own->rotation()));
  // Roll goes on after yaw and pitch, as a local angle, so it tilts the picture without changing
  // where the camera points.
  own->SetLocalEulerAngles(own->localEulerAngles() + framework::MathUtility::NaNSafeVector3(
                                                         Vector3(0, 0, Need(roll_spring_).State.z), Vector3::zero()));
  // Needs the finished first-person pose, which it takes as its starting point.
  UpdateThirdPerson();
}

void FirstPersonCamera::Refresh() {
  if (!engine::Application::isPlaying()) return;
  if (eye_spring_) {
    eye_spring_->Stiffness = Uniform(EyeSpringStiffness);
    // The setting is turned round: 0.25 reaches the spring as 0.75, so a higher setting gives it a
    // smaller factor.
    eye_spring_->Damping = Uniform(1 - EyeSpringDamping);
    eye_spring_->MinState.y = MinEyeHeight;
    eye_spring_->RestState = EyeOffset;
  }
  if (jolt_spring_) {
    jolt_spring_->Stiffness = Uniform(JoltSpringStiffness);
    jolt_spring_->Damping = Uniform(1 - JoltSpringDamping);
    // The jolt is added on top of the eye offset, so its floor is measured from there: with the
    // eye at 1.75 and a minimum of 0.5 the jolt may go down to -1.25.
    jolt_spring_->MinState.y = MinEyeHeight - EyeOffset.y;
  }
  if (roll_spring_) {
    roll_spring_->Stiffness = Uniform(RollSpringStiffness);
    roll_spring_->Damping = Uniform(1 - RollSpringDamping);
  }
  // A changed BaseFieldOfView is not set here but eased in by the following fixed steps.
  StartFieldOfViewBlend();
}

void FirstPersonCamera::SetAngle(const Vector2& angle) {
  SetPitch(angle.x);
  yaw_ = angle.y;
}

Vector3 FirstPersonCamera::Forward() const { return transform()->forward(); }

// A missing hub gives null and is looked for again on the next call; a hub of another type throws
// instead of being treated as missing.
framework::FirstPersonEventHub* FirstPersonCamera::Hub() {
  if (hub_) return hub_.get();
  framework::EventHub* hub = EventHub();
  if (hub == nullptr) return nullptr;
  auto* typed = dynamic_cast<framework::FirstPersonEventHub*>(hub);
  if (typed == nullptr) {
    throw engine::InvalidCastException("FirstPersonCamera: the hub " + hub->ToString() +
                                       " is not a first-person event hub");
  }
  hub_ = typed;
  return typed;
}

framework::FirstPersonEventHub& FirstPersonCamera::RequireHub() {
  framework::FirstPersonEventHub* hub = Hub();
  if (hub == nullptr) throw engine::NullReferenceException();
  return *hub;
}

FirstPersonMotor& FirstPersonCamera::RequireMotor() {
  if (!motor_) throw engine::NullReferenceException();
  return *motor_;
}

engine::CharacterController& FirstPersonCamera::RequireController() {
  engine::CharacterController* controller = RequireMotor().Controller();
  if (controller == nullptr) throw engine::NullReferenceException();
  return *controller;
}

engine::Camera* FirstPersonCamera::Camera() {
  if (!camera_) camera_ = GetComponent<engine::Camera>();
  return camera_.get();
}

engine::Camera& FirstPersonCamera::RequireCamera() {
  engine::Camera* camera = Camera();
  if (camera == nullptr) throw engine::NullReferenceException();
  return *camera;
}

CameraLookTarget* FirstPersonCamera::LookTarget() {
  // An empty result is not remembered, so a target added later is still found, at the price of a
  // search per call until then.
  if (!look_target_) look_target_ = transform()->root()->GetComponentInChildren<CameraLookTarget>();
  return look_target_.get();
}

bool FirstPersonCamera::FirstPersonView() { return RequireHub().FirstPersonView->Get(); }

void FirstPersonCamera::AddEyeForce(const Vector3& force) { Need(eye_spring_).AddForce(force); }

void FirstPersonCamera::AddEyeForce(float x, float y, float z) { AddEyeForce(Vector3(x, y, z)); }

void FirstPersonCamera::AddJoltForce(const Vector3& force) { Need(jolt_spring_).AddForce(force); }

void FirstPersonCamera::AddJoltForce(float x, float y, float z) { AddJoltForce(Vector3(x, y, z)); }

void FirstPersonCamera::AddRollForce(float roll) { Need(roll_spring_).AddForce(Vector3(0, 0, roll)); }

void FirstPersonCamera::ApplyBlast(const Vector3& force, float minRoll, float maxRoll) {
  AddJoltForce(force);
  float roll = engine::Random::Range(minRoll, maxRoll);
  // The sign is drawn separately, so a range of 1 to 2 tilts by 1 to 2 either way and never by
  // nearly nothing.
  if (engine::Random::value() > 0.5f) roll = -roll;
  AddRollForce(roll);
}

void FirstPersonCamera::UpdateLook() {
  framework::FirstPersonEventHub& hub = RequireHub();
  // Yaw and pitch stay frozen at death, though the springs can still move the view.
  if (hub.Dead->IsRunning()) return;
  const Vector2 delta = hub.LookInput->Get();
  // No input, no wrapping or clamping: an angle set from outside stays as it was set.
  if (delta == Vector2::zero()) return;
  yaw_ += delta.x;
  pitch_ += delta.y;
  yaw_ = Mathf::Clamp(WrapAngle(yaw_), YawRange.x, YawRange.y);
  // PitchRange holds its limits with the opposite sign to pitch_, with x giving the lower bound:
  // (90, -90) clamps the pitch to -90 to 90.
  pitch_ = Mathf::Clamp(WrapAngle(pitch_), -PitchRange.x, -PitchRange.y);
}

void FirstPersonCamera::StartFieldOfViewBlend() {
  blend_end_time_ = Time::time() + FieldOfViewBlendTime;
  blend_pending_ = true;
}

void FirstPersonCamera::SnapFieldOfView() {
  RequireCamera().SetFieldOfView(field_of_view_offset_ + BaseFieldOfView);
}

void FirstPersonCamera::UpdateFieldOfView() {
  // A blend shorter than a fixed step would end before any step saw it, and its target would never
  // show: every blend gets at least its first step, which then lands on the target.
  if (blend_end_time_ <= Time::time() && !blend_pending_) return;
  blend_pending_ = false;
  // ApplyFieldOfView divides by this time, so a setting of 0 is raised first.
  FieldOfViewBlendTime = Mathf::Max(FieldOfViewBlendTime, kMinBlendTime);
  ApplyFieldOfView();
}

void FirstPersonCamera::ApplyFieldOfView() {
  engine::Camera& camera = RequireCamera();
  // Eases from the present value each step: the smooth step applied again and again.
  const float t = 1 - (blend_end_time_ - Time::time()) / FieldOfViewBlendTime;
  // With a blend time of 0.2 s and 0.05 s left, t is 0.75. Once the end time has passed, t is
  // above 1 and the result is the target itself.
  camera.SetFieldOfView(Mathf::SmoothStep(camera.fieldOfView(), BaseFieldOfView + field_of_view_offset_, t));
}

void FirstPersonCamera::UpdateShake() {
  // Last step's shake is taken back first, so the shake never drifts the view; a shake that has
  // been switched off gives its last offset back once.
  yaw_ -= current_shake_.y;
  pitch_ -= current_shake_.x;
  if (ShakeSpeed == 0) {
    current_shake_ = Vector3::zero();
    return;
  }
  current_shake_ = Vector3::Scale(framework::SmoothNoise::CenteredVector3(ShakeSpeed), ShakeAmplitude);
  yaw_ += current_shake_.y;
  pitch_ += current_shake_.x;
  // The z part is a push on the roll spring, not an offset to an angle, so the spring brings it
  // back and nothing has to be subtracted for it in the next step.
  Need(roll_spring_).AddForce(Vector3(0, 0, current_shake_.z) * Time::timeScale());
}

void FirstPersonCamera::UpdateBob() {
  if (BobAmplitude == Vector4::zero() || BobRate == Vector4::zero()) return;
  if (!FirstPersonView()) return;
  float speed = 0;
  // The speed is squared, so the bob grows faster than the pace: 3 units per second gives 9 and 6
  // gives 36, before the scale and the limit. With BobOnlyWhenGrounded set it stays 0 in the air.
  if (!BobOnlyWhenGrounded || RequireMotor().Grounded()) speed = RequireController().velocity().sqrMagnitude();
  speed = Mathf::Min(speed * BobSpeedScale, BobSpeedLimit);
  speed = framework::MathUtility::ReduceDecimals(speed, 1000);
  // Without movement the bob goes on from the last speed times kBobDecay, and the result is stored
  // as the next step's last speed, so it trails off step by step instead of being cut.
  if (speed == 0) speed = Mathf::Min(last_bob_speed_ * kBobDecay, BobSpeedLimit);
  bob_speed_ = speed;
  bob_amplitude_ = Vector4(speed * BobAmplitude.x * 0.0001f, speed * BobAmplitude.y * -0.0001f,
                           speed * BobAmplitude.z * 0.0001f, speed * BobAmplitude.w * 0.0001f);
  bob_value_ = Vector4(framework::MathUtility::TimeWave(BobRate.x * 10, bob_amplitude_.x, 0),
                       framework::MathUtility::TimeWave(BobRate.y * 10, bob_amplitude_.y, 0),
                       framework::MathUtility::TimeWave(BobRate.z * 10, bob_amplitude_.z, 0),
                       framework::MathUtility::TimeWave(BobRate.w * 10, bob_amplitude_.w, 0));
  Need(eye_spring_).AddForce(Vector3(bob_value_.x, bob_value_.y, bob_value_.z) * Time::timeScale());
  // The fourth bob component is a roll; the first three push the eye.
  AddRollForce(bob_value_.w * Time::timeScale());
  last_bob_speed_ = speed;
  DetectStep(speed, bob_value_.y);
}

void FirstPersonCamera::DetectStep(float speed, float verticalBob) {
  if (StepCallback.IsEmpty()) return;
  // Returns before the bob is recorded, so after a slow stretch the first comparison is with the
  // value from before it.
  if (speed < StepThreshold) return;
  const float previous = last_vertical_bob_;
  last_vertical_bob_ = verticalBob;
  const bool rising = previous < verticalBob;
  // A step is the turn from falling to rising, the low point of the wave. For bobs of -0.2, -0.3
  // and -0.25 the callback runs at -0.25, and not again until the bob has fallen once more.
  if (rising && !bob_rising_) StepCallback();
  bob_rising_ = rising;
}

void FirstPersonCamera::UpdateStrafeRoll() {
  // Only the sideways part of the velocity rolls the view: strafing at 5 units per second gives
  // 0.08 at time scale 1, before StrafeRollFactor.
  const Vector3 local =
      transform()->InverseTransformDirection(RequireController().velocity() * 0.016f) * Time::timeScale();
  AddRollForce(local.x * StrafeRollFactor);
}

void FirstPersonCamera::UpdateQuake() {
  framework::FirstPersonEventHub* hub = Hub();
  if (hub == nullptr || !hub->Quake->IsRunning()) return;
  TransformSpring& eye = Need(eye_spring_);
  // With the eye at or above its rest height the vertical force changes sign, so an upward jolt of
  // 0.2 pushes down by 0.2. The changed value is written back, and another fixed step before the
  // next ActivityShake update reads that one.
  if (eye.State.y >= eye.RestState.y) {
    Vector3 quake = hub->QuakeForce->Get();
    quake.y = -quake.y;
    hub->QuakeForce->Set(quake);
  }
  const Vector3 quake = hub->QuakeForce->Get();
  eye.AddForce(quake * QuakeEyeFactor);
  // Ties the tilt to the sway: a sideways force of 0.1 rolls by -0.2 times QuakeRollFactor.
  Need(roll_spring_).AddForce(Vector3(0, 0, quake.x * -2) * QuakeRollFactor);
}

void FirstPersonCamera::StepSprings() {
  Need(eye_spring_).FixedUpdate();
  Need(jolt_spring_).FixedUpdate();
  Need(roll_spring_).FixedUpdate();
}

void FirstPersonCamera::SnapSprings() {
  if (eye_spring_) {
    eye_spring_->RestState = EyeOffset;
    eye_spring_->State = EyeOffset;
    // Setting the state alone would leave the spring in motion; stopping it as well makes it stay
    // at rest.
    eye_spring_->Stop(true);
  }
  if (jolt_spring_) {
    jolt_spring_->RestState = Vector3::zero();
    jolt_spring_->State = Vector3::zero();
    jolt_spring_->Stop(true);
  }
  if (roll_spring_) {
    roll_spring_->RestState = Vector3::zero();
    roll_spring_->State = Vector3::zero();
    roll_spring_->Stop(true);
  }
}

// Leaves each spring's state where it is, unlike SnapSprings. The bob speeds are cleared too, or
// the decay in UpdateBob would go on pushing the stopped springs.
void FirstPersonCamera::StopSprings() {
  if (eye_spring_) eye_spring_->Stop(true);
  if (jolt_spring_) jolt_spring_->Stop(true);
  if (roll_spring_) roll_spring_->Stop(true);
  bob_speed_ = 0;
  last_bob_speed_ = 0;
}

void FirstPersonCamera::SnapAll() {
  SnapSprings();
  SnapFieldOfView();
  // The blend this starts finds the field of view already at its target, so nothing visible
  // changes.
  Refresh();
}

void FirstPersonCamera::SetRotation(const Vector2& angle, bool snap) {
  SetAngle(angle);
  if (snap) SnapAll();
}

void FirstPersonCamera::SetRotation(const Vector2& angle) { SetRotation(angle, true); }

void FirstPersonCamera::SetRotation(const Vector2& angle, bool snap, bool /*unused*/) { SetRotation(angle, snap); }

void FirstPersonCamera::UpdateThirdPerson() {
  // A zero offset ends the step here, so neither the pinned view nor the look point is updated.
  if (ThirdPersonOffset == Vector3::zero()) return;
  engine::Transform* own = transform();
  // The zero vector stands for "not pinned"; OnStop_PinCamera puts it back.
  if (fixed_position_ != Vector3::zero()) {
    own->SetPosition(fixed_position_);
    CameraLookTarget* target = LookTarget();
    const engine::Transform* aim = target != nullptr ? target->transform() : Root();
    own->LookAt(aim->position() + Vector3::up());
    return;
  }
  if (FirstPersonView()) {
    head_displacement_ = Vector3::zero();
    third_person_blend_ = 0;
  } else {
    // Begins at 0 on leaving first person and closes a share of deltaTime of the gap per frame,
    // about a sixtieth at 60 frames per second, so the camera glides out from the head.
    third_person_blend_ = Mathf::Lerp(third_person_blend_, 1, Time::deltaTime());
    // Holds the head's position for now; the camera's new position is subtracted below, which
    // leaves the way from the camera to the head.
    head_displacement_ = own->position();
    const Vector3 local = own->localPosition();
    if (local.z > kThirdPersonMinLocalZ) own->SetLocalPosition(Vector3(local.x, local.y, kThirdPersonMinLocalZ));
    const Vector3 position = own->position();
    const Vector3 goal = position + own->right() * ThirdPersonOffset.x + own->up() * ThirdPersonOffset.y +
                         own->forward() * ThirdPersonOffset.z;
    own->SetPosition(Vector3::Lerp(position, goal, third_person_blend_));
    head_displacement_ -= own->position();
    // Runs whatever AvoidClipping says, because the move away from the head may have put the
    // camera into a wall.
    ResolveClipping();
  }
  look_point_ = FindLookPoint();
}

Vector3 FirstPersonCamera::FindLookPoint() {
  engine::Transform* own = transform();
  const Vector3 position = own->position();
  const Vector3 far = position + own->forward() * kLookDistance;
  if (FirstPersonView()) return far;
  // Triggers are looked through, not at.
  if (engine::Physics::Linecast(position, far, look_hit_, kMask, engine::QueryTriggerInteraction::Ignore) &&
      Root()->InverseTransformPoint(look_hit_.point()).z > 0) {
    // A hit counts only in front of the player: with the camera behind, something between the two
    // must not become the look point.
    return look_hit_.point();
  }
  return far;
}

void FirstPersonCamera::ResolveClipping() {
  FirstPersonMotor& motor = RequireMotor();
  engine::Transform* body = motor.transform();
  engine::Transform* own = transform();
  const Vector3 head = body->TransformPoint(Vector3(0, EyeOffset.y, 0));
  // The camera follows the motor's smoothed position, so in third person the head point is shifted
  // from the real body position to the smoothed one.
  const Vector3 lag = FirstPersonView() ? Vector3::zero() : body->position() - motor.SmoothPosition();
  clip_start_ = head - lag;
  const float radius = RequireController().radius();
  const Vector3 position = own->position();
  // The line goes one controller radius beyond the camera, so a wall is found before the camera
  // touches it: a camera 2 units out with radius 0.5 is tested to 2.5.
  clip_end_ = position + (position - clip_start_).normalized() * radius;
  clip_correction_ = Vector3::zero();
  // Triggers are passed through: one in front of a wall must not hide the wall.
  if (engine::Physics::Linecast(clip_start_, clip_end_, clip_hit_, kMask, engine::QueryTriggerInteraction::Ignore)) {
    const Vector3 hit = clip_hit_.point();
    // Places the camera a radius short of the wall on the same line: a hit at 1.8 with radius 0.5
    // puts it 1.3 from the start.
    own->SetPosition(hit - (hit - clip_start_).normalized() * radius);
    clip_correction_ = hit - clip_end_;
  }
  const Vector3 local = own->localPosition();
  // Has to follow the pull toward the head, which can change the height.
  if (local.y < MinEyeHeight) own->SetLocalPosition(Vector3(local.x, MinEyeHeight, local.z));
}

Vector3 FirstPersonCamera::OnGet_LookDirection() {
  return (RequireHub().LookPoint->Get() - transform()->position()).normalized();
}

void FirstPersonCamera::OnMessage_FallImpact(float impact) {
  // The sign of the impact does not matter, only its size.
  const float x = std::fabs(impact * 55);
  const float dip = Mathf::SmoothStep(0, 1, x * LandingDipFactor);
  // Smoothing twice holds back the roll of light landings: 0.25 becomes about 0.16 and then about
  // 0.07.
  const float roll = Mathf::SmoothStep(0, 1, Mathf::SmoothStep(0, 1, x * LandingRollFactor));
  // Spread over LandingDipFrames, so the view sinks on landing rather than jerking down in one
  // step.
  if (eye_spring_) eye_spring_->AddSpreadForce(Vector3(0, -1, 0) * dip, static_cast<float>(LandingDipFrames));
  if (roll_spring_) {
    const float r = engine::Random::value() > 0.5f ? 2 * roll : -2 * roll;
    roll_spring_->AddSpreadForce(Vector3(0, 0, r), static_cast<float>(LandingRollFrames));
  }
}

void FirstPersonCamera::OnMessage_HeadImpact(float impact) {
  TransformSpring& roll = Need(roll_spring_);
  // A view already rolled to the limit takes no further force, so repeated knocks do not keep
  // adding up.
  if (roll.State.z > -kRollLimit && roll.State.z < kRollLimit) {
    roll.AddForce(Vector3(0, 0, impact * 20 * Time::timeScale()));
  }
}

void FirstPersonCamera::OnMessage_GroundStomp(float strength) { AddJoltForce(Vector3(0, -1, 0) * strength); }

// Mostly a downward push: strength 0.5 gives (0.5, -5, 0.5). The roll stays between 1 and 2 either
// way, whatever the strength.
void FirstPersonCamera::OnMessage_BombShake(float strength) { ApplyBlast(Vector3(1, -10, 1) * strength, 1, 2); }

void FirstPersonCamera::OnStart_Zoom() {
  // Zooming ends running.
  if (framework::FirstPersonEventHub* hub = Hub()) hub->Run->SetRunning(false);
}

// Works with OnStart_Zoom to keep the two apart: zooming stops a run, and a run cannot begin until
// the zoom has ended. Without a hub running is allowed.
bool FirstPersonCamera::CanStart_Run() {
  framework::FirstPersonEventHub* hub = Hub();
  return hub == nullptr || !hub->Zoom->IsRunning();
}

void FirstPersonCamera::OnStart_PinCamera() {
  if (FirstPersonView()) return;
  fixed_position_ = transform()->position() - head_displacement_;
}

void FirstPersonCamera::OnStop_PinCamera() {
  if (FirstPersonView()) return;
  fixed_position_ = Vector3::zero();
  // The next unpinned frame then starts at the head and glides out again.
  third_person_blend_ = 0;
}

void FirstPersonCamera::OnMessage_ToggleView() {
  framework::FirstPersonEventHub& hub = RequireHub();
  hub.FirstPersonView->Set(!hub.FirstPersonView->Get());
}

LANTERN_REGISTER(FirstPersonCamera) {
  LANTERN_FIELD(BaseFieldOfView);
  LANTERN_FIELD(FieldOfViewBlendTime);
  LANTERN_FIELD(EyeOffset);
  LANTERN_FIELD(MinEyeHeight);
  LANTERN_FIELD(EyeSpringStiffness);
  LANTERN_FIELD(EyeSpringDamping);
  LANTERN_FIELD(JoltSpringStiffness);
  LANTERN_FIELD(JoltSpringDamping);
  LANTERN_FIELD(LandingDipFactor);
  LANTERN_FIELD(LandingDipFrames);
  LANTERN_FIELD(QuakeEyeFactor);
  LANTERN_FIELD(PitchRange);
  LANTERN_FIELD(YawRange);
  LANTERN_FIELD(RollSpringStiffness);
  LANTERN_FIELD(RollSpringDamping);
  LANTERN_FIELD(LandingRollFactor);
  LANTERN_FIELD(LandingRollFrames);
  LANTERN_FIELD(StrafeRollFactor);
  LANTERN_FIELD(QuakeRollFactor);
  LANTERN_FIELD(ThirdPersonOffset);
  LANTERN_FIELD(ShakeSpeed);
  LANTERN_FIELD(ShakeAmplitude);
  LANTERN_FIELD(BobRate);
  LANTERN_FIELD(BobAmplitude);
  LANTERN_FIELD(BobSpeedScale);
  LANTERN_FIELD(BobSpeedLimit);
  LANTERN_FIELD(BobOnlyWhenGrounded);
  LANTERN_FIELD(StepThreshold);
  LANTERN_FIELD(AvoidClipping);
  // Run-time state: not public, or every change of state would put it back to the default's.
  t.Field("motor", &FirstPersonCamera::motor_, engine::Access::Private);
  t.Field("fieldOfViewOffset", &FirstPersonCamera::field_of_view_offset_, engine::Access::Private);
  t.Field("fixedPosition", &FirstPersonCamera::fixed_position_, engine::Access::Private);
  t.Field("lookPoint", &FirstPersonCamera::look_point_, engine::Access::Private);
  t.Field("pitch", &FirstPersonCamera::pitch_, engine::Access::Private);
  t.Field("yaw", &FirstPersonCamera::yaw_, engine::Access::Private);
  // The hub finds these handlers by their registered names, so renaming a method here also changes
  // what it answers to.
  LANTERN_CALLABLE(OnGet_LookPoint);
  LANTERN_CALLABLE(OnGet_LookDirection);
  LANTERN_CALLABLE(OnGet_AimDirection);
  LANTERN_CALLABLE(OnMessage_FallImpact);
  LANTERN_CALLABLE(OnMessage_HeadImpact);
  LANTERN_CALLABLE(OnMessage_GroundStomp);
  LANTERN_CALLABLE(OnMessage_BombShake);
  LANTERN_CALLABLE(OnStart_Zoom);
  LANTERN_CALLABLE(CanStart_Run);
  LANTERN_CALLABLE(OnGet_Rotation);
  LANTERN_CALLABLE(OnSet_Rotation);
  LANTERN_CALLABLE(OnMessage_SnapCamera);
  LANTERN_CALLABLE(OnStart_PinCamera);
  LANTERN_CALLABLE(OnStop_PinCamera);
  LANTERN_CALLABLE(OnGet_CameraPresent);
  LANTERN_CALLABLE(OnMessage_ToggleView);
}

}  // namespace player
