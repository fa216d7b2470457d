// The navigation block of a scene: any JSON document as the block of a small level (a floor, a
// wall on it, a ledge beside it), baked as the scene loader bakes it and searched once. Whatever
// the block says, the mesh that comes of it must have been baked from settings a bake can hold.

#include "FuzzHarness.h"

#include "engine/core/Application.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Small, so that the finest cells a bake takes still bake in a moment.
constexpr const char* kLevel = R"([
  {"name": "Floor", "static": true, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4]}}]},
  {"name": "Wall", "static": true, "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 0.2]}}]},
  {"name": "Ledge", "static": true, "position": [3, 0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 4]}}]}
])";

bool Bakeable(const engine::NavMeshSettings& s) {
  for (float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
    if (!std::isfinite(v)) return false;
  return s.cellSize >= 0.01f && s.cellSize <= 1 && s.cellHeight >= 0.01f && s.cellHeight <= 1 &&
         s.agentRadius <= 127 * s.cellSize && s.agentHeight >= s.cellHeight && s.agentHeight <= 255 * s.cellHeight &&
         s.maxClimb <= 255 * s.cellHeight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Folder();
  lantern_fuzz::Fresh();
  nlohmann::json block = nlohmann::json::parse(lantern_fuzz::Text(data, size), nullptr, false);
  if (block.is_discarded()) return 0;
  nlohmann::json doc = {{"navigation", std::move(block)}, {"objects", nlohmann::json::parse(kLevel)}};
  engine::SceneLoader::BuildScene(doc, "fuzz.json");
  if (const auto& mesh = engine::NavMeshData::Current()) lantern_fuzz::Fail(!Bakeable(mesh->settings()));
  engine::NavMeshPath path;
  engine::NavMesh::CalculatePath({-1.5f, 0, -1.5f}, {1.5f, 0, 1.5f}, engine::NavMesh::kAllAreas, path);
  engine::Application::Step();
  return 0;
}
