#pragma once
// How a scene's navigation mesh is baked: the agent it is made for, the voxel grid it is built on,
// the layers it is baked from and the off-mesh links laid across gaps. A scene file gives them in
// its "navigation" block (engine/navigation/NavMeshBaker.h); every value has a default.

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// One off-mesh link: a straight crossing from `start` to `end` (and back when bidirectional),
// marked with the jump area.
struct NavMeshLinkSettings {
  Vector3 start;
  Vector3 end;
  bool bidirectional = true;
};

struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;  // the highest step an agent walks up
  float maxSlope = 45.0f;  // degrees
  // Metres per voxel across and up. Smaller cells follow walls closer and bake slower.
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
  int layerMask = ~0;  // colliders on these layers are baked
  std::vector<NavMeshLinkSettings> links;
};

}  // namespace engine
