#pragma once
// Triangle geometry shared by mesh colliders and drawing stand-ins: vertices with their channels
// (normals, tangents, four texture-coordinate channels, colours, bone weights), bind poses, and
// triangle indices (three per triangle, clockwise seen from the front) in sub-meshes, one per
// material of the renderer that draws it. Renderers take their bounds from it.
//
// A per-vertex channel holds one value per vertex or none: a list of any other length is refused
// with one error line and the channel stays as it was. Vertices of a new count drop the channels
// and triangles that no longer fit them. colors and colors32 are one channel read either way.
//
// UploadMeshData(true) marks the data as handed to the renderer alone: from then on every read of
// a channel, of the triangles or of the bind poses throws InvalidOperationException, as the
// platform's unreadable meshes do. Counts, bounds and the engine's own users (colliders) still
// see the geometry.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/BoneWeight.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One frame of a blend shape: offsets from the rest mesh, one per vertex, reached at its weight.
struct BlendShapeFrame {
  std::string name;
  float weight = 0;
  std::vector<Vector3> deltaVertices;
  std::vector<Vector3> deltaNormals;
  std::vector<Vector3> deltaTangents;
};

class Mesh : public Object {
  LANTERN_OBJECT(Mesh, Object)

  Mesh() = default;

  const std::vector<Vector3>& vertices() const;
  void SetVertices(std::vector<Vector3> v);
  const std::vector<Vector3>& normals() const;
  void SetNormals(std::vector<Vector3> n);
  // xyz along the surface's u direction, w (1 or -1) the side of the bitangent.
  const std::vector<Vector4>& tangents() const;
  void SetTangents(std::vector<Vector4> t);
  // Texture coordinates, channels 1 to 4 (uv2 is the one lightmaps use).
  const std::vector<Vector2>& uv() const { return UvChannel(0); }
  void SetUv(std::vector<Vector2> uv) { SetUvChannel(0, std::move(uv)); }
  const std::vector<Vector2>& uv2() const { return UvChannel(1); }
  void SetUv2(std::vector<Vector2> uv) { SetUvChannel(1, std::move(uv)); }
  const std::vector<Vector2>& uv3() const { return UvChannel(2); }
  void SetUv3(std::vector<Vector2> uv) { SetUvChannel(2, std::move(uv)); }
  const std::vector<Vector2>& uv4() const { return UvChannel(3); }
  void SetUv4(std::vector<Vector2> uv) { SetUvChannel(3, std::move(uv)); }
  std::vector<Color> colors() const;
  void SetColors(std::vector<Color> c);
  std::vector<Color32> colors32() const;
  void SetColors32(std::vector<Color32> c);
  const std::vector<BoneWeight>& boneWeights() const;
  void SetBoneWeights(std::vector<BoneWeight> w);
  // One matrix per bone of the renderer (mesh space to the bone's space at rest); any count.
  const std::vector<Matrix4x4>& bindposes() const;
  void SetBindposes(std::vector<Matrix4x4> b);

  // Every sub-mesh's indices, one after another in sub-mesh order.
  std::vector<int> triangles() const;
  // The mesh becomes one sub-mesh of these indices. Indices outside the vertex list, or a count
  // that is not a multiple of three, throw ArgumentException and leave the mesh unchanged.
  void SetTriangles(std::vector<int> t);
  // Sub-mesh `submesh` only; an index outside [0, subMeshCount) throws ArgumentOutOfRangeException.
  std::vector<int> GetTriangles(int submesh) const;
  void SetTriangles(std::vector<int> t, int submesh);
  int GetIndexCount(int submesh) const;
  // A new mesh has one (empty) sub-mesh. A larger count adds empty ones; a smaller one drops the last.
  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  void SetSubMeshCount(int count);

  // Frames under one name belong to one shape. Deltas need one per vertex (normals and tangents
  // may be empty); otherwise an error line and nothing is added. Headless, nothing deforms.
  void AddBlendShapeFrame(const std::string& name, float weight, std::vector<Vector3> deltaVertices,
                          std::vector<Vector3> deltaNormals, std::vector<Vector3> deltaTangents);
  int blendShapeCount() const;
  void ClearBlendShapes();

  bool isReadable() const { return readable_; }
  void UploadMeshData(bool markNoLongerReadable);

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  Bounds bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Area-weighted face normals averaged per vertex.
  void RecalculateNormals();
  // Back to a new mesh: no vertices, channels, blend shapes or bind poses, one empty sub-mesh.
  // A mesh made unreadable stays so.
  void Clear();

  // The geometry as the engine's own users (colliders) read it, whatever isReadable says.
  const std::vector<Vector3>& vertexData() const { return vertices_; }
  std::vector<int> indexData() const;

  // Bumped by every change, so that users of the geometry (colliders) know to rebuild.
  uint32_t version() const { return version_; }

 private:
  // Channel 0 is uv, 3 is uv4.
  std::vector<Vector2>& UvData(int channel);
  const std::vector<Vector2>& UvChannel(int channel) const;
  void SetUvChannel(int channel, std::vector<Vector2> uv);
  void CheckReadable(const char* what) const;
  template <typename T>
  const T& Read(const char* what, const T& data) const;
  // Sets a per-vertex channel when the values fit it (one per vertex, or none); otherwise one
  // error line and false.
  template <typename T>
  bool SetChannel(const char* channel, std::vector<T>& into, std::vector<T> values);
  void CheckIndices(const std::vector<int>& t) const;
  void CheckSubmesh(int submesh) const;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Vector2> uv3_;
  std::vector<Vector2> uv4_;
  // The colour channel in the form it was last set; the other stays empty.
  std::vector<Color> colors_;
  std::vector<Color32> colors32_;
  std::vector<BoneWeight> bone_weights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<std::vector<int>> submeshes_ = std::vector<std::vector<int>>(1);
  std::vector<BlendShapeFrame> blend_shapes_;
  Bounds bounds_;
  bool readable_ = true;
  uint32_t version_ = 0;
};

}  // namespace engine
