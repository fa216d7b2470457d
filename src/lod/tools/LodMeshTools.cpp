/*
 * Reads, measures and replaces the meshes that an object tree holds, and rebuilds mesh data such
 * as tangents and transformed positions. The box helpers build on one another: renderer bounds
 * feed the corners, and the corners feed the nine-point list. Mesh lookups go through one
 * collector whose order, mesh filters first and skinned renderers after them, is also the order in
 * which meshes are assigned back. Assignment either changes the holder's shared mesh directly or
 * stores the mesh as a level of a switcher on the holder's object.
 */
#include "lod/tools/LodMeshTools.h"

#include "lod/switcher/ScreenSizeLodSwitcher.h"

#include "engine/classlib/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <vector>

namespace lod {

using engine::Vector3;

// Each triangle's directions of growing u and v are summed at its corners, then each vertex's sum
// is made perpendicular to its normal. The texture coordinates are indexed by vertex, so every
// vertex a triangle uses needs one.
void LodMeshTools::RecalculateTangents(engine::Mesh& mesh) {
  const std::vector<engine::Vector2>& uv = mesh.uv();
  if (uv.empty()) return;
  const size_t count = static_cast<size_t>(mesh.vertexCount());
  const std::vector<Vector3>& positions = mesh.vertices();
  const std::vector<Vector3>& normals = mesh.normals();
  const std::vector<int> triangles = mesh.triangles();

  std::vector<Vector3> tan1(count), tan2(count);
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int i1 = triangles[i], i2 = triangles[i + 1], i3 = triangles[i + 2];
    const Vector3 x1 = positions[i2] - positions[i1], x2 = positions[i3] - positions[i1];
    const float s1 = uv[i2].x - uv[i1].x, s2 = uv[i3].x - uv[i1].x;
    const float u1 = uv[i2].y - uv[i1].y, u2 = uv[i3].y - uv[i1].y;
    // This is twice the signed area of the triangle in texture space. For coordinates (0,0),
    // (1,0), (0,1) it is 1, and sdir and tdir come out as the edges x1 and x2 themselves.
    const float determinant = s1 * u2 - s2 * u1;
    // A triangle whose texture has no area gives no direction.
    const float r = determinant == 0 ? 0.0f : 1.0f / determinant;
    const Vector3 sdir = (x1 * u2 - x2 * u1) * r;
    const Vector3 tdir = (x2 * s1 - x1 * s2) * r;
    // Vertices shared by several triangles collect all their directions, which smooths the
    // tangents across them.
    for (int v : {i1, i2, i3}) {
      tan1[v] += sdir;
      tan2[v] += tdir;
    }
  }

  std::vector<engine::Vector4> tangents(count);
  for (size_t v = 0; v < count; ++v) {
    // A mesh with fewer normals than vertices must not be read past its end, so a zero vector
    // stands in.
    Vector3 normal = v < normals.size() ? normals[v] : Vector3::zero();
    Vector3 t = tan1[v];
    Vector3::OrthoNormalize(normal, t);
    // The cross product gives the v direction of an unmirrored texture. When the summed v
    // direction points against it, the texture is mirrored there and the sign turns negative.
    const float handedness = Vector3::Dot(Vector3::Cross(normal, t), tan2[v]) < 0 ? -1.0f : 1.0f;
    tangents[v] = {t.x, t.y, t.z, handedness};
  }
  mesh.SetTangents(std::move(tangents));
}


engine::Bounds LodMeshTools::RendererBounds(const engine::GameObject* object) {
  if (object == nullptr || object->transform() == nullptr) return engine::Bounds();
  engine::Bounds box(object->transform()->position(), Vector3::zero());
  const std::vector<engine::Renderer*> renderers = object->GetComponentsInChildren<engine::Renderer>(true);
  if (renderers.empty()) return box;
  // The box restarts from a renderer's own bounds; growing the zero-size box instead would always
  // draw the object's position into the result.
  box = renderers.front()->bounds();
  for (const engine::Renderer* renderer : renderers) box.Encapsulate(renderer->bounds());
  return box;
}

std::array<Vector3, 8> LodMeshTools::BoundsCorners(const engine::Bounds& box) {
  std::array<Vector3, 8> corners;
  const Vector3 min = box.min(), size = box.size();
  // Corner 5 is binary 101, so it adds the size in x and z but not in y.
  for (int i = 0; i < 8; ++i)
    corners[i] = min + Vector3(i & 1 ? size.x : 0, i & 2 ? size.y : 0, i & 4 ? size.z : 0);
  return corners;
}

std::array<Vector3, 9> LodMeshTools::BoundsPoints(const engine::Bounds& box) {
  const std::array<Vector3, 8> corners = BoundsCorners(box);
  std::array<Vector3, 9> points;
  points[0] = box.center;
  for (int mask = 1; mask < 8; ++mask) points[mask] = corners[mask];
  points[8] = corners[0];
  return points;
}

std::array<Vector3, 8> LodMeshTools::RendererCorners(const engine::GameObject* object) {
  return BoundsCorners(RendererBounds(object));
}

std::array<Vector3, 9> LodMeshTools::RendererPoints(const engine::GameObject* object) {
  return BoundsPoints(RendererBounds(object));
}

int LodMeshTools::TriangleCount(const engine::Mesh& mesh) { return static_cast<int>(mesh.triangles().size() / 3); }

bool LodMeshTools::IsSkinnedMesh(const engine::Mesh& mesh) {
  return mesh.blendShapeCount() > 0 || !mesh.bindposes().empty();
}

int LodMeshTools::VertexCount(const engine::GameObject& object) {
  int count = 0;
  // A holder without a mesh comes back from CollectMeshes as null and has to be skipped.
  for (engine::Mesh* mesh : CollectMeshes(object, false))
    if (mesh != nullptr) count += mesh->vertexCount();
  return count;
}

engine::Mesh* LodMeshTools::FirstMesh(const engine::GameObject& object) {
  for (engine::Mesh* mesh : CollectMeshes(object, false))
    if (mesh != nullptr) return mesh;
  return nullptr;
}

float LodMeshTools::TriangleLoad(const engine::GameObject& object) {
  float load = 0;
  for (const engine::MeshFilter* filter : object.GetComponentsInChildren<engine::MeshFilter>(true)) {
    const engine::Mesh* mesh = filter->sharedMesh();
    if (mesh == nullptr) continue;
    // The weight starts again at 1 for each mesh. Two sub-meshes of 65,536 triangles each give 1 +
    // 1.1 = 2.1, while the same two as separate single-sub-mesh meshes give 2.
    float weight = 1;
    for (int j = 0; j < mesh->subMeshCount(); ++j, weight *= 1.1f)
      load += weight * static_cast<float>(mesh->GetIndexCount(j)) / 3 / 65536;
  }
  return load;
}

std::string LodMeshTools::MeshStatsText(const engine::GameObject& object) {
  const std::vector<engine::MeshFilter*> filters = object.GetComponentsInChildren<engine::MeshFilter>(true);
  long long subMeshes = 0, vertices = 0, triangles = 0;
  for (const engine::MeshFilter* filter : filters) {
    const engine::Mesh* mesh = filter->sharedMesh();
    if (mesh == nullptr) continue;
    subMeshes += mesh->subMeshCount();
    vertices += mesh->vertexCount();
    triangles += static_cast<long long>(mesh->triangles().size() / 3);
  }
  // The size covers every kind of renderer, whereas the counts above come from mesh filters alone,
  // so a skinned mesh adds to the size but not to the triangles.
  const Vector3 size = RendererBounds(&object).size();
  const std::string sizeText = "(" + engine::FormatFloat(size.x, "F1") + ", " + engine::FormatFloat(size.y, "F1") +
                               ", " + engine::FormatFloat(size.z, "F1") + ")";
  return std::to_string(filters.size()) + kStatsFilters + std::to_string(subMeshes) + kStatsSubMeshes +
         std::to_string(vertices) + kStatsVertices + std::to_string(triangles) + kStatsTriangles + sizeText + kStatsEnd;
}

std::vector<engine::Mesh*> LodMeshTools::CollectMeshes(const engine::GameObject& object, bool includeInactive) {
  std::vector<engine::Mesh*> meshes;
  // SetMeshes walks its holders in this same order and matches them by index. A change to the
  // order here has to be made there too, and null entries must stay so that later meshes keep
  // their positions.
  for (const engine::MeshFilter* filter : object.GetComponentsInChildren<engine::MeshFilter>(includeInactive))
    meshes.push_back(filter->sharedMesh());
  for (const engine::SkinnedMeshRenderer* skinned :
       object.GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeInactive))
    meshes.push_back(skinned->sharedMesh());
  return meshes;
}

void LodMeshTools::SetMeshes(const engine::GameObject& object, const std::vector<engine::Mesh*>& meshes,
                             bool includeInactive, int level) {
  // A mesh filter or a skinned mesh renderer, whichever holds the mesh.
  struct Holder {
    // Exactly one of the two pointers is set, and the accessors below rely on it: they take the
    // skinned renderer whenever the filter is null.
    engine::MeshFilter* filter = nullptr;
    engine::SkinnedMeshRenderer* skinned = nullptr;
    engine::Component* component() const {
      return filter != nullptr ? static_cast<engine::Component*>(filter) : skinned;
    }
    engine::Mesh* get() const { return filter != nullptr ? filter->sharedMesh() : skinned->sharedMesh(); }
    void set(engine::Mesh* mesh) const {
      if (filter != nullptr) filter->SetSharedMesh(mesh);
      else skinned->SetSharedMesh(mesh);
    }
  };
  std::vector<Holder> holders;
  for (engine::MeshFilter* filter : object.GetComponentsInChildren<engine::MeshFilter>(includeInactive))
    holders.push_back({filter, nullptr});
  for (engine::SkinnedMeshRenderer* skinned :
       object.GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeInactive))
    holders.push_back({nullptr, skinned});

  for (size_t i = 0; i < holders.size(); ++i) {
    const Holder& holder = holders[i];
    engine::GameObject* owner = holder.component()->gameObject();
    auto* switcher = owner->GetComponent<ScreenSizeLodSwitcher>();
    if (i < meshes.size()) {
      // At level 0 the holder changes directly, and a switcher is updated if there is one but
      // never added. Above 0 a missing switcher is created first, taking the holder's present mesh
      // as level 0 so that the full-detail mesh is not lost.
      if (level == 0) {
        holder.set(meshes[i]);
      } else if (switcher == nullptr) {
        switcher = owner->AddComponent<ScreenSizeLodSwitcher>();
        switcher->SetLevelMesh(holder.get(), 0);
      }
      if (switcher != nullptr) switcher->SetLevelMesh(meshes[i], level);
    } else {
      // With three holders and two meshes, the third holder lands here. Its level is cleared in an
      // existing switcher, but no switcher is added just to hold a null.
      if (switcher != nullptr) switcher->SetLevelMesh(nullptr, level);
      if (level == 0) holder.set(nullptr);
    }
  }
}

std::vector<engine::Material*> LodMeshTools::CollectMaterials(const engine::GameObject& object, bool includeInactive) {
  std::vector<engine::Material*> materials;
  for (const engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(includeInactive))
    for (engine::Material* material : renderer->sharedMaterials()) materials.push_back(material);
  for (const engine::SkinnedMeshRenderer* renderer :
       object.GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeInactive))
    for (engine::Material* material : renderer->sharedMaterials()) materials.push_back(material);
  return materials;
}

engine::Mesh* LodMeshTools::TransformedMeshCopy(const engine::Mesh& mesh, const Vector3& scale,
                                                const engine::Quaternion& rotation, const Vector3& offset) {
  engine::Mesh* copy = engine::Object::Instantiate(&mesh);
  std::vector<Vector3> positions = copy->vertices();
  std::vector<Vector3> normals = copy->normals();
  // Normals are turned only when there is one for each position and the rotation does something;
  // otherwise the copy keeps those it was instantiated with.
  const bool turnNormals = normals.size() >= positions.size() && !(rotation == engine::Quaternion::identity());
  // Scaling comes first, along the mesh's own axes, then rotation, then the offset. With no
  // rotation, (1,0,0) scaled by 2 and offset by (0,1,0) ends at (2,1,0).
  for (Vector3& p : positions) p = rotation * Vector3::Scale(p, scale) + offset;
  copy->SetVertices(std::move(positions));
  if (turnNormals) {
    for (Vector3& n : normals) n = rotation * n;
    copy->SetNormals(std::move(normals));
  }
  // The copy's bounds still describe the old positions until they are recomputed.
  copy->RecalculateBounds();
  return copy;
}

}  // namespace lod
