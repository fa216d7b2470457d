/*
 * Holds a mesh's geometry and keeps its parts consistent. The vertex list sets the size for the
 * other channels: SetChannel accepts one value per vertex or none, triangle indices must fall
 * inside the list, and SetVertices drops what no longer fits. Vertices therefore have to be set
 * before normals, colours or triangles. Most getters first check that the data is still readable.
 * SetChannel, the triangle setters and RecalculateBounds, among others, raise version_ to mark a
 * change.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/FileForm.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace engine {

// Registered so that a copy (Instantiate, a mesh filter's own mesh) carries the geometry.
LANTERN_REGISTER(Mesh) {
  t.Field("vertices", &Mesh::vertices_, Access::Private);
  t.Field("normals", &Mesh::normals_, Access::Private);
  t.Field("tangents", &Mesh::tangents_, Access::Private);
  t.Field("uv", &Mesh::uv_, Access::Private);
  t.Field("uv2", &Mesh::uv2_, Access::Private);
  t.Field("uv3", &Mesh::uv3_, Access::Private);
  t.Field("uv4", &Mesh::uv4_, Access::Private);
  t.Field("colors", &Mesh::colors_, Access::Private);
  t.Field("colors32", &Mesh::colors32_, Access::Private);
  t.Field("boneWeights", &Mesh::bone_weights_, Access::Private);
  t.Field("bindposes", &Mesh::bindposes_, Access::Private);
  t.Field("submeshes", &Mesh::submeshes_, Access::Private);
  t.Field("blendShapes", &Mesh::blend_shapes_, Access::Private);
  t.Field("bounds", &Mesh::bounds_, Access::Private);
  t.Field("isReadable", &Mesh::readable_, Access::Private);
}

namespace {

// In files: up to four [boneIndex, weight] pairs; the pairs left out are bone 0 with weight 0.
bool ReadBoneWeight(const nlohmann::json& j, BoneWeight& out, ValueReadContext*, std::string& error) {
  static constexpr const char* kForm = "expected up to four [boneIndex, weight] pairs";
  if (!j.is_array() || j.size() > 4) return error = kForm, false;
  // Filled apart from the result, so a bad pair halfway through leaves `out` untouched.
  BoneWeight read;
  int* indices[] = {&read.boneIndex0, &read.boneIndex1, &read.boneIndex2, &read.boneIndex3};
  float* weights[] = {&read.weight0, &read.weight1, &read.weight2, &read.weight3};
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& pair = j[i];
    // The index is tested as a long long before it is narrowed to int, so a huge number cannot
    // wrap into the valid range of 0 to 65535.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || pair[0].get<long long>() < 0 ||
        pair[0].get<long long>() > 65535 || !pair[1].is_number())
      return error = kForm, false;
    *indices[i] = pair[0].get<int>();
    *weights[i] = pair[1].get<float>();
  }
  // For example, [[0, 0.75], [3, 0.25]] gives bone 0 weight 0.75 and bone 3 weight 0.25, and
  // leaves the last two pairs at their defaults.
  out = read;
  return true;
}

// All four pairs are written, unused ones included. Each starts with a number, so the library
// builds an array of arrays and not an object.
nlohmann::json WriteBoneWeight(const BoneWeight& w, ValueWriteContext*) {
  return {{w.boneIndex0, w.weight0}, {w.boneIndex1, w.weight1}, {w.boneIndex2, w.weight2}, {w.boneIndex3, w.weight3}};
}

}  // namespace

LANTERN_FILE_FORM(BoneWeight, ReadBoneWeight, WriteBoneWeight);

namespace {
constexpr const char* kUvNames[] = {"uv", "uv2", "uv3", "uv4"};
}  // namespace

// Guards reading only: the setters still work after the upload, and GetIndexCount and indexData do
// not call it.
void Mesh::CheckReadable(const char* what) const {
  if (!readable_)
    throw InvalidOperationException(
        fmt::format("Not allowed to read {} of mesh '{}': its data was uploaded and is no longer readable", what, name()));
}

template <typename T>
const T& Mesh::Read(const char* what, const T& data) const {
  CheckReadable(what);
  return data;
}

// An empty list removes the channel. Any other list must match the vertex count: 3 normals for 4
// vertices log an error and leave the old normals and version_ as they were. The result tells the
// colour setters whether the change took place.
template <typename T>
bool Mesh::SetChannel(const char* channel, std::vector<T>& into, std::vector<T> values) {
  if (!values.empty() && values.size() != vertices_.size()) {
    Debug::LogError(fmt::format("Mesh.{} of '{}': {} values given for {} vertices; a channel needs one per vertex",
                                channel, name(), values.size(), vertices_.size()));
    return false;
  }
  into = std::move(values);
  ++version_;
  return true;
}

const std::vector<Vector3>& Mesh::vertices() const { return Read("vertices", vertices_); }

void Mesh::SetVertices(std::vector<Vector3> v) {
  // Compared before the move replaces the old list. With an equal count the channels stay, so
  // moving the vertices of a mesh keeps its UVs, colours and weights.
  const bool same_count = v.size() == vertices_.size();
  vertices_ = std::move(v);
  if (!same_count) {
    // Channels of another count would name the wrong vertices: the platform drops them too.
    normals_.clear();
    tangents_.clear();
    for (int i = 0; i < 4; ++i) UvData(i).clear();
    colors_.clear();
    colors32_.clear();
    bone_weights_.clear();
    blend_shapes_.clear();
  }
  // Triangles that point past the new vertex list would be unusable.
  for (const auto& submesh : submeshes_)
    for (int i : submesh)
      if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
        // One bad index empties every sub-mesh but keeps their number: going from 4 vertices to 3
        // does this if a triangle uses index 3. The function must return at once, because the
        // lists being looped over have just been cleared.
        for (auto& s : submeshes_) s.clear();
        RecalculateBounds();
        return;
      }
  // Also raises version_, so SetVertices does not do it itself.
  RecalculateBounds();
}

const std::vector<Vector3>& Mesh::normals() const { return Read("normals", normals_); }
void Mesh::SetNormals(std::vector<Vector3> n) { SetChannel("normals", normals_, std::move(n)); }
const std::vector<Vector4>& Mesh::tangents() const { return Read("tangents", tangents_); }
void Mesh::SetTangents(std::vector<Vector4> t) { SetChannel("tangents", tangents_, std::move(t)); }

// The channel must be 0 to 3, where 0 is `uv` and 3 is `uv4`; it is not checked.
std::vector<Vector2>& Mesh::UvData(int channel) {
  std::vector<Vector2>* channels[] = {&uv_, &uv2_, &uv3_, &uv4_};
  return *channels[channel];
}

const std::vector<Vector2>& Mesh::UvChannel(int channel) const {
  // The cast lets reading share UvData's table; nothing is changed through it.
  return Read(kUvNames[channel], const_cast<Mesh*>(this)->UvData(channel));
}

void Mesh::SetUvChannel(int channel, std::vector<Vector2> uv) { SetChannel(kUvNames[channel], UvData(channel), std::move(uv)); }

std::vector<Color> Mesh::colors() const {
  CheckReadable("colors");
  // Colours are held in one of two forms, whichever was set last, and converted when the other is
  // asked for.
  if (!colors_.empty()) return colors_;
  return std::vector<Color>(colors32_.begin(), colors32_.end());
}

void Mesh::SetColors(std::vector<Color> c) {
  // Clearing the other form makes the new colours count for both getters. A refused list leaves
  // both as they were.
  if (SetChannel("colors", colors_, std::move(c))) colors32_.clear();
}

std::vector<Color32> Mesh::colors32() const {
  CheckReadable("colors32");
  if (!colors32_.empty()) return colors32_;
  return std::vector<Color32>(colors_.begin(), colors_.end());
}

void Mesh::SetColors32(std::vector<Color32> c) {
  if (SetChannel("colors32", colors32_, std::move(c))) colors_.clear();
}

const std::vector<BoneWeight>& Mesh::boneWeights() const { return Read("boneWeights", bone_weights_); }
void Mesh::SetBoneWeights(std::vector<BoneWeight> w) { SetChannel("boneWeights", bone_weights_, std::move(w)); }
const std::vector<Matrix4x4>& Mesh::bindposes() const { return Read("bindposes", bindposes_); }

void Mesh::SetBindposes(std::vector<Matrix4x4> b) {
  bindposes_ = std::move(b);
  ++version_;
}

// Joins the sub-meshes in order, so the indices of sub-mesh 1 start after GetIndexCount(0)
// entries.
std::vector<int> Mesh::indexData() const {
  std::vector<int> all;
  for (const auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

std::vector<int> Mesh::triangles() const {
  CheckReadable("triangles");
  return indexData();
}

// Throws before the callers store anything, so a refused list leaves the mesh unchanged. With 4
// vertices, indices 0 to 3 are valid; an empty list passes.
void Mesh::CheckIndices(const std::vector<int>& t) const {
  if (t.size() % 3 != 0) throw ArgumentException("Mesh triangles: the index count must be a multiple of three.");
  for (int i : t)
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size())
      throw ArgumentException("Mesh triangles: index " + std::to_string(i) + " is out of bounds of the vertices.");
}

void Mesh::CheckSubmesh(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount())
    throw ArgumentOutOfRangeException(fmt::format("Mesh '{}' has no sub-mesh {} (it has {})", name(), submesh, subMeshCount()));
}

// Replaces all sub-meshes with a single one, whatever their number was.
void Mesh::SetTriangles(std::vector<int> t) {
  CheckIndices(t);
  submeshes_.assign(1, std::move(t));
  ++version_;
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
  CheckReadable("triangles");
  CheckSubmesh(submesh);
  return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::SetTriangles(std::vector<int> t, int submesh) {
  // The sub-mesh must exist already: call SetSubMeshCount first to make room for it.
  CheckSubmesh(submesh);
  CheckIndices(t);
  submeshes_[static_cast<size_t>(submesh)] = std::move(t);
  ++version_;
}

int Mesh::GetIndexCount(int submesh) const {
  CheckSubmesh(submesh);
  return static_cast<int>(submeshes_[static_cast<size_t>(submesh)].size());
}

void Mesh::SetSubMeshCount(int count) {
  // Growing adds empty sub-meshes, shrinking drops the last ones with their triangles, and a
  // negative count acts as 0.
  submeshes_.resize(static_cast<size_t>(std::max(count, 0)));
  ++version_;
}

void Mesh::AddBlendShapeFrame(const std::string& name, float weight, std::vector<Vector3> deltaVertices,
                              std::vector<Vector3> deltaNormals, std::vector<Vector3> deltaTangents) {
  const size_t n = vertices_.size();
  // The vertex deltas are required, while normals and tangents may be left empty.
  if (deltaVertices.size() != n || (!deltaNormals.empty() && deltaNormals.size() != n) ||
      (!deltaTangents.empty() && deltaTangents.size() != n)) {
    Debug::LogError(fmt::format("Mesh.AddBlendShapeFrame of '{}': the deltas of '{}' need one per vertex ({})",
                                this->name(), name, n));
    return;
  }
  blend_shapes_.push_back({name, weight, std::move(deltaVertices), std::move(deltaNormals), std::move(deltaTangents)});
}

// Counts distinct names, since a shape may have several frames: "smile" at 50, "smile" at 100 and
// "blink" at 100 make two shapes.
int Mesh::blendShapeCount() const {
  std::vector<const std::string*> names;
  for (const auto& f : blend_shapes_)
    if (std::none_of(names.begin(), names.end(), [&](const std::string* n) { return *n == f.name; }))
      names.push_back(&f.name);
  return static_cast<int>(names.size());
}

void Mesh::ClearBlendShapes() { blend_shapes_.clear(); }

void Mesh::UploadMeshData(bool markNoLongerReadable) {
  // Works one way: passing false later does not make the mesh readable again, and neither does
  // Clear.
  if (markNoLongerReadable) readable_ = false;
}

void Mesh::RecalculateBounds() {
  // Raised before the early return, so an emptied mesh counts as changed too.
  ++version_;
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex and not from zero, or a mesh lying between x = 5 and x = 7 would get
  // a box reaching back to the origin.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  // Starts from zero because each triangle adds its normal to its three corners, across all
  // sub-meshes; vertices shared by several faces end up with a blend.
  normals_.assign(vertices_.size(), Vector3::zero());
  for (const auto& submesh : submeshes_) {
    for (size_t i = 0; i + 2 < submesh.size(); i += 3) {
      const Vector3& a = vertices_[submesh[i]];
      const Vector3& b = vertices_[submesh[i + 1]];
      const Vector3& c = vertices_[submesh[i + 2]];
      // For corners (0, 0, 0), (2, 0, 0) and (0, 1, 0) this is (0, 0, 2), twice the area of 1.
      Vector3 n = Vector3::Cross(b - a, c - a);  // length is twice the area: larger faces weigh more
      for (int k = 0; k < 3; ++k) normals_[submesh[i + k]] += n;
    }
  }
  // Scaling to unit length has to wait until all faces are added, or the weighting by area would
  // be lost.
  for (Vector3& n : normals_) n = n.normalized();
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  for (int i = 0; i < 4; ++i) UvData(i).clear();
  colors_.clear();
  colors32_.clear();
  bone_weights_.clear();
  bindposes_.clear();
  // Leaves one empty sub-mesh and not none, so SetTriangles(t, 0) works right after new vertices
  // are set.
  submeshes_.assign(1, {});
  blend_shapes_.clear();
  bounds_ = Bounds();
  ++version_;
}

}  // namespace engine
