/*
 * Derives each vertex's tangent from the directions in which the texture runs across its
 * triangles, summed per vertex and then squared up against the normal.
 */
#include "lod/tools/LodToolExtensions.h"

#include "engine/render/Mesh.h"

#include <vector>

namespace lod {

using engine::Vector3;

void LodToolExtensions::RecalculateTangents(engine::Mesh& mesh) {
  const std::vector<engine::Vector2>& uv = mesh.uv();
  if (uv.empty()) return;
  // The uvs are indexed by vertex without a check, so there must be one for each vertex the
  // triangles use.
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
    const float determinant = s1 * u2 - s2 * u1;
    // A triangle whose texture has no area gives no direction.
    const float r = determinant == 0 ? 0.0f : 1.0f / determinant;
    // These solve the triangle's two edges for the directions of growing u and v. Edges (1,0,0)
    // and (0,1,0) with uv steps (1,0) and (0,1) give exactly those two.
    const Vector3 sdir = (x1 * u2 - x2 * u1) * r;
    const Vector3 tdir = (x2 * s1 - x1 * s2) * r;
    for (int v : {i1, i2, i3}) {
      tan1[v] += sdir;
      tan2[v] += tdir;
    }
  }

  std::vector<engine::Vector4> tangents(count);
  for (size_t v = 0; v < count; ++v) {
    Vector3 normal = v < normals.size() ? normals[v] : Vector3::zero();
    Vector3 t = tan1[v];
    Vector3::OrthoNormalize(normal, t);
    // The sign is -1 where the texture is mirrored, so that the bitangent can be rebuilt from
    // normal and tangent.
    const float handedness = Vector3::Dot(Vector3::Cross(normal, t), tan2[v]) < 0 ? -1.0f : 1.0f;
    tangents[v] = {t.x, t.y, t.z, handedness};
  }
  mesh.SetTangents(std::move(tangents));
}

}  // namespace lod
