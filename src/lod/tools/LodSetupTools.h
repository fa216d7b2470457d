#pragma once
// The set-up helpers of the LOD tools (members of LodToolExtensions): they turn an object with one
// mesh into one with levels of detail, reduced by the mesh simplifier and wired into a
// ScreenSizeLodSwitcher (as meshes it swaps in, or as child objects it activates), into an engine
// LOD group, or into the object's own mesh holder. Level 0 is always the object's source mesh: the
// shared mesh of its skinned mesh renderer when it has one, else of its mesh filter. Levels are
// progressive, each reduced from the one before; every reduction makes a new mesh, so meshes that
// other objects share are never overwritten.
//
// Unusable input raises engine::ApplicationException with one of the texts below. The coroutine
// forms reduce on worker threads (one per level) and poll for the result every 0.2 seconds; a
// stopped coroutine drops its job without waiting for the worker.

#include "lod/switcher/ScreenSizeLodSwitcher.h"

#include "engine/core/Coroutine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace lod {

class SimplifyJobRecord;

class LodSetupTools {
 public:
  static constexpr const char* kNoSourceMesh = "LOD set-up: the object '";
  static constexpr const char* kNoSourceMeshEnd = "' has no mesh filter or skinned mesh renderer with a mesh";
  static constexpr const char* kBadCompression = "LOD set-up: every compression must be greater than 0";
  static constexpr const char* kMissingRenderer =
      "LOD set-up: the object has no mesh renderer or skinned mesh renderer";
  static constexpr const char* kListLengths = "LOD set-up: the threshold and compression lists differ in length";
  static constexpr const char* kNoMesh = "LOD set-up: the object has no mesh to reduce";
  static constexpr const char* kNoCompressions = "LOD set-up: the compression list is empty; no levels were made";

  // Generated names: "<object>_LOD<level>" for level objects, "<object>_LODGroup" for a group's
  // root, "<object>_LODCopy<level>" for its level copies and "<object>_mesh<k>_LOD<level>" for
  // their meshes.
  static constexpr const char* kLevelText = "_LOD";
  static constexpr const char* kGroupText = "_LODGroup";
  static constexpr const char* kCopyText = "_LODCopy";
  static constexpr const char* kMeshSeparator = "_mesh";

  // Broadcast by SetupSwitcherAsync to the object's parent and its descendants, with the object:
  // "OnLodLevel<n>Built" after each level, "OnLodSetupFinished" once the switcher has its levels.
  static constexpr const char* kLevelBuiltMessage = "OnLodLevel";
  static constexpr const char* kLevelBuiltMessageEnd = "Built";
  static constexpr const char* kSetupFinishedMessage = "OnLodSetupFinished";

  // While a coroutine's worker runs, it looks for the result this often.
  static constexpr float kPollSeconds = 0.2f;

  // Thresholds 0.6, 0.3 and 0.15 with compressions 0.65, 1 and 1.5 times the scale, on every mesh
  // filter under the object.
  static void SetupDefaultLods(engine::GameObject& object, float scale = 1);
  // A switcher on every mesh filter of the object and its active descendants, all sharing the list.
  static void SetupLodsInChildren(engine::GameObject& object, const ThresholdList& thresholds,
                                  const std::vector<float>& compressions);
  // The levels as meshes that the switcher swaps in; the list it installs ([source, level 1, ...]),
  // or empty, with an error line, for an empty compression list.
  static std::vector<engine::Mesh*> SetupSwitcher(engine::GameObject& object, const ThresholdList& thresholds,
                                                  const std::vector<float>& compressions, int recalculateNormals,
                                                  int subSteps, float extra, float normalWeight, float uvWeight,
                                                  float shapeWeight, float seamWeight);
  // One reduced mesh per compression, each made from the one before in `subSteps` simplifications
  // whose compressions rise evenly from the previous level's; empty, with an error line, for an
  // empty compression list.
  static std::vector<engine::Mesh*> BuildLevelMeshes(engine::Mesh& mesh, const std::vector<float>& compressions,
                                                     int recalculateNormals, int subSteps, float extra,
                                                     float normalWeight, float uvWeight, float shapeWeight,
                                                     float seamWeight);
  // The levels as child objects "<object>_LOD<level>" that the switcher activates one at a time;
  // children of those names from an earlier run are reused. The object's own renderer goes off.
  static std::vector<engine::Mesh*> SetupSwitcherObjects(engine::GameObject& object, const ThresholdList& thresholds,
                                                         const std::vector<float>& compressions,
                                                         int recalculateNormals, int subSteps, float extra,
                                                         float normalWeight, float uvWeight, float shapeWeight,
                                                         float seamWeight);
  // An engine LOD group beside the object: its renderers are level 0 and each further level a copy
  // of it with reduced meshes. Every generated mesh, in order of creation.
  static std::vector<engine::Mesh*> SetupLodGroup(engine::GameObject& object, const ThresholdList& thresholds,
                                                  const std::vector<float>& compressions, int recalculateNormals,
                                                  int subSteps, float extra, float normalWeight, float uvWeight,
                                                  float shapeWeight, float seamWeight);
  static engine::Mesh* ReduceMesh(engine::Mesh& mesh, int recalculateNormals, float compression, float extra,
                                  float normalWeight, float uvWeight, float shapeWeight, float seamWeight);
  // The object's source mesh reduced in `subSteps` steps up to the compression and put back into
  // the holder it came from.
  static engine::Mesh* ReduceInPlace(engine::GameObject& object, int recalculateNormals, int subSteps,
                                     float compression, float extra, float normalWeight, float uvWeight,
                                     float shapeWeight, float seamWeight);

  // SetupSwitcher over several frames, one simplification per level.
  static engine::Coroutine SetupSwitcherAsync(engine::GameObject* object, ThresholdList thresholds,
                                              std::vector<float> compressions, bool recalculateNormals, float extra);
  // The source mesh reduced on a worker; the callback gets the new mesh and decides what to do.
  static engine::Coroutine ReduceInPlaceAsync(engine::GameObject* object, bool recalculateNormals,
                                              std::function<void(engine::Mesh*)> done, float compression,
                                              float extra);
  static engine::Coroutine ReduceMeshAsync(engine::Mesh* mesh, bool recalculateNormals,
                                           std::function<void(engine::Mesh*)> done, float compression, float extra);

 private:
  // Back to level 0 with no forced level, so that the source is the full-detail mesh.
  static void ResetSwitcher(engine::GameObject& object);
  static engine::Mesh* SourceMesh(const engine::GameObject& object);
  // The object's switcher, added when it has none.
  static ScreenSizeLodSwitcher* SwitcherOf(engine::GameObject& object);
  static void CheckCompressions(const std::vector<float>& compressions);
  // The levels of a switcher's set-up once the source and the compressions pass their checks.
  static std::vector<engine::Mesh*> CheckedLevels(const engine::GameObject& object, engine::Mesh* source,
                                                  const std::vector<float>& compressions, int recalculateNormals,
                                                  int subSteps, float extra, float normalWeight, float uvWeight,
                                                  float shapeWeight, float seamWeight);
  // A job record filled with the mesh's arrays, handed to a new worker.
  static std::shared_ptr<SimplifyJobRecord> StartJob(engine::Mesh& mesh, float compression, float extra);
  // A finished job: raises its error or writes its summary, and builds the reduced mesh.
  static engine::Mesh* CollectJob(SimplifyJobRecord& job, bool recalculateNormals);
  static void BroadcastProgress(engine::GameObject& object, const std::string& message);
};

}  // namespace lod
