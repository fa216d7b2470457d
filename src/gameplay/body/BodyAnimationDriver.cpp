/*
 * Drives a player's body model each frame: turns it after the look direction, bends a chain of
 * spine bones towards the gaze and feeds the Animator. Start checks the bones, then builds the
 * chain with its weights and reference directions, which BendSpine reads by the same index.
 * UpdateFrame runs the steps in a fixed order, each using results of earlier ones. The event hub
 * supplies look, velocity and activities, and its events reach the pose and cue handlers by name.
 * The attack pose is lowered through a shared timer, PoseTimer.
 */
#include "gameplay/body/BodyAnimationDriver.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "framework/FrameworkUtility.h"
#include "framework/LayerUtility.h"
#include "framework/MathUtility.h"
#include "framework/TimerScheduler.h"
#include "framework/Utility3D.h"
#include "gameplay/body/BodyAnimatorParameters.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/ProjectileEmitter.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "player/FirstPersonMotor.h"

#include <cmath>

namespace gameplay {

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;
using framework::HandlerPrefix;
using framework::TimerCallback;
using framework::TimerScheduler;
using P = BodyAnimatorParameters;

namespace {

// The sphere starts with its underside 0.5 - 0.4 = 0.1 above the body's origin and ends with it
// 0.9 below, so ground within that span counts as contact.
constexpr float kGroundCastRadius = 0.4f;
constexpr float kGroundCastLift = 0.5f;
constexpr float kGroundCastDistance = 1.0f;
// Compared with the whole velocity, vertical part included, when choosing the yaw behaviour; the
// Animator's moving flag uses the smaller horizontal limit below.
constexpr float kMovingSpeed = 0.1f;
constexpr float kMovingHorizontally = 0.01f;
constexpr float kParameterDeadZone = 0.03f;
constexpr float kSnapEpsilon = 0.0001f;
constexpr float kTurnSampleInterval = 0.1f;
constexpr float kCrouchTurnFactor = 100;
constexpr float kStandTurnFactor = 0.2f;
// A factor per update, not per second, applied while the root's rounded yaw stays the same.
constexpr float kStillRootTurnDecay = 0.6f;

std::string Handler(const char* prefix, const char* event) { return std::string(prefix) + event; }

}  // namespace

// Fields and callables are registered by name, so renaming a member also changes the name it is
// registered under.
LANTERN_REGISTER(BodyAnimationDriver) {
  LANTERN_FIELD(SetupValid);
  LANTERN_FIELD(LookTarget);
  LANTERN_FIELD(LookTargetDepth);
  LANTERN_FIELD(LookPivotDirty);
  LANTERN_FIELD(TopBone);
  LANTERN_FIELD(BottomBone);
  LANTERN_FIELD(MaxSpinePitch);
  LANTERN_FIELD(SpinePitchSpeed);
  LANTERN_FIELD(AimFollowSpeed);
  LANTERN_FIELD(PitchWeightBlend);
  LANTERN_FIELD(BoneChain);
  LANTERN_FIELD(ReferenceUps);
  LANTERN_FIELD(ReferenceForwards);
  LANTERN_FIELD(HeadYawOffset);
  LANTERN_FIELD(SpinePitch);
  LANTERN_FIELD(BoneWeights);
  LANTERN_FIELD(CurrentWeights);
  LANTERN_FIELD(TargetWeights);
  LANTERN_FIELD(HeadAim);
  LANTERN_FIELD(FlatAim);
  LANTERN_FIELD(SavedPivotAngles);
  LANTERN_FIELD(GazePointCache);
  LANTERN_FIELD(MaxHeadYaw);
  LANTERN_FIELD(StandTurnSpeed);
  LANTERN_FIELD(MoveTurnSpeed);
  LANTERN_FIELD(PreviousBodyYaw);
  LANTERN_FIELD(CurrentBodyYaw);
  LANTERN_FIELD(TargetBodyYaw);
  LANTERN_FIELD(LastRootYaw);
  LANTERN_FIELD(ClimbOffset);
  LANTERN_FIELD(ForwardParam);
  LANTERN_FIELD(SideParam);
  LANTERN_FIELD(TurnParam);
  LANTERN_FIELD(TurnTarget);
  LANTERN_FIELD(WalkMaxSpeed);
  LANTERN_FIELD(RunMaxSpeed);
  LANTERN_FIELD(CrouchMaxSpeed);
  LANTERN_FIELD(SnapWeights);
  LANTERN_FIELD(Grounded);
  LANTERN_FIELD(NextTurnSample);
  LANTERN_FIELD(ShowDebugMarkers);
  LANTERN_FIELD(rest_local_position_, Private);
  // The hub's values and the handlers bound to its events by name.
  LANTERN_CALLABLE(BodyYawAngle);
  // The alias joins a handler prefix to an event name, which is how the hub finds the handler. A
  // changed spelling still compiles but no longer matches the event.
  LANTERN_CALLABLE_ALIAS(BodyYawAngle, Handler(HandlerPrefix::kGet, "BodyYaw"));
  LANTERN_CALLABLE(SetBodyYawAngle);
  LANTERN_CALLABLE_ALIAS(SetBodyYawAngle, Handler(HandlerPrefix::kSet, "BodyYaw"));
  LANTERN_CALLABLE(GazePointValue);
  LANTERN_CALLABLE_ALIAS(GazePointValue, Handler(HandlerPrefix::kGet, "LookPoint"));
  LANTERN_CALLABLE(GazeDirection);
  LANTERN_CALLABLE(BeginAttackPose);
  LANTERN_CALLABLE_ALIAS(BeginAttackPose, Handler(HandlerPrefix::kStart, "Attack"));
  LANTERN_CALLABLE(SchedulePoseEndA);
  LANTERN_CALLABLE(SchedulePoseEndB);
  // Only this one of the two identical schedulers is bound to the end of an attack;
  // RaiseAttackPose calls the other directly.
  LANTERN_CALLABLE_ALIAS(SchedulePoseEndB, Handler(HandlerPrefix::kStop, "Attack"));
  LANTERN_CALLABLE(FireCue1);
  LANTERN_CALLABLE_ALIAS(FireCue1, Handler(HandlerPrefix::kStart, "Climb"));
  LANTERN_CALLABLE(FireCue2);
  LANTERN_CALLABLE_ALIAS(FireCue2, Handler(HandlerPrefix::kStart, "Jump"));
  LANTERN_CALLABLE(FireCue3);
  LANTERN_CALLABLE_ALIAS(FireCue3, Handler(HandlerPrefix::kStart, "Reload"));
  LANTERN_CALLABLE(FlushPoseTimer);
  LANTERN_CALLABLE_ALIAS(FlushPoseTimer, Handler(HandlerPrefix::kStop, "SetWeapon"));
  LANTERN_CALLABLE(RequestLookPivotSync);
  LANTERN_CALLABLE_ALIAS(RequestLookPivotSync, Handler(HandlerPrefix::kMessage, "Stop"));
  LANTERN_CALLABLE(ToggleSnapAndSync);
  LANTERN_CALLABLE_ALIAS(ToggleSnapAndSync, Handler(HandlerPrefix::kMessage, "ToggleView"));
  LANTERN_CALLABLE(RaiseAttackPose);
  LANTERN_CALLABLE(LowerAttackPose);
  LANTERN_CALLABLE(LowerAttackPoseUnlessAttacking);
  LANTERN_CALLABLE(RejectAndRemove);
}

BodyAnimationDriver::BodyAnimationDriver() = default;

// Lookups -----------------------------------------------------------------------------------------

framework::PlayerEventHub* BodyAnimationDriver::Hub() {
  // Looked up from the root because the hub may sit on another branch than the body. An empty
  // result is not kept as an answer: the next call searches again, so callers must handle null.
  if (!hub_) hub_ = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>();
  return hub_.get();
}

WeaponSelector* BodyAnimationDriver::Selector() {
  if (!selector_) selector_ = transform()->root()->gameObject()->GetComponentInChildren<WeaponSelector>();
  return selector_.get();
}

engine::Animator* BodyAnimationDriver::BodyAnimator() {
  // Unlike the hub and selector, the Animator is sought on this object alone.
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  return animator_.get();
}

engine::Renderer* BodyAnimationDriver::BodyRenderer() {
  // The body model's own renderer: the first under the root may well be a weapon's, which sits
  // under the camera ahead of the body.
  if (!renderer_) renderer_ = GetComponentInChildren<engine::Renderer>(true);
  if (!renderer_) renderer_ = transform()->root()->gameObject()->GetComponentInChildren<engine::Renderer>(true);
  return renderer_.get();
}

bool BodyAnimationDriver::FirstPersonView() {
  framework::PlayerEventHub* hub = Hub();
  // Without a hub the view counts as third person.
  return hub != nullptr && hub->FirstPersonView->Get();
}

engine::Vector2 BodyAnimationDriver::LookRotation() {
  framework::PlayerEventHub* hub = Hub();
  return hub != nullptr ? hub->Rotation->Get() : engine::Vector2();
}

bool BodyAnimationDriver::AnimatorBool(Parameter parameter) {
  engine::Animator* animator = BodyAnimator();
  return animator != nullptr && animator->GetBool(parameter_ids_[parameter]);
}

void BodyAnimationDriver::SetAnimatorBool(Parameter parameter, bool value) {
  if (engine::Animator* animator = BodyAnimator()) animator->SetBool(parameter_ids_[parameter], value);
}

Transform* BodyAnimationDriver::HeadBone() const {
  // The chain runs from TopBone down to BottomBone, so the front is the head end. Null for an
  // empty chain or a lost bone.
  return BoneChain.empty() || !BoneChain.front() ? nullptr : BoneChain.front()->transform();
}

Transform* BodyAnimationDriver::ChainParent() const {
  // The parent of the lowest bone lies outside the chain and is not turned by BendSpine, which
  // makes it a steady frame for all the bones.
  return BoneChain.empty() || !BoneChain.back() ? nullptr : BoneChain.back()->transform()->parent();
}

// Lifecycle ---------------------------------------------------------------------------------------

void BodyAnimationDriver::OnEnable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->AttachListener(this);
}

void BodyAnimationDriver::OnDisable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->DetachListener(this);
}

void BodyAnimationDriver::Start() {
  // Taken before the first update moves the body, since UpdateBodyPosition places it from this
  // value. ValidateSetup must also precede BuildBoneChain, which reads SetupValid.
  rest_local_position_ = transform()->localPosition();
  ValidateSetup();
  InitParameterHashes();
  BuildBoneChain();
  CalibrateMaxSpeeds();
}

void BodyAnimationDriver::RejectAndRemove() {
  engine::Debug::LogError(std::string(kErrorPrefix) + ToString() + kRejected);
  // Destroys this component at once, so nothing may touch its members after this call.
  engine::Object::DestroyImmediate(this);
}

// Set-up ------------------------------------------------------------------------------------------

bool BodyAnimationDriver::ValidateSetup() {
  bool valid = true;
  if (!TopBone) {
    engine::Debug::LogError(std::string(kErrorPrefix) + ToString() + kNoTopBone);
    valid = false;
  }
  if (!BottomBone) {
    engine::Debug::LogError(std::string(kErrorPrefix) + ToString() + kNoBottomBone);
    valid = false;
  }
  Transform* root = transform()->root();
  // The hierarchy checks dereference both bones, so they run only when both are assigned.
  if (valid) {
    for (engine::GameObject* bone : {TopBone.get(), BottomBone.get()}) {
      if (!framework::FrameworkUtility::IsDescendant(bone->transform(), root)) {
        ReportBoneOutsideRoot(bone);
        valid = false;
      }
    }
  }
  // BuildBoneChain climbs from the top bone to the bottom one. On separate branches it would miss
  // the bottom bone and climb up to the root.
  if (valid && !framework::FrameworkUtility::IsDescendant(TopBone->transform(), BottomBone->transform())) {
    engine::Debug::LogError(std::string(kErrorPrefix) + ToString() + kTopNotUnderBottom);
    valid = false;
  }
  if (!valid) {
    // Both flags matter: BuildBoneChain stops on SetupValid, and UpdateFrame disables the
    // component again if it is enabled while the set-up is still marked invalid.
    SetupValid = false;
    SetEnabled(false);
  }
  return valid;
}

void BodyAnimationDriver::ReportBoneOutsideRoot(engine::GameObject* bone) {
  engine::Debug::LogError(std::string(kBoneOutsideLead) + bone->ToString() + kBoneOutsideMiddle + ToString() +
                          kBoneOutsideTail);
}

void BodyAnimationDriver::InitParameterHashes() {
  // Ids are stored by position, so the Parameter values must follow the order of P::kAll. The
  // assertion checks the count only; a swapped pair would still compile.
  static_assert(P::kAll.size() == kParameterCount);
  for (size_t i = 0; i < P::kAll.size(); ++i) parameter_ids_[i] = engine::Animator::StringToHash(P::kAll[i].name);
}

void BodyAnimationDriver::BuildBoneChain() {
  if (!SetupValid) return;
  BoneChain.clear();
  // The walk stops at the bottom bone's parent, so the bottom bone itself is included. If it has
  // no parent, the walk ends at null.
  Transform* stop = BottomBone->transform()->parent();
  for (Transform* bone = TopBone->transform(); bone != nullptr && bone != stop; bone = bone->parent())
    BoneChain.emplace_back(bone->gameObject());
  ReferenceUps.clear();
  ReferenceForwards.clear();
  // Weights come first because building them may erase lost bones; the reference directions are
  // then captured for the chain as it remains.
  BoneWeights = BuildBoneWeights(BoneChain);
  CurrentWeights = BoneWeights;
  TargetWeights = BoneWeights;
  CaptureReferenceDirections();
}

std::vector<float> BodyAnimationDriver::BuildBoneWeights(std::vector<engine::Ref<engine::GameObject>>& chain) {
  std::vector<float> weights;
  const size_t n = chain.size();
  // Walking from the end means an erased entry does not shift those still to be visited. The first
  // weight pushed is the largest and belongs to the top bone.
  for (size_t b = n; b >= 1; --b) {
    if (b - 1 < chain.size() && !chain[b - 1]) {
      chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(b - 1));
      continue;
    }
    const float t = Mathf::Lerp(0, 1, static_cast<float>(b) / static_cast<float>(chain.size()));
    // Cubing favours the top of the chain. Three bones give 1, 0.296 and 0.037, which become 0.75,
    // 0.222 and 0.028 after dividing by their sum.
    weights.push_back(t * t * t);
  }
  if (!chain.empty()) {
    float sum = 0;
    for (float w : weights) sum += w;
    // The weights add up to 1, so the shares of a turn given to the bones add up to about the
    // whole turn. An empty chain skips this and avoids dividing by zero.
    for (float& w : weights) w /= sum;
  }
  return weights;
}

void BodyAnimationDriver::CaptureReferenceDirections() {
  Transform* parent = ChainParent();
  const Quaternion parentRotation = parent != nullptr ? parent->rotation() : Quaternion::identity();
  // The body's rotation in the chain parent's frame. Its forward and up are stored once per bone,
  // and BendSpine passes the same parent's rotation as reference so that they keep their meaning
  // as the parent turns.
  const Quaternion q = Quaternion::Inverse(parentRotation) * transform()->rotation();
  for (size_t i = 0; i < BoneChain.size(); ++i) {
    ReferenceForwards.push_back(q * Vector3::forward());
    ReferenceUps.push_back(q * Vector3::up());
  }
}

void BodyAnimationDriver::CalibrateMaxSpeeds() {
  framework::PlayerEventHub* hub = Hub();
  // Without body yaw tracking the fixed speeds are used and no motor is looked for.
  if (hub == nullptr || !hub->BodyYawTracking->Get()) {
    WalkMaxSpeed = kRemoteWalkSpeed;
    RunMaxSpeed = kRemoteRunSpeed;
    CrouchMaxSpeed = kRemoteCrouchSpeed;
    return;
  }
  auto* motor = transform()->root()->gameObject()->GetComponentInChildren<player::FirstPersonMotor>();
  // With no motor the speeds keep the values they already have.
  if (motor == nullptr) return;
  WalkMaxSpeed = motor->GetStateTopSpeed(kWalkState);
  RunMaxSpeed = motor->GetStateTopSpeed(kRunState);
  CrouchMaxSpeed = motor->GetStateTopSpeed(kCrouchState);
}

float BodyAnimationDriver::CurrentMaxSpeed() {
  framework::PlayerEventHub* hub = Hub();
  // Run is tested before crouch, so it wins when both are active.
  if (hub != nullptr && hub->Run->IsRunning()) return RunMaxSpeed;
  if (hub != nullptr && hub->Crouch->IsRunning()) return CrouchMaxSpeed;
  return WalkMaxSpeed;
}

// The frame ---------------------------------------------------------------------------------------

void BodyAnimationDriver::UpdateFrame() {
  // At time scale 0 the whole update is skipped, which freezes body, spine and Animator parameters
  // together.
  if (Time::timeScale() == 0) return;
  if (!SetupValid) {
    SetEnabled(false);
    return;
  }
  // Order matters: the yaw moves the frame the spine is bent in, UpdateSpeeds measures the turn
  // from the two yaws UpdateBodyYaw leaves, and the Animator gets its values after ground contact
  // and speeds are known.
  UpdateBodyPosition();
  UpdateGrounded();
  UpdateBodyYaw();
  BendSpine();
  UpdateSpeeds();
  UpdateAnimatorParameters();
  UpdateDebugMarkers();
  SyncLookPivot();
}

void BodyAnimationDriver::UpdateBodyPosition() {
  // Placed from the rest pose every update: nothing else puts the body back between updates, and
  // an offset added to the last position would carry the body further each frame.
  framework::PlayerEventHub* hub = Hub();
  // The climb offset applies in third person only; in first person the body stays at its rest
  // position.
  const bool climbing = hub != nullptr && !hub->FirstPersonView->Get() && hub->Climb->IsRunning();
  transform()->SetLocalPosition(climbing ? rest_local_position_ + ClimbOffset : rest_local_position_);
}

void BodyAnimationDriver::UpdateGrounded() {
  Grounded = engine::Physics::SphereCast(transform()->position() + Vector3::up() * kGroundCastLift, kGroundCastRadius,
                                         Vector3::down(), GroundHit, kGroundCastDistance,
                                         framework::LayerUtility::PlayerBlockerMask);
}

void BodyAnimationDriver::UpdateBodyYaw() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  const float dt = Time::deltaTime();
  const float rootYaw = transform()->root()->eulerAngles().y;
  const float speed = hub->Velocity->Get().magnitude();
  PreviousBodyYaw = CurrentBodyYaw;
  const float rate = speed > kMovingSpeed ? MoveTurnSpeed : StandTurnSpeed;
  CurrentBodyYaw = Mathf::LerpAngle(CurrentBodyYaw, TargetBodyYaw, dt * rate);
  // Keeps the running angle within one turn either way, so it does not grow as the player keeps
  // turning.
  if (CurrentBodyYaw < -360) CurrentBodyYaw += 360;
  if (CurrentBodyYaw > 360) CurrentBodyYaw -= 360;
  transform()->SetEulerAngles(Vector3(0, CurrentBodyYaw, 0));

  const float lookYaw = hub->Rotation->Get().y;
  // The signed way from the look yaw to the body yaw, by the shorter side: look 100 and body 40
  // give -60.
  HeadYawOffset = Mathf::DeltaAngle(lookYaw, transform()->eulerAngles().y);
  if (HeadYawOffset > 90 || HeadYawOffset < -90) {
    // The body may trail the look by at most a quarter turn. With look and root at 0 and the body
    // at 120 it is set to 90. The target moves too, or the next blend would pull the body back
    // out.
    transform()->SetEulerAngles(Vector3(0, rootYaw + (HeadYawOffset > 90 ? 90.0f : -90.0f), 0));
    CurrentBodyYaw = transform()->eulerAngles().y;
    TargetBodyYaw = CurrentBodyYaw;
  }
  // Brings the angle to the look's side of the wrap: look 10 and body 350 differ by 340, so the
  // body becomes -10. The previous yaw shifts equally, which keeps the difference used for the
  // turn value.
  if (std::fabs(lookYaw - CurrentBodyYaw) > 180) {
    const float shift = CurrentBodyYaw > 0 ? -360.0f : 360.0f;
    CurrentBodyYaw += shift;
    PreviousBodyYaw += shift;
  }
  const bool crouchAiming = hub->Crouch->IsRunning() && (hub->Attack->IsRunning() || hub->Zoom->IsRunning());
  // A standing body holds its heading while the head turns, until the offset passes MaxHeadYaw.
  // The target then closes a tenth of the gap per update, whatever the frame time: from 0 towards
  // 50 it goes to 5, then 9.5.
  if (HeadYawOffset > MaxHeadYaw || HeadYawOffset < -MaxHeadYaw || speed > kMovingSpeed || crouchAiming)
    TargetBodyYaw = Mathf::LerpAngle(TargetBodyYaw, rootYaw, 0.1f);
}

void BodyAnimationDriver::BendSpine() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr || hub->Climb->IsRunning()) return;
  Transform* head = HeadBone();
  Transform* chainParent = ChainParent();
  const size_t n = BoneChain.size();
  // The loop indexes the weights and references by bone, so it needs a chain of the length the
  // weights were built for.
  if (head == nullptr || n == 0 || BoneWeights.size() != n) return;
  const float dt = Time::deltaTime();
  const bool firstPerson = hub->FirstPersonView->Get();
  // These flags are read back from the Animator, and UpdateAnimatorParameters runs later in the
  // frame, so zoom, crouch and movement are those of the previous update.
  const bool aiming = (firstPerson || AnimatorBool(kAttackPoseId) || AnimatorBool(kZoomPoseId)) &&
                      !AnimatorBool(kCrouchPoseId);
  const bool moving = AnimatorBool(kMovePoseId);
  const engine::Vector2 look = hub->Rotation->Get();
  for (size_t i = 0; i < n; ++i) {
    if (!BoneChain[i]) continue;
    Transform* bone = BoneChain[i]->transform();
    // Aiming reverses the shares: with weights 0.75, 0.222 and 0.028 the bottom bone now takes
    // 0.75 and the upper body turns more as one piece, instead of the head doing most of it.
    TargetWeights[i] = aiming ? BoneWeights[n - 1 - i] : BoneWeights[i];
    // SnapWeights holds the previous pass's moving flag, so the first update after stopping takes
    // the new weights at once. Otherwise they ease over below.
    if (SnapWeights && !moving) CurrentWeights[i] = TargetWeights[i];
    const float c = CurrentWeights[i];
    CurrentWeights[i] = Mathf::SmoothStep(c, Mathf::LerpAngle(c, TargetWeights[i], dt * 10), dt * 20);

    // Computed again per bone because turning a lower bone moves the head, and with it both the
    // gaze point and the aim.
    const Vector3 gaze = ComputeGazePoint();
    const Vector3 headAt = head->position();
    if (!firstPerson) {
      LookTarget = gaze;
      const Vector3 d = transform()->InverseTransformDirection(LookTarget - headAt);
      LookTargetDepth = d.z;
      // A target behind the body is pushed forward to the plane through the head: a depth of -2
      // adds 2 along the body's forward. This keeps the spine from being asked to bend backwards.
      if (d.z < 0) LookTarget = LookTarget + transform()->forward() * -d.z;
      // This smoothing runs once per bone, not once per frame, so a longer chain follows the gaze
      // faster. First person below takes the aim without smoothing.
      HeadAim = Vector3::Slerp(HeadAim, LookTarget - headAt, dt * AimFollowSpeed);
    } else {
      HeadAim = gaze - headAt;
    }
    // Height is dropped because pitch is handled separately. The heaviest rest weight is the
    // divisor: a bone at that weight takes the new aim fully, while one at 0.028 of 0.75 moves
    // about 4 percent of the way.
    FlatAim = Vector3::Slerp(FlatAim, Vector3(HeadAim.x, 0, HeadAim.z), CurrentWeights[i] / BoneWeights[0]);
    const Quaternion parentRotation = chainParent != nullptr ? chainParent->rotation() : Quaternion::identity();
    // Turns the bone from the rotation it has now, so the chain must be back in its animated pose
    // before each pass or the turns would add up. Bones go top to bottom, and each lower bone
    // carries those above it: a 60 degree turn splits into about 45, 13.3 and 1.7.
    bone->SetRotation(framework::Utility3D::ComputeAlignedRotation(bone->rotation(), parentRotation, FlatAim,
                                                                   CurrentWeights[i], ReferenceForwards[i],
                                                                   ReferenceUps[i], Quaternion::identity()));
    if (!firstPerson) {
      // Also advances once per bone. The look pitch is clamped before smoothing, which bounds the
      // value being approached.
      SpinePitch = Mathf::SmoothStep(SpinePitch, Mathf::Clamp(look.x, -MaxSpinePitch, MaxSpinePitch),
                                     dt * SpinePitchSpeed);
      // PitchWeightBlend 0 shares the pitch by the rest weights and 1 by the current ones. The
      // axis is the look pivot's right in world space, so the bone's own axes do not matter.
      bone->Rotate(LookPivot()->transform()->right(),
                   SpinePitch * Mathf::Lerp(BoneWeights[i], CurrentWeights[i], PitchWeightBlend), engine::Space::World);
    }
  }
  SnapWeights = moving;
}

int BodyAnimationDriver::StrafeSign() {
  framework::PlayerEventHub* hub = Hub();
  const float x = hub != nullptr ? hub->MoveInput->Get().x : 0;
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

void BodyAnimationDriver::UpdateSpeeds() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  const float dt = Time::deltaTime();
  Transform* root = transform()->root();
  if (Time::time() > NextTurnSample) {
    // The turn of a single update, sampled every 0.1 s rather than summed over the interval. Half
    // a degree gives 0.1 standing and 50 crouched.
    TurnTarget = Mathf::DeltaAngle(PreviousBodyYaw, CurrentBodyYaw) *
                 (hub->Crouch->IsRunning() ? kCrouchTurnFactor : kStandTurnFactor);
    NextTurnSample = Time::time() + kTurnSampleInterval;
  }
  const bool onPlatform = hub->Platform->Get().AsObject() != nullptr;
  // On a platform a tracked body shows no turn, so being carried round does not play as stepping
  // in place.
  if (onPlatform && hub->BodyYawTracking->Get()) {
    TurnParam = 0;
  } else {
    TurnParam = Mathf::Lerp(TurnParam, TurnTarget, dt);
    const float rootYaw = root->eulerAngles().y;
    // Once the root has stopped turning, the leftover turn fades quickly instead of waiting for
    // the slow blend above.
    if (Mathf::Round(rootYaw) == Mathf::Round(LastRootYaw)) TurnParam *= kStillRootTurnDecay;
    LastRootYaw = rootYaw;
    TurnParam = framework::MathUtility::SnapToZeroFloat(TurnParam, kSnapEpsilon);
  }

  // A motor without the state answers a top speed of 0 (with its error line): the body then
  // stands rather than writing a division by zero into the Animator.
  const float maxSpeed = CurrentMaxSpeed();
  Vector3 local;
  if (maxSpeed != 0) {
    // Velocity in the root's axes as a fraction of the present top speed: moving forward at 2 with
    // a maximum of 4 gives z = 0.5.
    local = framework::MathUtility::SnapToZero(root->InverseTransformDirection(hub->Velocity->Get()) / maxSpeed,
                                               kSnapEpsilon);
  }
  ForwardParam = Mathf::Lerp(ForwardParam, local.z, dt * 100);
  if (std::fabs(ForwardParam) <= kParameterDeadZone) ForwardParam = 0;

  float side = static_cast<float>(StrafeSign());
  // When crouched, turning in place shows through the sideways value: with no strafe input and a
  // turn of 0.3, side becomes 0.3. A full strafe of 1 gives way only to a larger turn.
  if (hub->Crouch->IsRunning() && std::fabs(TurnParam) > std::fabs(side)) side = TurnParam;
  SideParam = Mathf::Lerp(SideParam, side, dt * 5);
  if (std::fabs(SideParam) <= kParameterDeadZone) SideParam = 0;
}

bool BodyAnimationDriver::IsMovingHorizontally() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return false;
  const Vector3 v = hub->Velocity->Get();
  // Height is left out so that falling or jumping straight up does not count as moving.
  return Vector3(v.x, 0, v.z).magnitude() > kMovingHorizontally;
}

void BodyAnimationDriver::UpdateAnimatorParameters() {
  framework::PlayerEventHub* hub = Hub();
  engine::Animator* animator = BodyAnimator();
  if (hub == nullptr || animator == nullptr) return;
  const auto& id = parameter_ids_;
  const bool moving = IsMovingHorizontally();
  // The run flag needs real movement too, so a player held against a wall with run active does not
  // run on the spot.
  animator->SetBool(id[kRunPoseId], hub->Run->IsRunning() && moving);
  animator->SetBool(id[kCrouchPoseId], hub->Crouch->IsRunning());
  animator->SetInteger(id[kWeaponKindId], hub->CurrentWeaponType->Get());
  animator->SetInteger(id[kWeaponHoldId], hub->CurrentWeaponGrip->Get());
  animator->SetBool(id[kSwitchPoseId], hub->SetWeapon->IsRunning());
  animator->SetBool(id[kReloadPoseId], hub->Reload->IsRunning());
  animator->SetBool(id[kWalkPoseId], hub->ForcedMove->IsRunning());
  animator->SetBool(id[kClimbPoseId], hub->Climb->IsRunning());
  animator->SetBool(id[kZoomPoseId], hub->Zoom->IsRunning());
  animator->SetBool(id[kGroundPoseId], Grounded);
  animator->SetBool(id[kMovePoseId], moving);
  animator->SetBool(id[kFirstPersonPoseId], hub->FirstPersonView->Get());
  animator->SetFloat(id[kTurnBlendId], TurnParam);
  animator->SetFloat(id[kForwardBlendId], ForwardParam);
  animator->SetFloat(id[kSideBlendId], SideParam);
  // Looking up by 90 degrees (x = -90) gives 1 and looking down by 45 gives -0.5.
  animator->SetFloat(id[kPitchBlendId], hub->Rotation->Get().x / -90.0f);
  float vertical = 0;
  if (!Grounded) {
    if (hub->Velocity->Get().y < 0)
      vertical = Mathf::Lerp(animator->GetFloat(id[kVerticalBlendId]), -1, Time::deltaTime() * 3);
    else
      vertical = hub->MotorThrottle->Get().y * 10;
  }
  animator->SetFloat(id[kVerticalBlendId], vertical);
}

// Look pivot and look point -----------------------------------------------------------------------

engine::GameObject* BodyAnimationDriver::LookPivot() {
  // Created on first use and again if the object is lost, so callers need no null check. Sitting
  // under the head, it turns with the head until its angles are next set.
  if (!look_pivot_) {
    auto* pivot = engine::GameObject::Create(kLookPivotName);
    Transform* head = HeadBone();
    pivot->transform()->SetParent(head != nullptr ? head : transform(), false);
    pivot->transform()->SetLocalPosition(Vector3::zero());
    const engine::Vector2 look = LookRotation();
    pivot->transform()->SetEulerAngles(Vector3(look.x, look.y, 0));
    look_pivot_ = pivot;
  }
  return look_pivot_.get();
}

void BodyAnimationDriver::SyncLookPivot() {
  // Angles are written only after a request from RequestLookPivotSync or ToggleSnapAndSync;
  // repeated requests within a frame collapse into one.
  if (!LookPivotDirty) return;
  const engine::Vector2 look = LookRotation();
  LookPivot()->transform()->SetEulerAngles(Vector3(look.x, look.y, 0));
  LookPivotDirty = false;
}

Vector3 BodyAnimationDriver::ComputeGazePoint() {
  Transform* pivot = LookPivot()->transform();
  // The pivot is borrowed to turn the look angles into a direction and then restored, so asking
  // for the gaze point leaves its orientation unchanged. The early save and late restore must stay
  // around the read of its forward.
  SavedPivotAngles = pivot->eulerAngles();
  const engine::Vector2 look = LookRotation();
  pivot->SetEulerAngles(framework::MathUtility::NaNSafeVector3(Vector3(look.x, look.y, 0), Vector3::zero()));
  Transform* head = HeadBone();
  GazePointCache = (head != nullptr ? head->position() : transform()->position()) + pivot->forward() * kLookDistance;
  pivot->SetEulerAngles(framework::MathUtility::NaNSafeVector3(SavedPivotAngles, Vector3::zero()));
  return GazePointCache;
}

Vector3 BodyAnimationDriver::GazePointValue() { return ComputeGazePoint(); }

Vector3 BodyAnimationDriver::GazeDirection() {
  framework::PlayerEventHub* hub = Hub();
  // The hub's value is preferred, so a different provider of LookPoint is respected; without a hub
  // the point is computed here.
  const Vector3 point = hub != nullptr ? hub->LookPoint->Get() : GazePointValue();
  return (point - LookPivot()->transform()->position()).normalized();
}

void BodyAnimationDriver::UpdateDebugMarkers() {
  if (!ShowDebugMarkers) {
    // Markers are hidden rather than destroyed, so showing them again reuses the same objects.
    if (debug_ball_ && debug_ball_->activeSelf()) debug_ball_->SetActive(false);
    if (debug_pointer_ && debug_pointer_->activeSelf()) debug_pointer_->SetActive(false);
    return;
  }
  Transform* pivot = LookPivot()->transform();
  if (!debug_ball_) debug_ball_ = framework::Utility3D::DebugBall(nullptr);
  if (!debug_pointer_) {
    debug_pointer_ = framework::Utility3D::DebugPointer(nullptr);
    debug_pointer_->transform()->SetParent(pivot, false);
    debug_pointer_->transform()->SetLocalPosition(Vector3::zero());
    debug_pointer_->transform()->SetLocalRotation(Quaternion::identity());
  }
  Transform* head = HeadBone();
  // Uses the pivot's present forward without first setting the look angles, so the ball shows
  // where the pivot really points and may differ from the computed gaze point.
  debug_ball_->transform()->SetPosition((head != nullptr ? head->position() : transform()->position()) +
                                        pivot->forward() * kLookDistance);
  debug_pointer_->transform()->LookAt(debug_ball_->transform());
  if (!debug_ball_->activeSelf()) debug_ball_->SetActive(true);
  if (!debug_pointer_->activeSelf()) debug_pointer_->SetActive(true);
}

// Body yaw ----------------------------------------------------------------------------------------

float BodyAnimationDriver::BodyYawAngle() { return transform()->eulerAngles().y; }

// The transform follows at the next UpdateBodyYaw. TargetBodyYaw is left alone, so the body then
// turns from this yaw towards the existing target.
void BodyAnimationDriver::SetBodyYawAngle(float yaw) { CurrentBodyYaw = yaw; }

// Weapon states, attack pose and cues -------------------------------------------------------------

void BodyAnimationDriver::SyncWeaponStates() {
  WeaponSelector* selector = Selector();
  framework::PlayerEventHub* hub = Hub();
  HeldWeapon* weapon = selector != nullptr ? selector->SelectedWeapon() : nullptr;
  // Does nothing when no weapon is selected, which can happen when a pose timer runs out after the
  // weapon was put away.
  if (weapon == nullptr || hub == nullptr) return;
  weapon->SetNamedState(kAttackState, hub->Attack->IsRunning(), false);
  weapon->SetNamedState(kZoomState, hub->Zoom->IsRunning(), false);
}

void BodyAnimationDriver::BeginAttackPose() {
  framework::PlayerEventHub* hub = Hub();
  if (hub != nullptr && hub->CurrentWeaponType->Get() == kThrownWeaponKind) {
    // A throw shows its pose when the projectile leaves, not when the button goes down.
    WeaponSelector* selector = Selector();
    HeldWeapon* weapon = selector != nullptr ? selector->SelectedWeapon() : nullptr;
    ProjectileEmitter* emitter = weapon != nullptr ? weapon->GetComponentInChildren<ProjectileEmitter>() : nullptr;
    const float delay = emitter != nullptr ? emitter->ProjectileLaunchDelay : 0;
    // This timer gets no handle, so neither PoseTimer.Cancel nor FlushPoseTimer affects it.
    // Without an emitter the delay is 0.
    TimerScheduler::Schedule(kThrowPoseDelayFactor * delay,
                             TimerCallback::Bind<&BodyAnimationDriver::RaiseAttackPose>(this, "RaiseAttackPose"));
    return;
  }
  SetAnimatorBool(kAttackPoseId, true);
}

void BodyAnimationDriver::RaiseAttackPose() {
  // Drops a lowering left over from an earlier attack, which would otherwise cut the new pose
  // short. The end is scheduled here as well, because the attack may have stopped before the
  // projectile left.
  PoseTimer.Cancel();
  SetAnimatorBool(kAttackPoseId, true);
  SchedulePoseEndA();
}

void BodyAnimationDriver::SchedulePoseEndA() {
  TimerScheduler::Schedule(
      kPoseHoldSeconds,
      TimerCallback::Bind<&BodyAnimationDriver::LowerAttackPoseUnlessAttacking>(this, "LowerAttackPoseUnlessAttacking"),
      &PoseTimer);
}

void BodyAnimationDriver::SchedulePoseEndB() {
  TimerScheduler::Schedule(
      kPoseHoldSeconds,
      TimerCallback::Bind<&BodyAnimationDriver::LowerAttackPoseUnlessAttacking>(this, "LowerAttackPoseUnlessAttacking"),
      &PoseTimer);
}

void BodyAnimationDriver::LowerAttackPose() {
  SetAnimatorBool(kAttackPoseId, false);
  SyncWeaponStates();
}

void BodyAnimationDriver::LowerAttackPoseUnlessAttacking() {
  framework::PlayerEventHub* hub = Hub();
  // If an attack is running when the timer fires, the pose stays up; the end of that attack
  // schedules the next lowering. The weapon's states are brought in line in both cases.
  if (hub == nullptr || !hub->Attack->IsRunning()) SetAnimatorBool(kAttackPoseId, false);
  SyncWeaponStates();
}

void BodyAnimationDriver::FlushPoseTimer() {
  // Runs the pending lowering now instead of dropping it, so its checks and the weapon state
  // update still take place when a weapon change ends.
  if (PoseTimer.Active()) PoseTimer.Execute();
}

void BodyAnimationDriver::FireCue1() {
  if (engine::Animator* animator = BodyAnimator()) animator->SetTrigger(parameter_ids_[kCue1Id]);
}

void BodyAnimationDriver::FireCue2() {
  if (engine::Animator* animator = BodyAnimator()) animator->SetTrigger(parameter_ids_[kCue2Id]);
}

void BodyAnimationDriver::FireCue3() {
  if (engine::Animator* animator = BodyAnimator()) animator->SetTrigger(parameter_ids_[kCue3Id]);
}

void BodyAnimationDriver::RequestLookPivotSync() { LookPivotDirty = true; }

void BodyAnimationDriver::ToggleSnapAndSync() {
  // When standing still the flag is false, so this makes the next BendSpine take the new view's
  // weights at once. While moving the flip has no effect, because snapping also requires no
  // movement.
  SnapWeights = !SnapWeights;
  LookPivotDirty = true;
}

}  // namespace gameplay
