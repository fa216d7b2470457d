#pragma once
// The LOD demonstration's camera, on the main camera: it orbits with the look axes while moving or
// while the primary mouse button is held, flies with the movement and zoom axes, eases toward a
// target position, backs off to frame a clicked part, and shows the triangle and sub-mesh counts
// of what it looks at with the level its switcher shows.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace lod {

class LodDemoOrbitCamera : public engine::Behaviour {
  LANTERN_OBJECT(LodDemoOrbitCamera, engine::Behaviour)

  static constexpr const char* kForwardAxis = "Vertical";
  static constexpr const char* kSideAxis = "Horizontal";
  static constexpr const char* kYawAxis = "Mouse X";
  static constexpr const char* kPitchAxis = "Mouse Y";
  static constexpr const char* kZoomAxis = "Mouse ScrollWheel";
  static constexpr const char* kWholeObjectText = "Whole object";
  static constexpr const char* kSubMeshesText = ": sub-meshes ";
  static constexpr const char* kTrianglesText = ", triangles ";
  static constexpr const char* kStatsEnd = "";
  static constexpr const char* kLevelText = " (level ";
  static constexpr const char* kLevelEnd = ")";
  static constexpr const char* kHomeCaption = "Reset view";
  static constexpr float kFirstStatsDelay = 0.1f;
  static constexpr float kStatsInterval = 1;
  static constexpr float kLowestTarget = -1;

  float moveSpeed = 0.15f;
  float zoomSpeed = 2;
  float yawSpeed = 4;
  float pitchSpeed = 4;
  float minPitch = -40;
  float maxPitch = 40;
  float turnSmoothing = 40;
  engine::Vector3 startPosition;
  engine::Vector3 targetPosition;
  // The demonstration object seen as a whole, and the object or part now looked at.
  engine::Ref<engine::GameObject> homeObject;
  engine::Ref<engine::GameObject> focusObject;
  int triangleTotal = 0;
  int subMeshTotal = 0;
  // The focused part's switcher level; -1 for none.
  int shownLevel = -1;
  float yaw = 0;
  float pitch = 0;

  // The orbit camera of the main camera, or null.
  static LodDemoOrbitCamera* OnMainCamera();

  void Start() override;
  void Update() override;
  void OnGUI() override;
  // A new demonstration object; a focused part carries over to the part of the same name in it.
  void SetTarget(engine::GameObject* object);
  // Backs off along the view until the object fits; none goes back to the start position.
  void Focus(engine::GameObject* object);
  void UpdateStats();
};

}  // namespace lod
