#pragma once
// The body of the local first-person player, seen from its own eyes: everything the body
// animation does, plus the body placed under the motor, the camera placed on the head bone, the
// body's materials swapped so that the head (and, with a weapon, the arms) never block the view, a
// steep look down that pushes the camera forward and narrows the view, and the current weapon's
// emitter firing from its spawn point. In the third-person view it behaves as the plain body.
//
// Place the body after the camera under the player: late updates run in scene order, and the
// camera must have built its pose before the body moves it onto the head. The camera's per-frame
// update that the body runs is its clipping step (ResolveClipping), and its offset vector is the
// clipping correction that step leaves.

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "gameplay/body/BodyAnimationDriver.h"

#include <vector>

namespace player {
class FirstPersonCamera;
class FirstPersonMotor;
}  // namespace player

namespace gameplay {

class ProjectileEmitter;

class FirstPersonBodyAnimationDriver : public BodyAnimationDriver {
  LANTERN_OBJECT(FirstPersonBodyAnimationDriver, gameplay::BodyAnimationDriver)

  static constexpr const char* kNoChainWarningLead = "Warning: ";
  static constexpr const char* kNoChainWarningTail = " has no bone chain; the body is not placed under the camera";
  static constexpr const char* kNoHiddenMaterialWarning =
      "FirstPersonBodyAnimationDriver: no HiddenMaterial is set; the body's materials are never swapped";
  static constexpr const char* kNoHiddenMaterialLead = "Warning: ";
  static constexpr const char* kNoHiddenMaterialTail = " can't hide the body without a HiddenMaterial";
  static constexpr const char* kHeadWord = "head";
  static constexpr const char* kArmsWord = "arm";
  // The camera setting whose height the eye height is.
  static constexpr const char* kEyeSetting = "EyeOffset";
  static constexpr float kDefaultEyeHeight = 1.75f;
  static constexpr float kBodyDrop = 0.08f;
  static constexpr float kMaxPlacedPitch = 60;
  static constexpr float kLookDownStart = 45;
  static constexpr float kThrownLookDownLimit = 65;
  static constexpr int kLimitedLookDownKind = 2;

  engine::Vector3 HeadCameraOffset{0, -0.08f, -0.1f};
  float EyeHeightCache = 0;
  float LookDownFovDrop = 15;
  float LookDownPush = 0.05f;
  bool ShowArmsWithoutWeapon = true;
  engine::Ref<engine::Material> HiddenMaterial;
  std::vector<engine::Ref<engine::Material>> HeadAndArmsHiddenSet;
  std::vector<engine::Ref<engine::Material>> HeadHiddenSet;
  std::vector<engine::Ref<engine::Material>> OriginalSet;
  std::vector<engine::Ref<engine::Material>> AllHiddenSet;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void RejectAndRemove() override;
  void UpdateFrame() override;
  void UpdateDebugMarkers() override;
  void UpdateBodyPosition() override;
  bool IsMovingHorizontally() override;
  engine::Vector3 ComputeGazePoint() override;
  void UpdateGrounded() override;
  void FireCue1() override;
  void FlushPoseTimer() override;
  void ToggleSnapAndSync() override;
  engine::Vector3 GazePointValue() override;
  virtual void PlaceCameraOnHead();
  virtual void LimitLookDown();
  virtual void ApplyCameraOffset();

  float EyeHeight();
  // Chooses the material set one frame late, at the end of the frame.
  engine::Coroutine RefreshBodyMaterials();
  void StartMaterialRefresh();
  void SyncEmitterSpawnPoint();
  // Handlers that only re-choose the materials.
  void RefreshOnClimbEnd() { StartMaterialRefresh(); }
  void RefreshOnDeath() { StartMaterialRefresh(); }
  void RefreshOnRevival() { StartMaterialRefresh(); }

  player::FirstPersonMotor* Motor();
  player::FirstPersonCamera* Camera();
  ProjectileEmitter* Emitter();

 private:
  void BuildMaterialSets();

  engine::Ref<player::FirstPersonMotor> motor_;
  engine::Ref<player::FirstPersonCamera> camera_;
  engine::Ref<ProjectileEmitter> emitter_;
};

}  // namespace gameplay
