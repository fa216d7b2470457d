/*
 * Picks a level of detail from how much of the screen's width the object covers, and shows it by
 * swapping the renderer's mesh, switching level objects on and off, or both. Measure caches the
 * diameter, the centre offset and the pixels per unit; SizeSeenFrom combines them with the camera
 * distance into a size; ChooseLevel counts the thresholds above that size; ApplyLevel shows the
 * result. The cached values do not follow later changes to the camera's lens, the screen width or
 * the object's bounds until Measure runs again.
 */
#include "lod/switcher/ScreenSizeLodSwitcher.h"

#include "lod/tools/LodToolExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FileForm.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lod {

using engine::Vector3;

namespace {

// A missing list is null in files too; a list is an array of numbers.
bool ReadThresholds(const nlohmann::json& j, ThresholdList& out, engine::ValueReadContext* ctx, std::string& error) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  // Read into a local first, so a failed read leaves the caller's list untouched.
  std::vector<float> values;
  if (!engine::ReadFileForm(j, values, ctx, error)) return false;
  out = std::make_shared<std::vector<float>>(std::move(values));
  return true;
}

// A null list and an empty one stay distinct: the first is written as null, the second as an
// array.
nlohmann::json WriteThresholds(const ThresholdList& list, engine::ValueWriteContext* ctx) {
  if (!list) return nullptr;
  return engine::WriteFileForm(*list, ctx);
}

}  // namespace

LANTERN_FILE_FORM(ThresholdList, ReadThresholds, WriteThresholds);

void ScreenSizeLodSwitcher::Start() {
  // A random phase lets switchers with the same interval check on different frames.
  frameOffset = engine::Mathf::RoundToInt(engine::Random::value() * kMaxFrameOffset);
  if (levelMeshes.empty() && levelObjects.empty()) {
    engine::Debug::LogWarning(fmt::format(fmt::runtime(kNoLevelsWarning), gameObject()->name()));
    SetEnabled(false);
  }
  // One threshold lies between each pair of neighbouring levels: three meshes and no objects need
  // max(3, 0) - 1 = 2.
  const int expected = static_cast<int>(std::max(levelMeshes.size(), levelObjects.size())) - 1;
  if (enabled() && (!thresholds || static_cast<int>(thresholds->size()) != expected)) {
    engine::Debug::LogWarning(
        fmt::format("{}{}{}{}", gameObject()->name(), kThresholdCountWarning, expected, kThresholdCountWarningEnd));
    SetEnabled(false);
  }
  // Even a switcher that refused its settings shows level 0 and takes its measure once.
  ApplyLevel(0);
  Measure();
  currentLevel = -1;
  ChooseLevel();
}

void ScreenSizeLodSwitcher::Update() {
  // An interval below 1 (from a file) checks every frame rather than dividing by zero.
  if (checkInterval <= 1 || (engine::Time::frameCount() + frameOffset) % checkInterval == 0) ChooseLevel();
}

// Looked up on each call, so a new main camera is used at once, though pixelsPerUnit still comes
// from the last Measure.
engine::Camera* ScreenSizeLodSwitcher::EffectiveCamera() const {
  if (engine::Camera* camera = viewCamera.get()) return camera;
  return engine::Camera::main();
}

void ScreenSizeLodSwitcher::Measure() {
  const engine::Bounds bounds = LodToolExtensions::RendererBounds(gameObject());
  // Kept relative to the position, so the centre follows a moving object; later rotation or
  // scaling is not followed.
  centreOffset = bounds.center - transform()->position();
  diameter = bounds.size().magnitude();
  if (!skinnedRenderer && !meshFilter) FindRenderers();
  if (engine::SkinnedMeshRenderer* skinned = skinnedRenderer.get()) {
    // The local centre goes on the world position untransformed; scenes' thresholds are tuned to it.
    const engine::Bounds local = skinned->localBounds();
    diameter = local.size().magnitude();
    centreOffset = local.center;
    // An interval of 1 makes Update check a skinned object every frame, whatever was set before.
    checkInterval = 1;
  }
  engine::Camera* camera = EffectiveCamera();
  if (camera == nullptr) {
    engine::Debug::LogWarning(kNoCameraWarning);
    // pixelsPerUnit keeps its earlier value here, while the diameter and offset are already new.
    return;
  }
  const float width = static_cast<float>(engine::Screen::width());
  // Two screen points 100 pixels apart, at depth 1, give the world length of a pixel there. If
  // they lie 0.1 units apart, a pixel is 0.001 units and pixelsPerUnit is 1000. Dividing by
  // distance then scales it: a diameter of 2 seen from 10 units covers 2 * 1000 / 10 = 200 pixels,
  // a size of 0.2 on a screen 1000 wide.
  const Vector3 p1 = camera->ScreenToWorldPoint(Vector3((width - 100) * 0.5f, 0, 1));
  const Vector3 p2 = camera->ScreenToWorldPoint(Vector3((width + 100) * 0.5f, 0, 1));
  pixelsPerUnit = 1 / (Vector3::Distance(p1, p2) / 100);
}

void ScreenSizeLodSwitcher::SetCamera(engine::Camera* camera) {
  viewCamera = camera;
  // pixelsPerUnit depends on the camera, so it must be measured again.
  Measure();
}

// With two thresholds, 5 becomes 2 and -1 becomes 0, so a negative level cannot lift the force.
// The change shows at the next ChooseLevel.
void ScreenSizeLodSwitcher::ForceLevel(int level) { forcedLevel = std::max(0, std::min(ThresholdCount(), level)); }

int ScreenSizeLodSwitcher::ThresholdCount() const { return thresholds ? static_cast<int>(thresholds->size()) : 0; }

engine::Mesh* ScreenSizeLodSwitcher::GetLevelMesh(int index) const {
  if (index < 0) throw engine::ArgumentOutOfRangeException("index");
  if (index >= static_cast<int>(levelMeshes.size())) return nullptr;
  return levelMeshes[index].get();
}

void ScreenSizeLodSwitcher::SetLevelMesh(engine::Mesh* mesh, int index) {
  if (index < 0) throw engine::ArgumentOutOfRangeException("index");
  if (static_cast<int>(levelMeshes.size()) <= index) levelMeshes.resize(index + 1);
  if (index >= 1) {
    if (!thresholds) thresholds = std::make_shared<std::vector<float>>();
    // New entries are 0, which no size falls below, so they never raise the chosen level until
    // SetThreshold fills them.
    if (static_cast<int>(thresholds->size()) < index) thresholds->resize(index, 0.0f);
  }
  levelMeshes[index] = mesh;
  if (index == currentLevel) {
    // Gets past ApplyLevel's early return, so the replaced mesh shows at once.
    currentLevel = -1;
    ApplyLevel(index);
  }
  Measure();
}

// Level n uses entry n - 1. Entries still 0 count as unset and are filled from left to right, each
// from the one before: setting level 3 to 0.1 on {0.5} gives {0.5, 0.25, 0.1}.
void ScreenSizeLodSwitcher::SetThreshold(int level, float size) {
  if (!thresholds) thresholds = std::make_shared<std::vector<float>>();
  std::vector<float>& list = *thresholds;
  if (static_cast<int>(list.size()) < level) list.resize(level, 0.0f);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (i == level - 1) list[i] = size;
    else if (list[i] == 0) list[i] = i == 0 ? kFirstDefaultThreshold : list[i - 1] * 0.5f;
  }
}

Vector3 ScreenSizeLodSwitcher::CameraPositionForLevel(int level) {
  Measure();
  const Vector3 centre = transform()->position() + centreOffset;
  engine::Camera* camera = EffectiveCamera();
  if (camera == nullptr) return centre;
  engine::Transform* eye = camera->transform();
  if (level < 1 || level > ThresholdCount()) return eye->position();
  // SizeSeenFrom solved for the distance: diameter 2, 1000 pixels per unit, width 1000 and
  // threshold 0.2 give 10 units. The camera is then set back from the centre against its view
  // direction, keeping its rotation.
  const float distance =
      diameter * pixelsPerUnit / static_cast<float>(engine::Screen::width()) / (*thresholds)[level - 1];
  return centre + eye->rotation() * Vector3(0, 0, -distance);
}

float ScreenSizeLodSwitcher::SizeSeenFrom(const engine::Camera& camera) const {
  const float distance = Vector3::Distance(camera.transform()->position(), transform()->position() + centreOffset);
  // A cullDistance of 0 or less turns culling off; otherwise -1 marks an object too far away to
  // show.
  if (cullDistance > 0 && distance > cullDistance) return -1;
  const float covered = diameter * pixelsPerUnit;
  // At the camera's position the object fills any screen, unless it has no size at all.
  if (covered == 0) return 0;
  if (distance == 0) return std::numeric_limits<float>::infinity();
  const float steps = covered / distance / static_cast<float>(engine::Screen::width()) * kSizeSteps;
  if (std::isnan(steps)) return steps;
  // Beyond what the integer rounding holds the size is unbounded as well.
  constexpr float kLargest = 2147483520.0f;
  // The limit is the largest float below 2^31, so the rounding to int cannot overflow.
  if (steps > kLargest) return std::numeric_limits<float>::infinity();
  if (steps < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(engine::Mathf::RoundToInt(steps)) * kSizeStep;
}

// A result of -1 means either no camera or an object beyond the cull distance.
float ScreenSizeLodSwitcher::ScreenSize() const {
  const engine::Camera* camera = EffectiveCamera();
  return camera != nullptr ? SizeSeenFrom(*camera) : -1.0f;
}

void ScreenSizeLodSwitcher::ChooseLevel() {
  int level = forcedLevel;
  if (level < 0) {
    const engine::Camera* camera = EffectiveCamera();
    // Without any camera there is nothing to measure by: the level stays.
    if (camera == nullptr) return;
    const float size = SizeSeenFrom(*camera);
    // Negated so that NaN, like the culled -1, hides the object; a plain size < 0 would let NaN
    // through to level 0.
    if (!(size >= 0)) {
      level = -1;
    } else {
      // With thresholds {0.5, 0.25}, a size of 0.3 gives level 1 and 0.1 gives level 2; exactly
      // 0.25 stays at level 1.
      level = 0;
      if (thresholds)
        for (float t : *thresholds) level += size < t ? 1 : 0;
    }
  }
  if (level != currentLevel) ApplyLevel(level);
}

void ScreenSizeLodSwitcher::FindRenderers() {
  // A skinned renderer takes precedence: the mesh filter is looked up only without one.
  skinnedRenderer = gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
  if (!skinnedRenderer) meshFilter = gameObject()->GetComponent<engine::MeshFilter>();
}

void ScreenSizeLodSwitcher::ApplyLevel(int level) {
  if (level == currentLevel) return;
  // Levels above the threshold count are lowered to it, while -1 passes through as hidden.
  const int l = std::min(level, ThresholdCount());
  engine::Renderer* renderer = gameObject()->GetComponent<engine::Renderer>();
  if (l < 0) {
    if (renderer != nullptr) renderer->SetEnabled(false);
  } else {
    if (!levelMeshes.empty()) {
      if (renderer != nullptr) renderer->SetEnabled(true);
      // When levelObjects is the longer list, a level past the last mesh keeps the mesh already
      // set.
      if (l < static_cast<int>(levelMeshes.size())) {
        if (!skinnedRenderer && !meshFilter) FindRenderers();
        if (engine::SkinnedMeshRenderer* skinned = skinnedRenderer.get()) skinned->SetSharedMesh(levelMeshes[l].get());
        else if (engine::MeshFilter* filter = meshFilter.get()) filter->SetSharedMesh(levelMeshes[l].get());
      }
    }
    for (size_t i = 0; i < levelObjects.size(); ++i)
      if (engine::GameObject* object = levelObjects[i].get()) object->SetActive(static_cast<int>(i) == l);
  }
  // Stores the clamped level, not the requested one, for later comparisons.
  currentLevel = l;
}

LANTERN_REGISTER(ScreenSizeLodSwitcher) {
  LANTERN_FIELD(levelMeshes);
  LANTERN_FIELD(levelObjects);
  LANTERN_FIELD(thresholds);
  LANTERN_FIELD(cullDistance);
  LANTERN_FIELD(viewCamera);
  LANTERN_FIELD(meshFilter);
  LANTERN_FIELD(skinnedRenderer);
  LANTERN_FIELD(centreOffset);
  LANTERN_FIELD(pixelsPerUnit);
  LANTERN_FIELD(diameter);
  LANTERN_FIELD(forcedLevel);
  LANTERN_FIELD(currentLevel);
  LANTERN_FIELD(frameOffset);
  LANTERN_FIELD(checkInterval);
  LANTERN_CALLABLE(Measure);
  LANTERN_CALLABLE(SetCamera);
  LANTERN_CALLABLE(ForceLevel);
  LANTERN_CALLABLE(ClearForcedLevel);
  LANTERN_CALLABLE(CurrentLevel);
  LANTERN_CALLABLE(ThresholdCount);
  LANTERN_CALLABLE(GetLevelMesh);
  LANTERN_CALLABLE(SetLevelMesh);
  LANTERN_CALLABLE(SetThreshold);
  LANTERN_CALLABLE(CameraPositionForLevel);
  LANTERN_CALLABLE(ScreenSize);
  LANTERN_CALLABLE(ChooseLevel);
  LANTERN_CALLABLE(FindRenderers);
  LANTERN_CALLABLE(ApplyLevel);
}

}  // namespace lod
