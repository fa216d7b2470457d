/*
 * Builds the rig that carries the weapon and keeps it moving: Start makes the model, wraps the
 * object in a pivot and puts six springs on the two transforms. HomePosition and HomeRotation are
 * the shared target; RefreshSettings and ClearSprings copy them into the springs' rest states, and
 * Wield switches them between the put-away pose and the default state's pose. FixedUpdate then
 * runs the motion steps in a set order, with the springs stepped in the middle. The springs and
 * the pivot do not exist until Start has run, so the code that uses them checks for null.
 */
#include "gameplay/weapons/FirstPersonWeapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Primitives.h"
#include "framework/ComponentState.h"
#include "framework/FrameworkUtility.h"
#include "framework/LayerUtility.h"
#include "framework/PresetLoader.h"
#include "framework/TimerScheduler.h"
#include "framework/Utility3D.h"

#include <algorithm>

namespace gameplay {

using engine::Mathf;
using engine::Time;
using engine::Vector3;
using framework::LayerUtility;
using framework::TransformSpring;
using framework::TransformSpringKind;

namespace {

// Wield asks the default state's preset for values under these names, so they must match the names
// that presets store.
constexpr const char* kHomePositionField = "HomePosition";
constexpr const char* kHomeRotationField = "HomeRotation";

Vector3 Uniform(float value) { return Vector3(value, value, value); }

// The spring gets the complement of the damping setting, so 0.25 becomes 0.75 on each axis. The
// current state is left alone, so a new rest pose is travelled to and not jumped to.
void Configure(TransformSpring* spring, float stiffness, float damping, const Vector3& rest) {
  if (spring == nullptr) return;
  spring->Stiffness = Uniform(stiffness);
  spring->Damping = Uniform(1 - damping);
  spring->RestState = rest;
}

// Unlike Configure, this moves the current state too and stops the spring, so no earlier motion
// carries it away from the new rest.
void SnapToRest(TransformSpring* spring, const Vector3& rest) {
  if (spring == nullptr) return;
  spring->RestState = rest;
  spring->State = rest;
  spring->Stop(true);
}

}  // namespace

FirstPersonWeapon::FirstPersonWeapon() = default;
FirstPersonWeapon::~FirstPersonWeapon() = default;

void FirstPersonWeapon::Awake() {
  HeldWeapon::Awake();
  // Without a parent the held weapon has said so and switched the object off.
  if (Parent() == nullptr) return;
  controller_ = Root()->GetComponent<engine::CharacterController>();
  if (!controller_) {
    engine::Debug::LogError(ToString() + kNoControllerError, this);
    framework::FrameworkUtility::SetActive(gameObject(), false);
    return;
  }
  transform()->SetEulerAngles(Vector3::zero());
  engine::Transform* parent = Parent();
  for (engine::Transform* child : parent->children())
    if (child->GetComponent<engine::Camera>() != nullptr) WeaponCamera = child->gameObject();
}

// The order matters: the springs are built on the pivot's transform, so CreatePivot must precede
// CreateSprings. ClearSprings then puts springs and transforms into the resting pose, and
// RefreshSettings gives the new springs their stiffness and damping.
void FirstPersonWeapon::Start() {
  CreateModel();
  HeldWeapon::Start();
  CreatePivot();
  CreateSprings();
  ClearSprings();
  RefreshSettings();
}

void FirstPersonWeapon::CreateModel() {
  if (ModelTemplate) {
    // A repeated call replaces the earlier model. The comparison keeps the weapon from destroying
    // itself, because without a template ModelInstance is this very object.
    if (ModelInstance && ModelInstance.get() != gameObject()) Object::Destroy(ModelInstance.get());
    engine::GameObject* model = Object::Instantiate(ModelTemplate.get());
    ModelInstance = model;
    engine::Transform* placed = model->transform();
    placed->SetParent(transform(), false);
    placed->SetLocalPosition(Vector3::zero());
    placed->SetLocalEulerAngles(Vector3::zero());
    placed->SetLocalScale(Vector3(1, 1, ModelZScale));
    if (WeaponCameraActive()) LayerUtility::SetLayer(model, LayerUtility::kOverlayCameraLayer, true);
  } else {
    ModelInstance = gameObject();
  }
  CollectRenderers();
}

// Inserts a new object between the weapon and its parent. The pivot has to take over that parent
// before the weapon moves under the pivot; afterwards own->parent() would be the pivot itself.
void FirstPersonWeapon::CreatePivot() {
  engine::Transform* own = transform();
  auto* pivot = engine::GameObject::Create(gameObject()->name() + kPivotSuffix);
  engine::Transform* placed = pivot->transform();
  placed->SetParent(own->parent(), false);
  placed->SetLocalPosition(HomePosition);
  pivot->SetLayer(LayerUtility::kOverlayCameraLayer);
  own->SetParent(placed);
  own->SetLocalPosition(Vector3::zero());
  placed->SetLocalEulerAngles(HomeRotation);
  if (WeaponCameraActive()) LayerUtility::SetLayer(gameObject(), LayerUtility::kOverlayCameraLayer, true);
  pivot_ = pivot;
  pivot_transform_ = placed;

  engine::GameObject* marker = framework::Utility3D::CreateDebugPrimitive(
      engine::PrimitiveType::Sphere, placed, Uniform(kMarkerSize), kMarkerColour, Vector3::zero());
  marker->SetName(kPivotMarkerName);
  marker->SetLayer(LayerUtility::kOverlayCameraLayer);
  marker->SetActive(false);
  pivot_marker_ = marker;
}

// Each primary pair has one spring on the pivot and one on the weapon's own transform. The
// secondary pair is split: its position spring acts on the weapon and its rotation spring on the
// pivot.
void FirstPersonWeapon::CreateSprings() {
  engine::Transform* pivot = pivot_transform_.get();
  engine::Transform* own = transform();
  pivot_position_spring_ = std::make_unique<TransformSpring>(pivot, TransformSpringKind::Position, true);
  pivot_position_spring_->RestState = HomePosition;
  model_position_spring_ = std::make_unique<TransformSpring>(own, TransformSpringKind::Position, true);
  model_position_spring_->RestState = PivotPositionOffset;
  // The held weapon's own springs give way to the secondary pair, which keeps their settings.
  position_spring_ = std::make_unique<TransformSpring>(own, TransformSpringKind::PositionAdditiveLocal, true);
  position_spring_->MinVelocity = kSpringMinVelocity;
  position_spring_->RestState = Vector3::zero();
  pivot_rotation_spring_ = std::make_unique<TransformSpring>(pivot, TransformSpringKind::Rotation, true);
  pivot_rotation_spring_->RestState = HomeRotation;
  model_rotation_spring_ = std::make_unique<TransformSpring>(own, TransformSpringKind::Rotation, true);
  model_rotation_spring_->RestState = PivotRotationOffset;
  rotation_spring_ = std::make_unique<TransformSpring>(pivot, TransformSpringKind::RotationAdditiveLocal, true);
  rotation_spring_->MinVelocity = kSpringMinVelocity;
  rotation_spring_->RestState = Vector3::zero();
}

void FirstPersonWeapon::RefreshSettings() {
  if (!engine::Application::isPlaying()) return;
  // Setting the pivot back by the offset cancels the model's shift inside it. With a home z of 0.5
  // and an offset of 0.2 the pivot rests at 0.3 and the model at 0.3 + 0.2 = 0.5, so under an
  // unturned pivot the offset moves the turning point and not the weapon.
  Configure(pivot_position_spring_.get(), PositionStiffness, PositionDamping, HomePosition - PivotPositionOffset);
  Configure(model_position_spring_.get(), ModelPositionStiffness, ModelPositionDamping, PivotPositionOffset);
  Configure(model_rotation_spring_.get(), ModelRotationStiffness, ModelRotationDamping, PivotRotationOffset);
  Configure(position_spring_.get(), MoveSpringStiffness, MoveSpringDamping, Vector3::zero());
  Configure(pivot_rotation_spring_.get(), RotationStiffness, RotationDamping, HomeRotation);
  Configure(rotation_spring_.get(), TurnSpringStiffness, TurnSpringDamping, Vector3::zero());
  // A weapon that is not being rendered still has its springs configured; only the clip planes and
  // the restart of the zoom are left out.
  if (!Rendering()) return;
  if (WeaponCameraActive()) {
    if (engine::Camera* camera = WeaponCameraComponent()) {
      camera->SetNearClipPlane(ClipDistances.x);
      camera->SetFarClipPlane(ClipDistances.y);
    }
  }
  Zoom();
}

// Springs and transforms get the same pose in one call, so the objects need not wait for a spring
// step to show it.
void FirstPersonWeapon::ClearSprings() {
  HeldWeapon::ClearSprings();
  const Vector3 pivotPosition = HomePosition - PivotPositionOffset;
  SnapToRest(pivot_position_spring_.get(), pivotPosition);
  SnapToRest(model_position_spring_.get(), PivotPositionOffset);
  SnapToRest(model_rotation_spring_.get(), PivotRotationOffset);
  SnapToRest(pivot_rotation_spring_.get(), HomeRotation);
  // Until the pivot exists the object is not yet where these poses apply.
  if (!pivot_transform_) return;
  pivot_transform_->SetLocalPosition(pivotPosition);
  pivot_transform_->SetLocalEulerAngles(HomeRotation);
  transform()->SetLocalPosition(PivotPositionOffset);
  transform()->SetLocalEulerAngles(PivotRotationOffset);
}

// Milder than ClearSprings: it does not stop the springs or call the held weapon's version, and it
// leaves the pivot's rotation, both spring and transform, as it is.
void FirstPersonWeapon::PlaceSpringsAtRest() {
  const Vector3 pivotPosition = HomePosition - PivotPositionOffset;
  if (pivot_position_spring_) {
    pivot_position_spring_->RestState = pivotPosition;
    pivot_position_spring_->State = pivotPosition;
  }
  if (model_position_spring_) {
    model_position_spring_->RestState = PivotPositionOffset;
    model_position_spring_->State = PivotPositionOffset;
  }
  if (model_rotation_spring_) {
    model_rotation_spring_->RestState = PivotRotationOffset;
    model_rotation_spring_->State = PivotRotationOffset;
  }
  if (!pivot_transform_) return;
  pivot_transform_->SetLocalPosition(pivotPosition);
  transform()->SetLocalPosition(PivotPositionOffset);
  transform()->SetLocalEulerAngles(PivotRotationOffset);
}

// The secondary pair is not in this list, so motion running on it is not stopped here.
void FirstPersonWeapon::HaltSprings() {
  for (TransformSpring* spring : {pivot_position_spring_.get(), model_position_spring_.get(),
                                  pivot_rotation_spring_.get(), model_rotation_spring_.get()})
    if (spring != nullptr) spring->Stop(true);
}

// A fraction of 0 leaves a state alone and 1 puts it at rest; 0.25 brings a state that is 0.8 away
// to 0.6 away. A ramp of 0 skips the ramp and leaves the spring's forces as they are.
void FirstPersonWeapon::MoveSpringsTowardRest(float positionFraction, float rotationFraction, float positionRamp,
                                              float rotationRamp) {
  auto move = [](TransformSpring* spring, float fraction, float ramp) {
    if (spring == nullptr) return;
    spring->State = Vector3::Lerp(spring->State, spring->RestState, fraction);
    if (ramp != 0) spring->RampVelocityIn(ramp);
  };
  move(pivot_position_spring_.get(), positionFraction, positionRamp);
  move(model_position_spring_.get(), positionFraction, positionRamp);
  move(pivot_rotation_spring_.get(), rotationFraction, rotationRamp);
  move(model_rotation_spring_.get(), rotationFraction, rotationRamp);
}

// Overwrites HomePosition and HomeRotation, so a caller that wants the weapon back in view must
// set both again afterwards, as Wield does.
void FirstPersonWeapon::JumpToExitPose() {
  HomeRotation = ExitRotationOffset;
  HomePosition = ExitPositionOffset;
  ClearSprings();
  PlaceSpringsAtRest();
}

void FirstPersonWeapon::ShowPivot(bool show) {
  if (pivot_marker_) pivot_marker_->SetActive(show);
}

void FirstPersonWeapon::Activate() {
  HeldWeapon::Activate();
  ZoomInstantly();
  // The pivot is the weapon's parent, so while it is off the weapon is inactive in the hierarchy
  // whatever its own flag says.
  if (pivot_ && !pivot_->activeSelf()) pivot_->SetActive(true);
  ShowPivot(false);
}

// Switching the pivot off takes the weapon out of the active hierarchy as well, so an idle
// animation that falls due finds it inactive and does not schedule another.
void FirstPersonWeapon::Deactivate() {
  SetWielded(false);
  if (pivot_ && pivot_->activeSelf()) pivot_->SetActive(false);
}

void FirstPersonWeapon::Wield(bool wield) {
  if (wield) {
    // From the put-away pose the springs carry the weapon up to the pose of the default state.
    JumpToExitPose();
    if (framework::ComponentState* base = DefaultState(); base != nullptr && base->Preset) {
      // A value that is absent or is not a Vector3 leaves the put-away value in place for that
      // field; the two fields are looked up independently.
      if (const engine::Value* v = base->Preset->GetStoredValue(kHomePositionField); v && v->Is<Vector3>())
        HomePosition = v->As<Vector3>();
      if (const engine::Value* v = base->Preset->GetStoredValue(kHomeRotationField); v && v->Is<Vector3>())
        HomeRotation = v->As<Vector3>();
    }
  } else {
    // Only the target changes here. The springs keep their current state, so the weapon leaves
    // from wherever it is instead of jumping.
    HomePosition = ExitPositionOffset;
    HomeRotation = ExitRotationOffset;
  }
  HeldWeapon::Wield(wield);

  // Read after the base call, so it reflects any change of activity made there. An inactive weapon
  // gets neither sound nor animation.
  const bool active = gameObject()->activeInHierarchy();
  if (engine::AudioSource* audio = Audio(); audio != nullptr && active) {
    if (engine::AudioClip* clip = (wield ? WieldSound : UnwieldSound).get()) {
      audio->SetPitch(Time::timeScale());
      audio->PlayOneShot(clip);
    }
  }
  if (engine::AnimationClip* clip = (wield ? WieldAnimation : UnwieldAnimation).get(); clip != nullptr && active) {
    if (engine::Animation* animation = ModelAnimation()) animation->CrossFade(clip->name(), kAnimationFade);
  }
  ScheduleIdleAnimation();
}

void FirstPersonWeapon::ScheduleIdleAnimation() {
  if (IdleAnimations.empty() || !gameObject()->activeInHierarchy()) return;
  framework::TimerScheduler::Schedule(engine::Random::Range(IdleAnimationInterval.x, IdleAnimationInterval.y),
                                      LANTERN_METHOD(this, &FirstPersonWeapon::PlayIdleAnimation), &idle_timer_);
}

void FirstPersonWeapon::PlayIdleAnimation() {
  // Checked again because the object may have been switched off while the timer ran. Returning
  // here schedules nothing, so idle animations stop until ScheduleIdleAnimation is called again,
  // for instance by Wield.
  if (!gameObject()->activeInHierarchy() || IdleAnimations.empty()) return;
  // Passing the size as the upper bound relies on the integer Range leaving that end out: three
  // clips must give 0, 1 or 2.
  idle_index_ = engine::Random::Range(0, static_cast<int>(IdleAnimations.size()));
  // An empty slot plays nothing this time, but the next idle animation is still scheduled below.
  if (engine::AnimationClip* clip = IdleAnimations[static_cast<size_t>(idle_index_)].get()) {
    if (engine::Animation* animation = ModelAnimation())
      animation->CrossFadeQueued(clip->name(), kAnimationFade, engine::QueueMode::CompleteOthers);
  }
  ScheduleIdleAnimation();
}

// Sets only the deadline; UpdateZoomTransition does the easing in the fixed steps before it.
void FirstPersonWeapon::Zoom() { zoom_end_time_ = Time::time() + ZoomDuration; }

// Works on a weapon that is not wielded too, and leaves zoom_end_time_ alone, so it does not
// cancel a running transition.
void FirstPersonWeapon::ZoomInstantly() {
  if (engine::Camera* camera = WeaponCameraComponent()) camera->SetFieldOfView(ZoomFieldOfView);
}

void FirstPersonWeapon::UpdateZoomTransition() {
  const float now = Time::time();
  if (now > zoom_end_time_ || !Wielded()) return;
  // Keeps the division below from becoming 0 / 0: with a duration of 0 the end time can equal now,
  // and the raised value gives 1 - 0 / 0.01 = 1, which lands on the target.
  ZoomDuration = std::max(ZoomDuration, kLeastZoomDuration);
  if (!WeaponCameraActive()) return;
  engine::Camera* camera = WeaponCameraComponent();
  if (camera == nullptr) return;
  // Blends from the camera's current value and not from a stored start, so the steps compound.
  // With a duration of 0.5 s and 0.25 s left the blend is 0.5: a view of 60 goes to 47.5 for a
  // target of 35, and the next step starts from 47.5.
  camera->SetFieldOfView(
      Mathf::SmoothStep(camera->fieldOfView(), ZoomFieldOfView, 1 - (zoom_end_time_ - now) / ZoomDuration));
}

engine::Camera* FirstPersonWeapon::WeaponCameraComponent() {
  if (!WeaponCamera) return nullptr;
  // The cached camera is looked up again when it is gone or when WeaponCamera has been pointed at
  // another object.
  if (!weapon_camera_ || weapon_camera_->gameObject() != WeaponCamera.get())
    weapon_camera_ = WeaponCamera->GetComponent<engine::Camera>();
  return weapon_camera_.get();
}

// Falls back to the weapon's own transform while there is no model instance, so ModelAnimation can
// use the result without a check.
engine::Transform* FirstPersonWeapon::Model() const {
  return ModelInstance ? ModelInstance->transform() : transform();
}

engine::Animation* FirstPersonWeapon::ModelAnimation() const { return Model()->GetComponent<engine::Animation>(); }

framework::FirstPersonEventHub* FirstPersonWeapon::FirstPersonHub() {
  // A hub of another type gives null. That result is not remembered, so the cast is tried again on
  // the next call.
  if (!first_person_hub_) first_person_hub_ = dynamic_cast<framework::FirstPersonEventHub*>(Hub());
  return first_person_hub_.get();
}

void FirstPersonWeapon::Update() {
  HeldWeapon::Update();
  if (Time::timeScale() != 0) UpdateLookInput();
}

void FirstPersonWeapon::FixedUpdate() {
  // Calls StateComponent directly and so bypasses HeldWeapon's fixed step; the sequence below
  // takes its place.
  StateComponent::FixedUpdate();
  if (Time::timeScale() == 0) return;
  UpdateZoomTransition();
  UpdateFootstep();
  UpdateBobForces();
  UpdateQuake();
  // Forces that the calls above add to the springs are stepped in this same pass, while those
  // added by the calls below wait for the next one. Moving a call across this line shifts its
  // effect by one fixed step.
  UpdateSpringMotion();
  UpdateShake();
  UpdateWallRetract(true);
  UpdateVelocityForces();
  UpdateLookDownPose();
}

void FirstPersonWeapon::UpdateSpringMotion() {
  // The secondary springs, which were created with the additive kinds, are stepped after the four
  // that hold the base pose.
  for (TransformSpring* spring : {pivot_position_spring_.get(), model_position_spring_.get(),
                                  model_rotation_spring_.get(), pivot_rotation_spring_.get(), position_spring_.get(),
                                  rotation_spring_.get()})
    if (spring != nullptr) spring->FixedUpdate();
}

// Pushes position only; the form with two vectors also turns the pivot. A force that arrives
// before Start has made the spring is dropped.
void FirstPersonWeapon::AddForce(const Vector3& force) {
  if (pivot_position_spring_) pivot_position_spring_->AddForce(force);
}

// Goes through the virtual vector form, so an override of that one handles these calls too.
void FirstPersonWeapon::AddForce(float x, float y, float z) { AddForce(Vector3(x, y, z)); }

void FirstPersonWeapon::AddForce(const Vector3& positionForce, const Vector3& rotationForce) {
  if (pivot_position_spring_) pivot_position_spring_->AddForce(positionForce);
  if (pivot_rotation_spring_) pivot_rotation_spring_->AddForce(rotationForce);
}

void FirstPersonWeapon::AddSpreadForce(const Vector3& force, int32_t frames) {
  if (pivot_position_spring_) pivot_position_spring_->AddSpreadForce(force, static_cast<float>(frames));
}

void FirstPersonWeapon::AddSpreadForce(int32_t frames, float x, float y, float z) {
  AddSpreadForce(Vector3(x, y, z), frames);
}

// Both springs get the same number of frames, so the push and the turn are spread over equal
// spans.
void FirstPersonWeapon::AddSpreadForce(const Vector3& positionForce, const Vector3& rotationForce, int32_t frames) {
  if (pivot_position_spring_) pivot_position_spring_->AddSpreadForce(positionForce, static_cast<float>(frames));
  if (pivot_rotation_spring_) pivot_rotation_spring_->AddSpreadForce(rotationForce, static_cast<float>(frames));
}

void FirstPersonWeapon::AddSpreadForce(int32_t frames, float px, float py, float pz, float rx, float ry, float rz) {
  AddSpreadForce(Vector3(px, py, pz), Vector3(rx, ry, rz), frames);
}

// Presets set these fields by name, so renaming a registered member also means changing the
// presets that use it.
LANTERN_REGISTER(FirstPersonWeapon) {
  LANTERN_FIELD(ModelTemplate);
  // Registered by hand because the member is private and its registered name has no trailing
  // underscore.
  t.Field("controller", &FirstPersonWeapon::controller_, engine::Access::Private);
  LANTERN_FIELD(ZoomDuration);
  LANTERN_FIELD(ZoomFieldOfView);
  LANTERN_FIELD(ClipDistances);
  LANTERN_FIELD(ModelZScale);
  LANTERN_FIELD(PositionStiffness);
  LANTERN_FIELD(PositionDamping);
  LANTERN_FIELD(FallRetractFactor);
  LANTERN_FIELD(ModelPositionStiffness);
  LANTERN_FIELD(ModelPositionDamping);
  LANTERN_FIELD(FallImpactPositionFactor);
  LANTERN_FIELD(FallImpactPositionFrames);
  LANTERN_FIELD(VelocityPositionFactors);
  LANTERN_FIELD(PivotPositionOffset);
  LANTERN_FIELD(PivotRotationOffset);
  LANTERN_FIELD(VelocityScale);
  LANTERN_FIELD(VelocityLimit);
  LANTERN_FIELD(WeaponCamera);
  LANTERN_FIELD(RotationStiffness);
  LANTERN_FIELD(RotationDamping);
  LANTERN_FIELD(ModelRotationStiffness);
  LANTERN_FIELD(ModelRotationDamping);
  LANTERN_FIELD(FallImpactRotationFactor);
  LANTERN_FIELD(FallImpactRotationFrames);
  LANTERN_FIELD(LookSwayFactors);
  LANTERN_FIELD(StrafeRotationFactors);
  LANTERN_FIELD(FallRotationFactors);
  LANTERN_FIELD(GroundedFallFactor);
  LANTERN_FIELD(LookSwayScale);
  LANTERN_FIELD(LookSwayLimit);
  LANTERN_FIELD(WallRetractLength);
  LANTERN_FIELD(WallRetractOffset);
  LANTERN_FIELD(WallRetractRecovery);
  LANTERN_FIELD(IdleShakeRate);
  LANTERN_FIELD(IdleShakeAmplitude);
  LANTERN_FIELD(BobFrequency);
  LANTERN_FIELD(BobMagnitude);
  LANTERN_FIELD(BobSpeedFactor);
  LANTERN_FIELD(BobSpeedLimit);
  LANTERN_FIELD(BobOnlyOnGround);
  LANTERN_FIELD(FootstepPositionPush);
  LANTERN_FIELD(FootstepRotationPush);
  LANTERN_FIELD(FootstepSpreadFrames);
  LANTERN_FIELD(FootstepMinSpeed);
  LANTERN_FIELD(FootstepPositionSkew);
  LANTERN_FIELD(FootstepRotationSkew);
  LANTERN_FIELD(FootstepPushScale);
  LANTERN_FIELD(LookDownEnabled);
  LANTERN_FIELD(LookDownSidePitch);
  LANTERN_FIELD(LookDownPositionOffset);
  LANTERN_FIELD(LookDownLeftPositionOffset);
  LANTERN_FIELD(LookDownRightPositionOffset);
  LANTERN_FIELD(LookDownPositionSpringFactor);
  LANTERN_FIELD(LookDownRotationOffset);
  LANTERN_FIELD(LookDownLeftRotationOffset);
  LANTERN_FIELD(LookDownRightRotationOffset);
  LANTERN_FIELD(LookDownRotationSpringFactor);
  LANTERN_FIELD(LookDownCurve);
  LANTERN_FIELD(WieldSound);
  LANTERN_FIELD(UnwieldSound);
  LANTERN_FIELD(WieldAnimation);
  LANTERN_FIELD(UnwieldAnimation);
  LANTERN_FIELD(IdleAnimations);
  LANTERN_FIELD(IdleAnimationInterval);
  LANTERN_FIELD(ExitPositionOffset);
  LANTERN_FIELD(ExitRotationOffset);
  LANTERN_CALLABLE(OnMessage_FallImpact);
  LANTERN_CALLABLE(OnMessage_HeadImpact);
  LANTERN_CALLABLE(OnMessage_GroundStomp);
  LANTERN_CALLABLE(OnMessage_BombShake);
}

}  // namespace gameplay
