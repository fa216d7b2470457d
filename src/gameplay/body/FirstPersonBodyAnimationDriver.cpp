/*
 * Runs the first-person side of the player's body each frame and, separately, picks which material
 * set its renderer wears. UpdateFrame lets the base class pose the body, then in first person
 * places the body under the camera, puts the camera on the head bone, limits the pitch and applies
 * the clipping correction. The order matters: body placement reads the camera's position before
 * the camera is moved. Materials are chosen by a coroutine that handlers, OnEnable and
 * BuildMaterialSets start, and it reads the hub itself. Motor, camera and emitter are looked up on
 * first use and cached.
 */
#include "gameplay/body/FirstPersonBodyAnimationDriver.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "framework/ComponentState.h"
#include "framework/PresetLoader.h"
#include "framework/Utility3D.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/ProjectileEmitter.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonMotor.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace gameplay {

using engine::Mathf;
using engine::Time;
using engine::Transform;
using engine::Vector3;
using framework::HandlerPrefix;

namespace {

std::string Lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Handler(const char* prefix, const char* event) { return std::string(prefix) + event; }

// Keeps length and order, null entries included, so each pointer still matches its renderer slot.
// The pointers are borrowed from the set.
std::vector<engine::Material*> Raw(const std::vector<engine::Ref<engine::Material>>& set) {
  std::vector<engine::Material*> materials;
  materials.reserve(set.size());
  for (const auto& m : set) materials.push_back(m.get());
  return materials;
}

}  // namespace

LANTERN_REGISTER(FirstPersonBodyAnimationDriver) {
  LANTERN_FIELD(HeadCameraOffset);
  LANTERN_FIELD(EyeHeightCache);
  LANTERN_FIELD(LookDownFovDrop);
  LANTERN_FIELD(LookDownPush);
  LANTERN_FIELD(ShowArmsWithoutWeapon);
  LANTERN_FIELD(HiddenMaterial);
  LANTERN_FIELD(HeadAndArmsHiddenSet);
  LANTERN_FIELD(HeadHiddenSet);
  LANTERN_FIELD(OriginalSet);
  LANTERN_FIELD(AllHiddenSet);
  LANTERN_CALLABLE(RefreshBodyMaterials);
  LANTERN_CALLABLE(RefreshOnClimbEnd);
  LANTERN_CALLABLE_ALIAS(RefreshOnClimbEnd, Handler(HandlerPrefix::kStop, "Climb"));
  LANTERN_CALLABLE(RefreshOnDeath);
  LANTERN_CALLABLE_ALIAS(RefreshOnDeath, Handler(HandlerPrefix::kStart, "Dead"));
  LANTERN_CALLABLE(RefreshOnRevival);
  LANTERN_CALLABLE_ALIAS(RefreshOnRevival, Handler(HandlerPrefix::kStop, "Dead"));
}

player::FirstPersonMotor* FirstPersonBodyAnimationDriver::Motor() {
  // Searched on the root object itself, while the camera is searched among its children. A failed
  // search is not remembered, so the next call tries again.
  if (!motor_) motor_ = transform()->root()->gameObject()->GetComponent<player::FirstPersonMotor>();
  return motor_.get();
}

player::FirstPersonCamera* FirstPersonBodyAnimationDriver::Camera() {
  if (!camera_) camera_ = transform()->root()->gameObject()->GetComponentInChildren<player::FirstPersonCamera>();
  return camera_.get();
}

ProjectileEmitter* FirstPersonBodyAnimationDriver::Emitter() {
  // The cached emitter counts only while it is enabled and active; otherwise it is looked up again
  // through the selected weapon. The result is null without a selector, a weapon or an emitter on
  // it.
  if (!emitter_ || !emitter_->enabled() || !emitter_->gameObject()->activeInHierarchy()) {
    emitter_ = nullptr;
    WeaponSelector* selector = Selector();
    HeldWeapon* weapon = selector != nullptr ? selector->SelectedWeapon() : nullptr;
    if (weapon != nullptr) emitter_ = weapon->GetComponentInChildren<ProjectileEmitter>();
  }
  return emitter_.get();
}

// Lifecycle ---------------------------------------------------------------------------------------

void FirstPersonBodyAnimationDriver::OnEnable() {
  BodyAnimationDriver::OnEnable();
  StartMaterialRefresh();
}

void FirstPersonBodyAnimationDriver::OnDisable() { BodyAnimationDriver::OnDisable(); }

void FirstPersonBodyAnimationDriver::Start() {
  BodyAnimationDriver::Start();
  BuildMaterialSets();
}

void FirstPersonBodyAnimationDriver::RejectAndRemove() { BodyAnimationDriver::RejectAndRemove(); }

// Builds four parallel lists with one entry per renderer slot, so any of them can replace the
// renderer's materials whole. Names match by lower-case substring: for "Head", "Forearm" and
// "Torso", HeadHiddenSet hides only the first slot, HeadAndArmsHiddenSet the first two, and
// AllHiddenSet all three.
void FirstPersonBodyAnimationDriver::BuildMaterialSets() {
  if (!HiddenMaterial) {
    engine::Debug::LogWarning(kNoHiddenMaterialWarning);
    return;
  }
  engine::Renderer* renderer = BodyRenderer();
  if (renderer != nullptr) {
    OriginalSet.clear();
    AllHiddenSet.clear();
    HeadHiddenSet.clear();
    HeadAndArmsHiddenSet.clear();
    for (engine::Material* m : renderer->sharedMaterials()) {
      // A null material gets an empty name, matches neither word and still fills its slot, which
      // keeps later slots aligned.
      const std::string name = m != nullptr ? Lower(m->name()) : std::string();
      const bool head = name.find(kHeadWord) != std::string::npos;
      const bool arms = name.find(kArmsWord) != std::string::npos;
      OriginalSet.emplace_back(m);
      AllHiddenSet.push_back(HiddenMaterial);
      HeadHiddenSet.emplace_back(head ? HiddenMaterial.get() : m);
      HeadAndArmsHiddenSet.emplace_back(head || arms ? HiddenMaterial.get() : m);
    }
  }
  StartMaterialRefresh();
}

void FirstPersonBodyAnimationDriver::StartMaterialRefresh() {
  // Only an active body runs coroutines; an inactive one chooses again when it is enabled.
  if (isActiveAndEnabled()) StartCoroutine(RefreshBodyMaterials());
}

engine::Coroutine FirstPersonBodyAnimationDriver::RefreshBodyMaterials() {
  // The hub is read after this wait, so the choice follows the state at the end of the frame, not
  // the state when a handler fired.
  co_await engine::WaitForEndOfFrame();
  if (!HiddenMaterial) {
    engine::Debug::LogWarning(std::string(kNoHiddenMaterialLead) + ToString() + kNoHiddenMaterialTail);
    co_return;
  }
  framework::PlayerEventHub* hub = Hub();
  engine::Renderer* renderer = BodyRenderer();
  if (hub == nullptr || renderer == nullptr) co_return;
  const std::vector<engine::Ref<engine::Material>>* set = &OriginalSet;
  if (hub->FirstPersonView->Get()) {
    // Death and climbing win over the weapon check. Otherwise, with ShowArmsWithoutWeapon on,
    // weapon index 0 leaves the arms visible and index 3 hides them with the head.
    if (hub->Dead->IsRunning() || hub->Climb->IsRunning())
      set = &AllHiddenSet;
    else if (ShowArmsWithoutWeapon && hub->CurrentWeaponIndex->Get() <= 0)
      set = &HeadHiddenSet;
    else
      set = &HeadAndArmsHiddenSet;
  }
  // An empty set means there is nothing to swap in, so the renderer keeps its current materials.
  if (!set->empty()) renderer->SetMaterials(Raw(*set));
}

// The frame ---------------------------------------------------------------------------------------

void FirstPersonBodyAnimationDriver::UpdateFrame() {
  BodyAnimationDriver::UpdateFrame();
  // The base update has already run by now; only the placement below stops while time is paused or
  // the setup is invalid.
  if (Time::timeScale() == 0 || !SetupValid) return;
  if (FirstPersonView()) {
    UpdateBodyPosition();
    PlaceCameraOnHead();
    LimitLookDown();
    ApplyCameraOffset();
  } else if (player::FirstPersonCamera* camera = Camera()) {
    // The clipping step still has to run here, but its correction is not added to the body.
    camera->ResolveClipping();
  }
  // Comes last, so the emit point is read after the body has moved for this frame.
  SyncEmitterSpawnPoint();
}

void FirstPersonBodyAnimationDriver::UpdateBodyPosition() {
  framework::PlayerEventHub* hub = Hub();
  Transform* own = transform();
  if (player::FirstPersonMotor* motor = Motor()) own->SetPosition(motor->SmoothPosition() + Vector3(0, -kBodyDrop, 0));
  const bool firstPerson = FirstPersonView();
  const bool climbing = hub != nullptr && hub->Climb->IsRunning();
  if (firstPerson && !climbing) {
    Transform* head = HeadBone();
    player::FirstPersonCamera* camera = Camera();
    if (head == nullptr) {
      engine::Debug::LogWarning(std::string(kNoChainWarningLead) + ToString() + kNoChainWarningTail);
    } else if (camera != nullptr) {
      const Vector3 p = own->position();
      // Shifting the body by the gap between head and camera brings the head to the camera's
      // position.
      const Vector3 target = p + (camera->transform()->position() - head->position());
      // The shift fades as the player looks down: pitch 0 gives t = 1, 30 gives 0.5 and 60 gives
      // 0, which leaves the body at the motor. Max keeps an upward look, with negative pitch, at
      // the full shift.
      const float t = Mathf::Lerp(1, 0, Mathf::Max(0.0f, LookRotation().x / kMaxPlacedPitch));
      own->SetPosition(Vector3::Lerp(p, target, t));
    }
  }
  if (!firstPerson) {
    const Vector3 local = own->localPosition();
    own->SetLocalPosition(Vector3(local.x, local.y, 0));
  }
  // Added last, because the position writes above would overwrite it.
  if (climbing) own->SetLocalPosition(own->localPosition() + ClimbOffset);
}

void FirstPersonBodyAnimationDriver::PlaceCameraOnHead() {
  player::FirstPersonCamera* camera = Camera();
  Transform* head = HeadBone();
  if (camera == nullptr || head == nullptr) return;
  framework::PlayerEventHub* hub = Hub();
  Transform* view = camera->transform();
  view->SetPosition(head->position());
  // Zero up to a pitch of 45, then eased in: 67.5 gives 0.5 and 90 gives 1. At 0.5 the default
  // settings push the camera 0.025 and lower the field of view by 7.5.
  const float l = Mathf::SmoothStep(0, 1, Mathf::Max(0.0f, (LookRotation().x - kLookDownStart) / kLookDownStart));
  const bool crouching = hub != nullptr && hub->Crouch->IsRunning();
  Vector3 local = view->localPosition();
  // Crouching cancels the push but not the narrower view. The position was just reset to the head,
  // so the push does not build up over frames.
  local.z += crouching ? 0.0f : l * LookDownPush;
  // The offset is subtracted: the default (0, -0.08, -0.1) moves the camera up by 0.08 and forward
  // by 0.1 in its parent's space.
  view->SetLocalPosition(local - HeadCameraOffset);
  camera->SetFieldOfViewOffset(-(l * LookDownFovDrop));
  camera->ApplyFieldOfView();
}

void FirstPersonBodyAnimationDriver::LimitLookDown() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  const engine::Vector2 look = hub->Rotation->Get();
  // Only pitch above the limit is written back, and yaw is kept: a look of (80, 30) becomes (65,
  // 30).
  if (hub->CurrentWeaponType->Get() == kLimitedLookDownKind && hub->Attack->IsRunning() && look.x > kThrownLookDownLimit)
    hub->Rotation->Set(engine::Vector2(kThrownLookDownLimit, look.y));
}

void FirstPersonBodyAnimationDriver::ApplyCameraOffset() {
  player::FirstPersonCamera* camera = Camera();
  if (camera == nullptr) return;
  // Must run before ClipCorrection is read, or the body would move by an older correction.
  camera->ResolveClipping();
  const Vector3 offset = camera->ClipCorrection();
  if (offset != Vector3::zero()) transform()->SetPosition(transform()->position() + offset);
}

void FirstPersonBodyAnimationDriver::SyncEmitterSpawnPoint() {
  ProjectileEmitter* emitter = Emitter();
  if (emitter == nullptr) return;
  // Without an EmitPoint the emitter's ShotOrigin is left as it is.
  if (emitter->EmitPoint) emitter->ShotOrigin = emitter->EmitPoint->transform()->position();
}

void FirstPersonBodyAnimationDriver::UpdateGrounded() {
  player::FirstPersonMotor* motor = Motor();
  Grounded = motor != nullptr && motor->Grounded();
}

bool FirstPersonBodyAnimationDriver::IsMovingHorizontally() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return false;
  const Vector3 thrust = hub->MotorThrottle->Get();
  // Vertical thrust is dropped: (0, 5, 0) does not count as moving, while (0.03, 5, 0.04) does,
  // with a length of 0.05.
  return Vector3(thrust.x, 0, thrust.z).magnitude() > 0.01f;
}

Vector3 FirstPersonBodyAnimationDriver::ComputeGazePoint() {
  player::FirstPersonCamera* camera = Camera();
  return camera != nullptr ? camera->LookPoint() : BodyAnimationDriver::ComputeGazePoint();
}

Vector3 FirstPersonBodyAnimationDriver::GazePointValue() { return ComputeGazePoint(); }

void FirstPersonBodyAnimationDriver::UpdateDebugMarkers() {
  BodyAnimationDriver::UpdateDebugMarkers();
  player::FirstPersonCamera* camera = Camera();
  if (ShowDebugMarkers && DebugBall() != nullptr && camera != nullptr) {
    DebugBall()->transform()->SetPosition(camera->LookPoint());
    DebugPointer()->transform()->LookAt(DebugBall()->transform());
  }
}

float FirstPersonBodyAnimationDriver::EyeHeight() {
  // Zero stands for "not worked out yet", so a nonzero height set in the scene wins over the
  // camera's preset.
  if (EyeHeightCache != 0) return EyeHeightCache;
  // The default is stored before the lookup, so a missing camera, state, preset or value leaves it
  // in place, and later calls return it without searching again.
  EyeHeightCache = kDefaultEyeHeight;
  player::FirstPersonCamera* camera = Camera();
  framework::ComponentState* state = camera != nullptr ? camera->DefaultState() : nullptr;
  const engine::Value* stored =
      state != nullptr && state->Preset ? state->Preset->GetStoredValue(kEyeSetting) : nullptr;
  if (const Vector3* eye = stored != nullptr ? stored->TryAs<Vector3>() : nullptr) EyeHeightCache = eye->y;
  return EyeHeightCache;
}

// Handlers ----------------------------------------------------------------------------------------

void FirstPersonBodyAnimationDriver::FireCue1() {
  // This handler and the two after it let the base act first, then ask for a new material choice.
  BodyAnimationDriver::FireCue1();
  StartMaterialRefresh();
}

void FirstPersonBodyAnimationDriver::FlushPoseTimer() {
  BodyAnimationDriver::FlushPoseTimer();
  StartMaterialRefresh();
}

void FirstPersonBodyAnimationDriver::ToggleSnapAndSync() {
  BodyAnimationDriver::ToggleSnapAndSync();
  StartMaterialRefresh();
}

}  // namespace gameplay
