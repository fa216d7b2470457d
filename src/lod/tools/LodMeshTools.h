#pragma once
// The mesh helpers of the LOD tools (members of LodToolExtensions): world bounds of an object's
// renderers and the corner points of a box, mesh statistics, the meshes and materials of an
// object's mesh holders, and transformed copies. "Under an object" is the object and its
// descendants; each helper says whether inactive ones count.

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace lod {

class LodMeshTools {
 public:
  static constexpr const char* kStatsFilters = " mesh filters, ";
  static constexpr const char* kStatsSubMeshes = " sub-meshes, ";
  static constexpr const char* kStatsVertices = " vertices, ";
  static constexpr const char* kStatsTriangles = " triangles, size ";
  static constexpr const char* kStatsEnd = "";

  // Tangents from the first texture channel, one per vertex; a mesh without texture coordinates
  // keeps whatever tangents it has. w is -1 where the texture is mirrored.
  static void RecalculateTangents(engine::Mesh& mesh);

  // The world box around every renderer under the object, inactive ones included; a box of no
  // size at the object's position when it has none, an all-zero box for no object.
  static engine::Bounds RendererBounds(const engine::GameObject* object);
  // Point i is the minimum corner plus the size's x, y and z where bits 0, 1 and 2 of i are set.
  static std::array<engine::Vector3, 8> BoundsCorners(const engine::Bounds& box);
  // The centre, the corners for the masks 1 to 7, then the minimum corner.
  static std::array<engine::Vector3, 9> BoundsPoints(const engine::Bounds& box);
  static std::array<engine::Vector3, 8> RendererCorners(const engine::GameObject* object);
  static std::array<engine::Vector3, 9> RendererPoints(const engine::GameObject* object);

  static int TriangleCount(const engine::Mesh& mesh);
  // Blend shapes or bind poses.
  static bool IsSkinnedMesh(const engine::Mesh& mesh);
  // Over the meshes of the active mesh filters and skinned mesh renderers under the object.
  static int VertexCount(const engine::GameObject& object);
  // The first mesh of the active mesh filters under the object, else of its active skinned mesh
  // renderers; null for none.
  static engine::Mesh* FirstMesh(const engine::GameObject& object);
  // Sum over the mesh filters under the object (inactive included) of each sub-mesh's triangles
  // in units of 65,536, sub-mesh j weighted 1.1^j.
  static float TriangleLoad(const engine::GameObject& object);
  // Filters, sub-meshes, vertices and triangles of the mesh filters under the object (inactive
  // included), then the size of its renderer bounds.
  static std::string MeshStatsText(const engine::GameObject& object);

  // The shared meshes of the mesh filters under the object, then of its skinned mesh renderers,
  // null for a holder without a mesh; empty when there is no holder.
  static std::vector<engine::Mesh*> CollectMeshes(const engine::GameObject& object, bool includeInactive = true);
  // Holder i (numbered as CollectMeshes numbers them) gets mesh i: as its shared mesh at level 0;
  // above 0 as that level of a switcher on its object, added with the holder's mesh as level 0
  // when missing. A holder past the list's end gets no mesh at that level.
  static void SetMeshes(const engine::GameObject& object, const std::vector<engine::Mesh*>& meshes,
                        bool includeInactive = true, int level = 0);
  // Every mesh renderer's shared materials under the object, then every skinned mesh renderer's.
  static std::vector<engine::Material*> CollectMaterials(const engine::GameObject& object, bool includeInactive);
  // A copy whose positions are rotation x (p scaled per axis) + offset, normals turned with them.
  static engine::Mesh* TransformedMeshCopy(const engine::Mesh& mesh, const engine::Vector3& scale,
                                           const engine::Quaternion& rotation, const engine::Vector3& offset);
};

}  // namespace lod
