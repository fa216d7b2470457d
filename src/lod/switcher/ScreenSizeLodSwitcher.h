#pragma once
// Shows the level of detail that fits an object's size on screen: a few times a second it measures
// the fraction of the screen width that the object's bounds cover and picks a level from falling
// size thresholds (level 0 is the full-detail form). A level shows by putting its mesh into the
// object's mesh holder, by activating the one child object that stands for it, or both. Beyond a
// cull distance the object's renderer goes off; a forced level beats both.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <memory>
#include <optional>
#include <vector>

namespace lod {

// The size thresholds, held by reference: switchers set up by one call share the caller's list.
// Null is a missing list, which counts as empty wherever thresholds are counted or compared.
using ThresholdList = std::shared_ptr<std::vector<float>>;

class ScreenSizeLodSwitcher : public engine::Behaviour {
  LANTERN_OBJECT(ScreenSizeLodSwitcher, engine::Behaviour)

  static constexpr const char* kNoLevelsWarning = "{}: the level-of-detail switcher has no level meshes or objects";
  static constexpr const char* kThresholdCountWarning = ": the level-of-detail switcher needs ";
  static constexpr const char* kThresholdCountWarningEnd = " size thresholds, one fewer than its levels";
  static constexpr const char* kNoCameraWarning = "Level-of-detail switcher: there is no camera to measure with";
  static constexpr float kFirstDefaultThreshold = 0.6f;
  static constexpr int kDefaultCheckInterval = 10;
  static constexpr int kMaxFrameOffset = 10;
  // Sizes are quantised to 1/40 of the screen width.
  static constexpr float kSizeSteps = 40;
  static constexpr float kSizeStep = 0.025f;

  // One mesh per level; entry 0 is the full-detail mesh.
  std::vector<engine::Ref<engine::Mesh>> levelMeshes;
  // One object per level; only the current level's object is active.
  std::vector<engine::Ref<engine::GameObject>> levelObjects;
  // Threshold i is the size below which the object drops from level i to level i + 1.
  ThresholdList thresholds;
  // 0 or less: never hidden.
  float cullDistance = 0;
  // None: the main camera.
  engine::Ref<engine::Camera> viewCamera;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedRenderer;

  // Measured: the bounds' centre less the object's position, the bounds' diagonal, and the screen
  // pixels one world unit covers at distance 1 from the camera.
  engine::Vector3 centreOffset;
  float pixelsPerUnit = 0;
  float diameter = 0;
  // -1: the size decides.
  int forcedLevel = -1;
  // -1: hidden by distance, or not chosen yet.
  int currentLevel = 0;
  // Staggers the switchers' checks over the frames.
  int frameOffset = 0;
  // Skinned meshes are checked every frame.
  int checkInterval = kDefaultCheckInterval;

  void Start() override;
  void Update() override;

  void Measure();
  void SetCamera(engine::Camera* camera);
  // Clamped to [0, ThresholdCount]; applies at the next check.
  void ForceLevel(int level);
  void ClearForcedLevel() { forcedLevel = -1; }
  int CurrentLevel() const { return currentLevel; }
  int ThresholdCount() const;
  // Null past the end of the list; a negative index throws ArgumentOutOfRangeException.
  engine::Mesh* GetLevelMesh(int index) const;
  // Grows the mesh list (and the thresholds, with zeros) to reach the index, and shows the mesh at
  // once when its level is the current one. A negative index throws ArgumentOutOfRangeException.
  void SetLevelMesh(engine::Mesh* mesh, int index);
  // Sets the threshold at which `level` begins; empty thresholds before and after it become 0.6,
  // then half of the one before.
  void SetThreshold(int level, float size);
  // A point on the camera's viewing axis through the object's centre at which the object's size
  // equals the threshold where `level` begins; the camera's own position for a level outside
  // 1..ThresholdCount, the object's centre when there is no camera at all.
  engine::Vector3 CameraPositionForLevel(int level);
  // The fraction of the screen width that the object covers, in steps of 1/40, +infinity at the
  // camera's position; -1 beyond the cull distance or without any camera.
  float ScreenSize() const;
  void ChooseLevel();
  void FindRenderers();
  void ApplyLevel(int level);

 private:
  engine::Camera* EffectiveCamera() const;
  float SizeSeenFrom(const engine::Camera& camera) const;
};

}  // namespace lod
