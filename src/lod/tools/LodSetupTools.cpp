/*
 * Builds reduced versions of an object's mesh and installs them as levels of detail: in a switcher
 * that swaps meshes, in a switcher that toggles child objects, or in an engine LOD group made of
 * copies. The synchronous paths return an existing switcher to level 0, read the source mesh,
 * check the compressions, run the simplifier and only then change the object's setup. The
 * coroutines do the reduction through a job record: the mesh is read into plain arrays, a worker
 * thread simplifies them, and the coroutine polls until it can turn the result back into a mesh.
 */
#include "lod/tools/LodSetupTools.h"

#include "lod/simplifier/LodMeshSimplifier.h"
#include "lod/simplifier/SimplifyJobRecord.h"
#include "lod/tools/LodMeshTools.h"
#include "lod/tools/LodHierarchyTools.h"

#include "engine/core/ApplicationException.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Thread.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace lod {

using engine::GameObject;
using engine::Mesh;

namespace {

// A null list reads as an empty one. The reference points into the caller's list, so it lasts only
// as long as that list does.
const std::vector<float>& ListOf(const ThresholdList& thresholds) {
  static const std::vector<float> kEmpty;
  return thresholds ? *thresholds : kEmpty;
}

}  // namespace

// Run this before SourceMesh, which reads whatever mesh the object holds at that moment: a
// reduction should start from level 0, not from the level last applied. Without a switcher it does
// nothing.
void LodSetupTools::ResetSwitcher(GameObject& object) {
  if (auto* switcher = object.GetComponent<ScreenSizeLodSwitcher>()) {
    switcher->forcedLevel = -1;
    switcher->ApplyLevel(0);
  }
}

ScreenSizeLodSwitcher* LodSetupTools::SwitcherOf(GameObject& object) {
  auto* switcher = object.GetComponent<ScreenSizeLodSwitcher>();
  return switcher != nullptr ? switcher : object.AddComponent<ScreenSizeLodSwitcher>();
}

// The skinned renderer wins over the mesh filter. ReduceInPlace writes its result back in the same
// order, so the two have to agree.
Mesh* LodSetupTools::SourceMesh(const GameObject& object) {
  if (auto* skinned = object.GetComponent<engine::SkinnedMeshRenderer>()) return skinned->sharedMesh();
  if (auto* filter = object.GetComponent<engine::MeshFilter>()) return filter->sharedMesh();
  return nullptr;
}

void LodSetupTools::CheckCompressions(const std::vector<float>& compressions) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  for (float c : compressions)
    if (!(c > 0)) throw engine::ApplicationException(kBadCompression);
}

void LodSetupTools::SetupDefaultLods(GameObject& object, float scale) {
  auto thresholds = std::make_shared<std::vector<float>>(std::vector<float>{0.6f, 0.3f, 0.15f});
  // A scale of 2 gives compressions of 1.3, 2 and 3. The thresholds do not scale, and the same
  // list is handed on for every object set up.
  SetupLodsInChildren(object, thresholds, {0.65f * scale, scale, 1.5f * scale});
}

void LodSetupTools::SetupLodsInChildren(GameObject& object, const ThresholdList& thresholds,
                                        const std::vector<float>& compressions) {
  // A mesh filter that holds no mesh makes SetupSwitcher throw, which ends the loop; objects
  // handled before it keep their new levels.
  for (engine::MeshFilter* filter : object.GetComponentsInChildren<engine::MeshFilter>(false))
    SetupSwitcher(*filter->gameObject(), thresholds, compressions, 1, 1, 1, 1, 1, 1, 1);
}

// Each level starts from the mesh of the level before, and compression climbs in equal sub-steps
// between the two levels' values. Compressions 1 and 2 with two sub-steps run passes at 0.5, 1,
// 1.5 and 2, and the results at 1 and 2 become the levels. The source itself is not in the
// returned list.
std::vector<Mesh*> LodSetupTools::BuildLevelMeshes(Mesh& mesh, const std::vector<float>& compressions,
                                                   int recalculateNormals, int subSteps, float extra,
                                                   float normalWeight, float uvWeight, float shapeWeight,
                                                   float seamWeight) {
  // The empty result tells the setup methods to stop before they change the object further.
  if (compressions.empty()) {
    engine::Debug::LogError(kNoCompressions);
    return {};
  }
  // Zero or negative sub-steps count as one pass, which also keeps the division below from meeting
  // zero.
  const int steps = std::max(1, subSteps);
  std::vector<Mesh*> levels;
  float previous = 0;
  Mesh* current = &mesh;
  for (float c : compressions) {
    for (int j = 1; j <= steps; ++j)
      current =
          LodMeshSimplifier::Simplify(current, recalculateNormals, 0,
                                      previous + static_cast<float>(j) * ((c - previous) / static_cast<float>(steps)),
                                      extra, normalWeight, uvWeight, shapeWeight, seamWeight);
    levels.push_back(current);
    previous = c;
  }
  return levels;
}

std::vector<Mesh*> LodSetupTools::CheckedLevels(const GameObject& object, Mesh* source,
                                                const std::vector<float>& compressions, int recalculateNormals,
                                                int subSteps, float extra, float normalWeight, float uvWeight,
                                                float shapeWeight, float seamWeight) {
  // Both checks come before any simplification, so bad input costs no work and produces no meshes.
  if (source == nullptr) throw engine::ApplicationException(kNoSourceMesh + object.name() + kNoSourceMeshEnd);
  CheckCompressions(compressions);
  return BuildLevelMeshes(*source, compressions, recalculateNormals, subSteps, extra, normalWeight, uvWeight,
                          shapeWeight, seamWeight);
}

std::vector<Mesh*> LodSetupTools::SetupSwitcher(GameObject& object, const ThresholdList& thresholds,
                                                const std::vector<float>& compressions, int recalculateNormals,
                                                int subSteps, float extra, float normalWeight, float uvWeight,
                                                float shapeWeight, float seamWeight) {
  ResetSwitcher(object);
  Mesh* source = SourceMesh(object);
  std::vector<Mesh*> levels = CheckedLevels(object, source, compressions, recalculateNormals, subSteps, extra,
                                            normalWeight, uvWeight, shapeWeight, seamWeight);
  // The switcher is fetched or added only after this point, so a call that throws or yields no
  // levels leaves no new component behind.
  if (levels.empty()) return {};
  ScreenSizeLodSwitcher* switcher = SwitcherOf(object);
  // The unreduced mesh becomes level 0, both in the switcher and in the returned list: three
  // compressions return four meshes.
  levels.insert(levels.begin(), source);
  switcher->levelMeshes.assign(levels.begin(), levels.end());
  switcher->thresholds = thresholds;
  // Measuring follows the assignment of levels and thresholds, and enabling comes last, so the
  // switcher goes live only when fully set up.
  switcher->Measure();
  switcher->SetEnabled(true);
  return levels;
}

// Gives each level a child object of its own, level 0 included, instead of swapping meshes on one
// renderer. The children use the same kind of renderer as the source and share its materials.
std::vector<Mesh*> LodSetupTools::SetupSwitcherObjects(GameObject& object, const ThresholdList& thresholds,
                                                       const std::vector<float>& compressions, int recalculateNormals,
                                                       int subSteps, float extra, float normalWeight, float uvWeight,
                                                       float shapeWeight, float seamWeight) {
  ResetSwitcher(object);
  Mesh* source = SourceMesh(object);
  auto* skinnedSource = object.GetComponent<engine::SkinnedMeshRenderer>();
  engine::Renderer* renderer = skinnedSource;
  if (renderer == nullptr) renderer = object.GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) throw engine::ApplicationException(kMissingRenderer);
  // Every check comes before the source renderer goes off, so a refused call leaves it drawing.
  std::vector<Mesh*> levels = CheckedLevels(object, source, compressions, recalculateNormals, subSteps, extra,
                                            normalWeight, uvWeight, shapeWeight, seamWeight);
  if (levels.empty()) return {};
  const std::vector<engine::Material*> materials = renderer->sharedMaterials();
  // The level children draw from here on; leaving the source renderer on would draw the object
  // twice.
  renderer->SetEnabled(false);
  levels.insert(levels.begin(), source);

  ScreenSizeLodSwitcher* switcher = SwitcherOf(object);
  switcher->thresholds = thresholds;
  std::vector<engine::Ref<GameObject>> children;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string name = object.name() + kLevelText + std::to_string(i);
    GameObject* child = nullptr;
    // A level child from an earlier call is found by its name and reused, so repeating the setup
    // does not pile up children. A reused child keeps its local placement, while a new one is put
    // exactly on the object.
    if (engine::Transform* found = LodHierarchyTools::FindDescendant(*object.transform(), name)) {
      child = found->gameObject();
      child->SetActive(true);
    } else {
      child = GameObject::Create(name);
      child->transform()->SetParent(object.transform(), false);
      child->transform()->SetLocalPosition(engine::Vector3::zero());
      child->transform()->SetLocalRotation(engine::Quaternion::identity());
      child->transform()->SetLocalScale(engine::Vector3::one());
    }
    engine::Renderer* childRenderer = nullptr;
    if (skinnedSource != nullptr) {
      auto* skinned = child->GetComponent<engine::SkinnedMeshRenderer>();
      if (skinned == nullptr) skinned = child->AddComponent<engine::SkinnedMeshRenderer>();
      skinned->SetSharedMesh(levels[i]);
      childRenderer = skinned;
    } else {
      auto* filter = child->GetComponent<engine::MeshFilter>();
      if (filter == nullptr) filter = child->AddComponent<engine::MeshFilter>();
      filter->SetSharedMesh(levels[i]);
      childRenderer = child->GetComponent<engine::MeshRenderer>();
      if (childRenderer == nullptr) childRenderer = child->AddComponent<engine::MeshRenderer>();
    }
    childRenderer->SetSharedMaterials(materials);
    // Only the full-detail child starts out active; the others wait for the switcher.
    child->SetActive(i == 0);
    children.emplace_back(child);
  }
  switcher->levelObjects = std::move(children);
  switcher->Measure();
  switcher->SetEnabled(true);
  return levels;
}

std::vector<Mesh*> LodSetupTools::SetupLodGroup(GameObject& object, const ThresholdList& thresholdList,
                                                const std::vector<float>& compressions, int recalculateNormals,
                                                int subSteps, float extra, float normalWeight, float uvWeight,
                                                float shapeWeight, float seamWeight) {
  const std::vector<float>& thresholds = ListOf(thresholdList);
  // Each compression needs its own threshold. A null threshold list counts as empty, so it passes
  // only together with an empty compression list.
  if (thresholds.size() != compressions.size()) throw engine::ApplicationException(kListLengths);
  CheckCompressions(compressions);
  // There is one more entry than there are thresholds, because the source takes the first. With
  // 0.6, 0.3 and 0.15 the source gets 0.6, levels 1 and 2 get 0.3 and 0.15, and level 3 gets 0.
  auto heightAt = [&thresholds](size_t j) { return j < thresholds.size() ? thresholds[j] : 0.0f; };

  engine::Transform* source = object.transform();
  GameObject* root = GameObject::Create(object.name() + kGroupText);
  root->transform()->SetPositionAndRotation(source->position(), source->rotation());
  root->transform()->SetLocalScale(source->localScale());
  root->transform()->SetParent(source->parent(), true);
  auto* group = root->AddComponent<engine::LODGroup>();

  auto renderersOf = [](const GameObject& g) {
    std::vector<engine::Renderer*> renderers;
    for (engine::MeshRenderer* r : g.GetComponentsInChildren<engine::MeshRenderer>(false)) renderers.push_back(r);
    return renderers;
  };
  std::vector<engine::LOD> entries;
  entries.emplace_back(heightAt(0), renderersOf(object));

  const std::vector<Mesh*> meshes = LodMeshTools::CollectMeshes(object, false);
  const int steps = std::max(1, subSteps);
  std::vector<Mesh*> generated;
  for (size_t j = 1; j <= compressions.size(); ++j) {
    // Every mesh of a level follows one ramp, from the previous level's compression to this one's,
    // each starting from its unreduced mesh.
    const float previous = j > 1 ? compressions[j - 2] : 0.0f, target = compressions[j - 1];
    std::vector<Mesh*> levelMeshes;
    for (size_t k = 0; k < meshes.size(); ++k) {
      // Unlike BuildLevelMeshes, this goes back to the unreduced mesh for each level, though
      // passes within a level still feed one another. With compressions 1 and 2 and two sub-steps,
      // level 2 runs at 1.5 and then 2 on the original mesh.
      Mesh* mesh = meshes[k];
      if (mesh != nullptr) {
        for (int s = 1; s <= steps; ++s)
          mesh = LodMeshSimplifier::Simplify(
              mesh, recalculateNormals, 0,
              previous + static_cast<float>(s) * ((target - previous) / static_cast<float>(steps)), extra,
              normalWeight, uvWeight, shapeWeight, seamWeight);
        mesh->SetName(object.name() + kMeshSeparator + std::to_string(k) + kLevelText + std::to_string(j));
        // The returned list holds new meshes only: neither the sources nor the null entries are in
        // it.
        generated.push_back(mesh);
      }
      // A null goes in as well, so the meshes after it keep their index.
      levelMeshes.push_back(mesh);
    }
    GameObject* copy = engine::Object::Instantiate(&object);
    copy->SetName(object.name() + kCopyText + std::to_string(j));
    copy->transform()->SetParent(root->transform(), true);
    copy->transform()->SetLocalPosition(source->localPosition());
    copy->transform()->SetLocalRotation(source->localRotation());
    copy->transform()->SetLocalScale(source->localScale());
    // Level 0 here means the copy's own shared meshes are replaced outright, without adding a
    // switcher.
    LodMeshTools::SetMeshes(*copy, levelMeshes, true, 0);
    entries.emplace_back(heightAt(j), renderersOf(*copy));
  }
  // The source stays active: its renderers are the group's nearest level.
  group->SetLODs(std::move(entries));
  group->RecalculateBounds();
  group->ForceLOD(-1);
  return generated;
}

Mesh* LodSetupTools::ReduceMesh(Mesh& mesh, int recalculateNormals, float compression, float extra,
                                float normalWeight, float uvWeight, float shapeWeight, float seamWeight) {
  return LodMeshSimplifier::Simplify(&mesh, recalculateNormals, 0, compression, extra, normalWeight, uvWeight,
                                     shapeWeight, seamWeight);
}

// Replaces the object's mesh with a reduced one and returns it, adding no levels. Compression
// rises evenly over the passes, each working on the last result: 1.5 in three sub-steps runs at
// 0.5, 1 and 1.5.
Mesh* LodSetupTools::ReduceInPlace(GameObject& object, int recalculateNormals, int subSteps, float compression,
                                   float extra, float normalWeight, float uvWeight, float shapeWeight,
                                   float seamWeight) {
  ResetSwitcher(object);
  if (!(compression > 0)) throw engine::ApplicationException(kBadCompression);
  Mesh* mesh = SourceMesh(object);
  const int steps = std::max(1, subSteps);
  if (mesh == nullptr) throw engine::ApplicationException(kNoMesh);
  for (int i = 1; i <= steps; ++i)
    mesh = LodMeshSimplifier::Simplify(mesh, recalculateNormals, 0,
                                       (compression / static_cast<float>(steps)) * static_cast<float>(i), extra,
                                       normalWeight, uvWeight, shapeWeight, seamWeight);
  // The mesh is assigned only once all passes are done, so the object keeps its old mesh if one of
  // them throws.
  if (auto* skinned = object.GetComponent<engine::SkinnedMeshRenderer>()) skinned->SetSharedMesh(mesh);
  else if (auto* filter = object.GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
  return mesh;
}

// The mesh is read here, on the calling thread, and the worker is given only the record with plain
// arrays. Once this returns, the job no longer depends on the mesh object.
std::shared_ptr<SimplifyJobRecord> LodSetupTools::StartJob(Mesh& mesh, float compression, float extra) {
  std::vector<engine::Matrix4x4> bindposes;
  std::vector<int> offsets;
  MeshArrays arrays = LodMeshSimplifier::ReadMesh(mesh, bindposes, offsets);
  if (arrays.positions.empty()) throw engine::ApplicationException(LodMeshSimplifier::kNoPositions);
  // The record is shared between the worker and the caller, so neither has to outlive the other.
  auto job = std::make_shared<SimplifyJobRecord>();
  job->compression = compression;
  job->extra = extra;
  job->positions = std::move(arrays.positions);
  job->normals = std::move(arrays.normals);
  for (int c = 0; c < 4; ++c) job->uv[c] = std::move(arrays.uv[c]);
  job->colours = std::move(arrays.colours);
  job->triangles = std::move(arrays.triangles);
  job->bindposes = std::move(bindposes);
  job->boneWeights = std::move(arrays.boneWeights);
  job->subMeshOffsets = std::move(offsets);
  job->bounds = mesh.bounds();
  // The engine keeps the worker; a coroutine stopped meanwhile just never reads its result.
  engine::Thread::Start(&LodMeshSimplifier::SimplifyJob, job);
  return job;
}

// Call this once per job, and only after done() has answered true: it moves most of the lists out
// of the record. A list the record does not have becomes an empty one, and the engine mesh is
// created here rather than on the worker.
Mesh* LodSetupTools::CollectJob(SimplifyJobRecord& job, bool recalculateNormals) {
  job.Collect();
  MeshArrays arrays;
  arrays.positions = std::move(job.positions).value_or(std::vector<engine::Vector3>{});
  arrays.normals = std::move(job.normals).value_or(std::vector<engine::Vector3>{});
  for (int c = 0; c < 4; ++c) arrays.uv[c] = std::move(job.uv[c]).value_or(std::vector<engine::Vector2>{});
  arrays.colours = std::move(job.colours).value_or(std::vector<engine::Color32>{});
  arrays.triangles = std::move(job.triangles).value_or(std::vector<int>{});
  arrays.boneWeights = std::move(job.boneWeights).value_or(std::vector<engine::BoneWeight>{});
  const std::vector<engine::Matrix4x4> bindposes = job.bindposes.value_or(std::vector<engine::Matrix4x4>{});
  std::vector<int> offsets = job.subMeshOffsets.value_or(std::vector<int>{});
  return LodMeshSimplifier::CreateMesh(arrays, bindposes, offsets, recalculateNormals ? 1 : 0);
}

void LodSetupTools::BroadcastProgress(GameObject& object, const std::string& message) {
  // A root object has no parent to tell: its own tree hears the message instead.
  engine::Transform* parent = object.transform()->parent();
  GameObject& listener = parent != nullptr ? *parent->gameObject() : object;
  // The object travels with the message, so a listener above several objects can tell which one it
  // concerns. Having no listener at all is allowed.
  listener.BroadcastMessage(message, engine::Value(&object), engine::SendMessageOptions::DontRequireReceiver);
}

// The lists come in by value because the coroutine goes on running after the caller's own
// arguments may be gone. Levels are built one job at a time, each from the result before it, with
// no sub-steps. An empty compression list leaves the switcher with the source alone.
engine::Coroutine LodSetupTools::SetupSwitcherAsync(GameObject* objectArgument, ThresholdList thresholds,
                                                    std::vector<float> compressions, bool recalculateNormals,
                                                    float extra) {
  // The object is held through a Ref rather than the raw pointer because it is used again after
  // each wait.
  const engine::Ref<GameObject> object = objectArgument;
  co_await engine::NextFrame();
  ResetSwitcher(*object);
  const engine::Ref<Mesh> source = SourceMesh(*object);
  if (!source) throw engine::ApplicationException(kNoSourceMesh + object->name() + kNoSourceMeshEnd);
  CheckCompressions(compressions);
  std::vector<engine::Ref<Mesh>> levels(compressions.size());
  co_await engine::NextFrame();
  engine::Ref<Mesh> current = source;
  for (size_t level = 0; level < compressions.size(); ++level) {
    std::shared_ptr<SimplifyJobRecord> job = StartJob(*current, compressions[level], extra);
    while (!job->done()) co_await engine::WaitForSeconds(kPollSeconds);
    current = CollectJob(*job, recalculateNormals);
    levels[level] = current;
    // Level numbers in the message start at 1, since level 0 is the source.
    BroadcastProgress(*object, kLevelBuiltMessage + std::to_string(level + 1) + kLevelBuiltMessageEnd);
    co_await engine::NextFrame();
  }
  // The new levels reach the switcher only after the last job, so a coroutine stopped halfway
  // leaves the switcher's mesh list as it was.
  ScreenSizeLodSwitcher* switcher = SwitcherOf(*object);
  levels.insert(levels.begin(), source);
  switcher->levelMeshes = std::move(levels);
  switcher->thresholds = std::move(thresholds);
  switcher->Measure();
  switcher->SetEnabled(true);
  BroadcastProgress(*object, kSetupFinishedMessage);
}

// The reduced mesh is handed to the callback and is not assigned to the object here; putting it in
// place is up to the callback. Without a callback the result goes nowhere.
engine::Coroutine LodSetupTools::ReduceInPlaceAsync(GameObject* objectArgument, bool recalculateNormals,
                                                    std::function<void(Mesh*)> done, float compression,
                                                    float extra) {
  const engine::Ref<GameObject> object = objectArgument;
  ResetSwitcher(*object);
  if (!(compression > 0)) throw engine::ApplicationException(kBadCompression);
  // A plain pointer is enough, because the mesh is not used again after StartJob has read it,
  // which happens before the first wait.
  Mesh* source = SourceMesh(*object);
  if (source == nullptr) throw engine::ApplicationException(kNoMesh);
  std::shared_ptr<SimplifyJobRecord> job = StartJob(*source, compression, extra);
  while (!job->done()) co_await engine::WaitForSeconds(kPollSeconds);
  Mesh* reduced = CollectJob(*job, recalculateNormals);
  if (done) done(reduced);
}

// Works on a bare mesh, with no object or switcher to reset. The mesh must not be null, as it is
// read straight away.
engine::Coroutine LodSetupTools::ReduceMeshAsync(Mesh* meshArgument, bool recalculateNormals,
                                                 std::function<void(Mesh*)> done, float compression, float extra) {
  const engine::Ref<Mesh> mesh = meshArgument;
  std::shared_ptr<SimplifyJobRecord> job = StartJob(*mesh, compression, extra);
  while (!job->done()) co_await engine::WaitForSeconds(kPollSeconds);
  Mesh* reduced = CollectJob(*job, recalculateNormals);
  if (done) done(reduced);
}

}  // namespace lod
