#include "player/SurfaceDetector.h"

#include "engine/Transform.h"
#include "engine/physics/TerrainData.h"

namespace player {
namespace {

// Truncated toward zero. Clamped first (NaN to 0): a body on the terrain's far edge, or beyond it
// on the terrain's collider, reads the nearest cell instead of a block outside the alphamap.
int MapCell(float cell, int count) {
  if (!(cell >= 0)) return 0;
  const float last = static_cast<float>(count - 1);
  return static_cast<int>(cell > last ? last : cell);
}

}  // namespace

int SurfaceDetector::GetTerrainTextureIndex(engine::Terrain* terrain, float x, float /*y*/, float z) {
  if (terrain == nullptr) return 0;
  const engine::TerrainData* data = terrain->terrainData();
  if (data == nullptr || data->alphamapWidth() <= 0 || data->alphamapHeight() <= 0 || data->alphamapLayers() == 0) {
    return 0;
  }
  const engine::Vector3 origin = terrain->transform()->position();
  const engine::Vector3 size = data->size();
  if (!(size.x > 0) || !(size.z > 0)) return 0;
  const int mapX = MapCell((x - origin.x) / size.x * static_cast<float>(data->alphamapWidth()), data->alphamapWidth());
  const int mapZ = MapCell((z - origin.z) / size.z * static_cast<float>(data->alphamapHeight()), data->alphamapHeight());
  const engine::Alphamaps block = data->GetAlphamaps(mapX, mapZ, 1, 1);
  int best = 0;
  for (int layer = 1; layer < block.layers; ++layer) {
    if (block(0, 0, layer) > block(0, 0, best)) best = layer;
  }
  return best;
}

LANTERN_REGISTER(SurfaceDetector) {}

}  // namespace player
