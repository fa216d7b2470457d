/*
 * Wraps a baked Detour tile as a searchable mesh and holds the one mesh in current use. Create
 * loads the tile and prepares a query over it, SetCurrent publishes the result, and Nearest and
 * outside callers search through that query with a mask from Filter.
 */
#include "engine/navigation/NavMeshData.h"

#include "engine/core/Statics.h"

#include <DetourAlloc.h>

namespace engine {
namespace {

// Enough for the longest corridors a level of a hundred metres square gives.
constexpr int kQueryNodes = 8192;

std::shared_ptr<NavMeshData>& CurrentMesh() {
  static std::shared_ptr<NavMeshData> current;
  return current;
}

}  // namespace

LANTERN_STATIC_RESET(NavMeshData) { CurrentMesh().reset(); }

// Takes ownership of `tile` on every path; an early return lets the destructor free what was
// already built.
std::shared_ptr<NavMeshData> NavMeshData::Create(unsigned char* tile, int size, const NavMeshSettings& settings) {
  std::shared_ptr<NavMeshData> data(new NavMeshData());
  data->settings_ = settings;
  data->mesh_ = dtAllocNavMesh();
  if (data->mesh_ == nullptr) {
    dtFree(tile);
    return nullptr;
  }
  // From here the mesh frees the tile, also when init fails.
  if (dtStatusFailed(data->mesh_->init(tile, size, DT_TILE_FREE_DATA))) return nullptr;
  data->query_ = dtAllocNavMeshQuery();
  if (data->query_ == nullptr || dtStatusFailed(data->query_->init(data->mesh_, kQueryNodes))) return nullptr;
  return data;
}

NavMeshData::~NavMeshData() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

const std::shared_ptr<NavMeshData>& NavMeshData::Current() { return CurrentMesh(); }

void NavMeshData::SetCurrent(std::shared_ptr<NavMeshData> mesh) { CurrentMesh() = std::move(mesh); }

int NavMeshData::polygonCount() const {
  // The cast picks Detour's public const getTile; the non-const overload is private.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
  return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
}

dtQueryFilter NavMeshData::Filter(int areaMask) {
  dtQueryFilter filter;
  // Polygon flags are 16 bits with bit n for area n, so a mask of -1 becomes 0xFFFF and admits
  // every area.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
  filter.setExcludeFlags(0);
  return filter;
}

// Returns 0 and leaves `nearest` untouched when no polygon is found.
dtPolyRef NavMeshData::Nearest(const Vector3& point, const dtQueryFilter& filter, Vector3& nearest) const {
  DtPoint center(point);
  // A radius of 0 still searches the cell the point is in.
  float across = settings_.agentRadius > settings_.cellSize ? settings_.agentRadius : settings_.cellSize;
  // Half sizes: height 2 searches 2 m up and 2 m down.
  float extents[3] = {across, settings_.agentHeight, across};
  dtPolyRef ref = 0;
  float found[3];
  if (dtStatusFailed(query_->findNearestPoly(center.v, extents, &filter, &ref, found)) || ref == 0) return 0;
  nearest = FromDt(found);
  return ref;
}

}  // namespace engine
