#pragma once
// Bakes navigation meshes from a scene's static geometry (engine/navigation/NavMeshGeometry.h)
// and makes one the mesh that agents walk and paths are searched on. One thread and no clock go
// into a bake, so the same scene gives the same mesh bit for bit.
//
// A scene file asks for its mesh with a "navigation" block beside its objects:
//
//   "navigation": {
//     "agentRadius": 0.5, "agentHeight": 2, "maxClimb": 0.4, "maxSlope": 45,
//     "cellSize": 0.1, "cellHeight": 0.1, "layerMask": -1,
//     "links": [{"start": [0, 0, -2], "end": [0, 0, 2], "bidirectional": false}]
//   }
//
// Every key is optional (the defaults of NavMeshSettings). Links join the mesh within the agent's
// radius of their ends and belong to the jump area. A scene without the block has no mesh. The
// scene loader bakes once its objects are built and before any of them wakes, so agents find the
// mesh when they are enabled; the mesh of a file is kept for the process, so loading the file
// again bakes nothing.

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace engine {

class NavMeshBaker {
 public:
  static constexpr const char* kBlockKey = "navigation";
  // Past this many voxel columns a bake would take hundreds of megabytes: it is refused instead.
  static constexpr long long kMaxColumns = 2048LL * 2048LL;

  // The scene loader's step: the mesh for `file` from its document's block and the objects under
  // `roots` (those about to be active), or none without a block. Problems are warning and error
  // lines naming the file; the scene then has no mesh.
  static void BakeScene(const nlohmann::json& doc, std::string_view file, const std::vector<GameObject*>& roots);
  // Bakes the static geometry of every active object now and makes it the mesh; false, with an
  // error line, when no mesh came of it.
  static bool Bake(const NavMeshSettings& settings);
  // The settings a block gives; a value of the wrong kind is a warning line and keeps its default.
  static NavMeshSettings ReadSettings(const nlohmann::json& block, std::string_view file);
  // Meshes baked since the start (or the last reset), for telling a bake from a kept mesh.
  static int bakeCount();
};

}  // namespace engine
