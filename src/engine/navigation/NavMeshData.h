#pragma once
// Internal to the navigation module: a baked mesh with the query that searches it, and the mesh
// of the scene that is loaded. Everything runs on the main thread, so one query object serves
// every agent and path search. Polygons carry their area as a flag bit (1 << area), which is what
// area masks select.

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshSettings.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

namespace engine {

class NavMeshData {
 public:
  // The longest polygon corridor and corner list that searches keep.
  static constexpr int kMaxPathPolygons = 1024;
  static constexpr int kMaxCorners = 256;

  // Owns `tile` (made by dtCreateNavMeshData) from the call on; null when Detour refuses it.
  static std::shared_ptr<NavMeshData> Create(unsigned char* tile, int size, const NavMeshSettings& settings);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // The mesh agents and path searches use: the loaded scene's, or null.
  static const std::shared_ptr<NavMeshData>& Current();
  static void SetCurrent(std::shared_ptr<NavMeshData> mesh);

  const NavMeshSettings& settings() const { return settings_; }
  dtNavMeshQuery* query() const { return query_; }
  const dtNavMesh* mesh() const { return mesh_; }
  int polygonCount() const;

  // A filter that lets through the polygons of the areas in `areaMask`.
  static dtQueryFilter Filter(int areaMask);
  // The polygon nearest to `point` within the agent's radius across and its height up and down,
  // with the nearest point on it; 0 when there is none.
  dtPolyRef Nearest(const Vector3& point, const dtQueryFilter& filter, Vector3& nearest) const;

 private:
  NavMeshData() = default;

  NavMeshSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

// Detour keeps points as three floats.
struct DtPoint {
  float v[3];
  explicit DtPoint(const Vector3& p) : v{p.x, p.y, p.z} {}
};
inline Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace engine
