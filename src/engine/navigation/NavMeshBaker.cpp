#include "engine/navigation/NavMeshBaker.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FileForm.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// Recast's own tuning, in voxels unless said otherwise: polygon edges up to 12 m, contours within
// 1.3 voxels of the walls, islands under 8 x 8 voxels dropped and regions under 20 x 20 merged,
// the detail surface sampled every 6 voxels and kept within one voxel height.
constexpr float kMaxEdgeMetres = 12.0f;
constexpr float kContourError = 1.3f;
constexpr int kMinRegionSide = 8;
constexpr int kMergeRegionSide = 20;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailErrorCells = 1.0f;
constexpr int kVerticesPerPolygon = 6;

// Cells from 1 cm to 1 m: finer ones take minutes to bake a room, coarser ones lose its doorways.
// With any cells in that range the default agent keeps within the limits below, so a measure that
// is refused can fall back to its default.
constexpr float kMinCell = 0.01f;
constexpr float kMaxCell = 1.0f;
// Recast keeps a column's walkable gap in a byte of voxels and the erosion by the agent's radius
// in a byte of half voxels.
constexpr int kMaxHeightCells = 255;
constexpr int kMaxRadiusCells = 127;

struct Kept {
  std::map<std::string, std::shared_ptr<NavMeshData>, std::less<>> meshes;
  int bakes = 0;
};
Kept& K() {
  static Kept kept;
  return kept;
}

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// A whole number of voxels for a length; a hair under a whole number still counts as that number.
int Voxels(float metres, float cell, bool up) {
  float n = metres / cell;
  return static_cast<int>(up ? std::ceil(n - 1e-4f) : std::floor(n + 1e-4f));
}

rcConfig Configure(const NavMeshSettings& s, const NavMeshGeometry& geometry) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = Voxels(s.agentHeight, s.cellHeight, true);
  cfg.walkableClimb = Voxels(s.maxClimb, s.cellHeight, false);
  cfg.walkableRadius = Voxels(s.agentRadius, s.cellSize, true);
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeMetres / s.cellSize);
  cfg.maxSimplificationError = kContourError;
  cfg.minRegionArea = kMinRegionSide * kMinRegionSide;
  cfg.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
  cfg.maxVertsPerPoly = kVerticesPerPolygon;
  cfg.detailSampleDist = s.cellSize * kDetailSampleCells;
  cfg.detailSampleMaxError = s.cellHeight * kDetailErrorCells;
  rcCalcBounds(geometry.vertices().data(), static_cast<int>(geometry.vertices().size() / 3), cfg.bmin, cfg.bmax);
  // As Recast rounds it; the world's extent and the smallest cell keep it well inside an int. Flat
  // geometry (a box of no width) still needs a column: Recast writes past a grid of none.
  cfg.width = std::max(1, static_cast<int>((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs + 0.5f));
  cfg.height = std::max(1, static_cast<int>((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs + 0.5f));
  return cfg;
}

// Each measure the bake cannot hold is one error line naming it, and keeps its default: cells
// outside their range first, then the agent's measures counted in those cells.
void RefuseUnbakeable(NavMeshSettings& s, std::string_view file) {
  const NavMeshSettings defaults;
  auto refuse = [&](const char* key, float& value, float fallback, const std::string& why) {
    Debug::LogError(fmt::format("{}: navigation: {}: {} {}; the field keeps its default", file, key, value, why));
    value = fallback;
  };
  for (auto [key, cell, fallback] : {std::tuple{"cellSize", &s.cellSize, defaults.cellSize},
                                     std::tuple{"cellHeight", &s.cellHeight, defaults.cellHeight}})
    if (!(*cell >= kMinCell && *cell <= kMaxCell))
      refuse(key, *cell, fallback, fmt::format("is outside the cell sizes a bake can use ({} to {})", kMinCell, kMaxCell));
  if (s.agentRadius > kMaxRadiusCells * s.cellSize)
    refuse("agentRadius", s.agentRadius, defaults.agentRadius,
           fmt::format("is more than {} cells of {} m", kMaxRadiusCells, s.cellSize));
  if (s.agentHeight < s.cellHeight)
    refuse("agentHeight", s.agentHeight, defaults.agentHeight, fmt::format("is less than a cell height ({} m)", s.cellHeight));
  for (auto [key, measure, fallback] : {std::tuple{"agentHeight", &s.agentHeight, defaults.agentHeight},
                                        std::tuple{"maxClimb", &s.maxClimb, defaults.maxClimb}})
    if (*measure > kMaxHeightCells * s.cellHeight)
      refuse(key, *measure, fallback, fmt::format("is more than {} cell heights of {} m", kMaxHeightCells, s.cellHeight));
}

// Whether an end of a link can join the mesh: as Detour joins it, a polygon within the link's
// radius across and the agent's climb up and down.
bool OnMesh(const NavMeshData& mesh, const Vector3& end, const NavMeshSettings& s) {
  const DtPoint at(end);
  const float extents[3] = {s.agentRadius, s.maxClimb, s.agentRadius};
  const dtQueryFilter filter = NavMeshData::Filter(NavMesh::kAllAreas);
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(mesh.query()->findNearestPoly(at.v, extents, &filter, &ref, nearest)) || ref == 0) return false;
  const float dx = nearest[0] - at.v[0], dz = nearest[2] - at.v[2];
  return dx * dx + dz * dz <= s.agentRadius * s.agentRadius;
}

// A link an agent can never take is kept (the mesh is fine without it), with a warning naming it.
void WarnOfLinksOffTheMesh(const NavMeshData& mesh, const NavMeshSettings& s, std::string_view file) {
  for (size_t i = 0; i < s.links.size(); ++i) {
    const NavMeshLinkSettings& link = s.links[i];
    for (auto [name, end] : {std::pair{"start", link.start}, std::pair{"end", link.end}})
      if (!OnMesh(mesh, end, s))
        Debug::LogWarning(fmt::format("{}: navigation: links[{}]: its {} ({}, {}, {}) lies on no mesh; no agent can take "
                                      "the link",
                                      file, i, name, end.x, end.y, end.z));
  }
}

using CompactField = Owned<rcCompactHeightfield, rcFreeCompactHeightfield>;

// The voxels an agent can stand in, kept its radius from every wall and divided into regions;
// null with `why` set when a step fails.
CompactField BuildWalkableRegions(rcContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry,
                                  std::string& why) {
  const float* verts = geometry.vertices().data();
  int nverts = static_cast<int>(geometry.vertices().size() / 3);
  const int* tris = geometry.triangles().data();
  int ntris = geometry.triangleCount();
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return why = "out of memory for the voxels", nullptr;
  std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb))
    return why = "the geometry could not be voxelised", nullptr;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactField chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return why = "out of memory for the walkable voxels", nullptr;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return why = "the walkable area could not be divided into regions", nullptr;
  return chf;
}

// Detour's tile from the polygons, every polygon walkable, with the settings' links in the jump area.
std::shared_ptr<NavMeshData> MakeMesh(const rcPolyMesh& poly, const rcPolyMeshDetail& detail, const rcConfig& cfg,
                                      const NavMeshSettings& s, std::string& why) {
  std::vector<unsigned char> areas(poly.npolys, NavMesh::kWalkableArea);
  std::vector<unsigned short> flags(poly.npolys, 1 << NavMesh::kWalkableArea);
  std::vector<float> link_verts, link_radii;
  std::vector<unsigned short> link_flags;
  std::vector<unsigned char> link_areas, link_dirs;
  std::vector<unsigned int> link_ids;
  for (const NavMeshLinkSettings& link : s.links) {
    link_verts.insert(link_verts.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
    link_radii.push_back(s.agentRadius);
    link_flags.push_back(1 << NavMesh::kJumpArea);
    link_areas.push_back(NavMesh::kJumpArea);
    link_dirs.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    link_ids.push_back(static_cast<unsigned int>(link_ids.size()));
  }

  dtNavMeshCreateParams params{};
  params.verts = poly.verts;
  params.vertCount = poly.nverts;
  params.polys = poly.polys;
  params.polyAreas = areas.data();
  params.polyFlags = flags.data();
  params.polyCount = poly.npolys;
  params.nvp = poly.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  params.offMeshConVerts = link_verts.data();
  params.offMeshConRad = link_radii.data();
  params.offMeshConFlags = link_flags.data();
  params.offMeshConAreas = link_areas.data();
  params.offMeshConDir = link_dirs.data();
  params.offMeshConUserID = link_ids.data();
  params.offMeshConCount = static_cast<int>(s.links.size());
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, poly.bmin);
  rcVcopy(params.bmax, poly.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* tile = nullptr;
  int tile_size = 0;
  // Fails when one mesh would need more vertices than its 16-bit indices reach.
  if (!dtCreateNavMeshData(&params, &tile, &tile_size)) return why = "the mesh is too detailed for one tile", nullptr;
  std::shared_ptr<NavMeshData> mesh = NavMeshData::Create(tile, tile_size, s);
  if (!mesh) why = "the mesh could not be loaded";
  return mesh;
}

// Voxelises the geometry, finds where an agent can walk and outlines it in polygons (Recast),
// then makes the searchable mesh of them (Detour). Null after one error line naming the file.
std::shared_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, NavMeshSettings s, std::string_view file) {
  for (const std::string& part : geometry.outside())
    Debug::LogError(fmt::format("{}: navigation: {} lies outside the physics world (more than {} m from the origin on an "
                                "axis); it is not baked",
                                file, part, Physics::kWorldExtent));
  RefuseUnbakeable(s, file);
  std::string why;
  std::shared_ptr<NavMeshData> mesh;
  // Nothing to bake has no bounds to configure from.
  rcConfig cfg = geometry.triangleCount() > 0 ? Configure(s, geometry) : rcConfig{};
  rcContext ctx(false);
  if (geometry.triangleCount() == 0) {
    why = "no static collider to bake";
  } else if (static_cast<long long>(cfg.width) * cfg.height > NavMeshBaker::kMaxColumns) {
    why = fmt::format("{} x {} voxels is too many for one mesh; use a larger cell size", cfg.width, cfg.height);
  } else if (CompactField chf = BuildWalkableRegions(ctx, cfg, geometry, why)) {
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
      why = "the walkable regions' outlines could not be traced";
    else if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
      why = "the polygons could not be built";
    else if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
      why = "the polygons' heights could not be sampled";
    else if (poly->npolys == 0)
      why = "nothing is walkable";
    else
      mesh = MakeMesh(*poly, *detail, cfg, s, why);
  }
  if (!mesh) {
    Debug::LogError(fmt::format("{}: navigation: {}; the scene has no navigation mesh", file, why));
    return nullptr;
  }
  WarnOfLinksOffTheMesh(*mesh, s, file);
  ++K().bakes;
  return mesh;
}

void ReportRefused(const char* key, const std::string& why, std::string_view file) {
  Debug::LogError(fmt::format("{}: navigation: {}: {}; the field keeps its default", file, key, why));
}

// Reads one number of the block into `out` when it is there and is a number from `low` (above it
// when `low_open`) and below `high`, if given.
void ReadNumber(const json& block, const char* key, float low, bool low_open, float& out, std::string_view file,
                std::optional<float> high = std::nullopt) {
  auto it = block.find(key);
  if (it == block.end()) return;
  float v = 0;
  std::string why;
  bool refused = false;
  if (ReadFileForm(*it, v, nullptr, why, refused)) {
    if ((low_open ? v > low : v >= low) && (!high || v < *high)) {
      out = v;
      return;
    }
  } else if (refused) {
    return ReportRefused(key, why, file);
  }
  std::string range = fmt::format("{} {}", low_open ? "above" : "from", low);
  if (high) range += fmt::format(" and below {}", *high);
  Debug::LogWarning(fmt::format("{}: navigation: {}: expected a number {}; {} kept", file, key, range, out));
}

std::vector<NavMeshLinkSettings> ReadLinks(const json& list, std::string_view file) {
  std::vector<NavMeshLinkSettings> links;
  if (!list.is_array()) {
    Debug::LogWarning(fmt::format("{}: navigation: links: expected a list; no links", file));
    return links;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& j = list[i];
    NavMeshLinkSettings link;
    std::string error;
    bool ok = j.is_object() && j.contains("start") && j.contains("end") &&
              ReadFileForm(j["start"], link.start, nullptr, error) && ReadFileForm(j["end"], link.end, nullptr, error);
    if (ok && j.contains("bidirectional")) {
      ok = j["bidirectional"].is_boolean();
      if (ok) link.bidirectional = j["bidirectional"].get<bool>();
    }
    if (ok)
      links.push_back(link);
    else
      Debug::LogWarning(fmt::format(
          "{}: navigation: links[{}]: expected {{\"start\": [x, y, z], \"end\": [x, y, z], \"bidirectional\": "
          "true or false}}; skipped",
          file, i));
  }
  return links;
}

constexpr const char* kKeys[] = {"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize",
                                 "cellHeight",  "layerMask",   "links"};

}  // namespace

LANTERN_STATIC_RESET(NavMeshBaker) { K() = Kept{}; }

NavMeshSettings NavMeshBaker::ReadSettings(const nlohmann::json& block, std::string_view file) {
  NavMeshSettings s;
  WarnUnknownKeys(block, kKeys,
                  [&](const std::string& what) { Debug::LogWarning(fmt::format("{}: navigation: {}", file, what)); });
  ReadNumber(block, "agentRadius", 0, false, s.agentRadius, file);
  ReadNumber(block, "agentHeight", 0, true, s.agentHeight, file);
  ReadNumber(block, "maxClimb", 0, false, s.maxClimb, file);
  ReadNumber(block, "maxSlope", 0, false, s.maxSlope, file, 90.0f);
  ReadNumber(block, "cellSize", 0, true, s.cellSize, file);
  ReadNumber(block, "cellHeight", 0, true, s.cellHeight, file);
  if (auto it = block.find("layerMask"); it != block.end()) {
    LayerMask mask;
    std::string why;
    bool refused = false;
    if (ReadFileForm(*it, mask, nullptr, why, refused))
      s.layerMask = mask;
    else if (refused)
      ReportRefused("layerMask", why, file);
    else
      Debug::LogWarning(fmt::format("{}: navigation: layerMask: expected a whole number; every layer baked", file));
  }
  if (auto it = block.find("links"); it != block.end()) s.links = ReadLinks(*it, file);
  RefuseUnbakeable(s, file);
  return s;
}

void NavMeshBaker::BakeScene(const nlohmann::json& doc, std::string_view file, const std::vector<GameObject*>& roots) {
  auto block = doc.find(kBlockKey);
  if (block == doc.end()) {
    NavMeshData::SetCurrent(nullptr);
    return;
  }
  if (auto kept = K().meshes.find(file); kept != K().meshes.end()) {
    NavMeshData::SetCurrent(kept->second);
    return;
  }
  if (!block->is_object()) {
    Debug::LogWarning(fmt::format("{}: navigation: expected an object; the scene has no navigation mesh", file));
    NavMeshData::SetCurrent(nullptr);
    return;
  }
  NavMeshSettings settings = ReadSettings(*block, file);
  std::shared_ptr<NavMeshData> mesh = Build(NavMeshGeometry::Gather(roots, settings.layerMask), settings, file);
  if (mesh) K().meshes.emplace(std::string(file), mesh);
  NavMeshData::SetCurrent(std::move(mesh));
}

bool NavMeshBaker::Bake(const NavMeshSettings& settings) {
  std::vector<GameObject*> roots;
  for (GameObject* go : World::Objects())
    if (go->IsAlive() && go->transform()->parent() == nullptr && go->activeInHierarchy()) roots.push_back(go);
  std::shared_ptr<NavMeshData> mesh = Build(NavMeshGeometry::Gather(roots, settings.layerMask), settings, "scene");
  NavMeshData::SetCurrent(mesh);
  return mesh != nullptr;
}

int NavMeshBaker::bakeCount() { return K().bakes; }

}  // namespace engine
