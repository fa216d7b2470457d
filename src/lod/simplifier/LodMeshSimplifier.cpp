/*
 * Turns a mesh, or a job record holding the same data, into one with fewer triangles. Both routes
 * gather plain arrays and the start of each sub-mesh in the triangle list, derive the collapse
 * weights, run the reduction and store the result. The sub-mesh starts travel beside the triangle
 * list, so a step that drops triangles has to rewrite them too. The later functions are the
 * assembly steps, which compact vertices, renumber triangles, drop flat ones and small parts, and
 * discard vertices that nothing uses; there the group ids must stay parallel to the triangles.
 */
#include "lod/simplifier/LodMeshSimplifier.h"

#include "lod/simplifier/EdgeCollapse.h"
#include "lod/simplifier/SimplifyJobRecord.h"
#include "lod/tools/LodToolExtensions.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace lod {

using engine::Vector3;

// A null mesh throws, while an unreadable one is logged and handed back unchanged, so the return
// value alone does not tell the caller that nothing was reduced.
engine::Mesh* LodMeshSimplifier::Simplify(engine::Mesh* mesh, int recalculateNormals, int inPlace, float compression,
                                          float extra, float normalWeight, float uvWeight, float shapeWeight,
                                          float seamWeight) {
  if (mesh == nullptr) throw engine::NullReferenceException();
  if (!mesh->isReadable()) {
    engine::Debug::LogError(fmt::format(fmt::runtime(kNotReadable), mesh->name()));
    return mesh;
  }
  return SimplifyMesh(mesh, recalculateNormals, inPlace, compression, extra,
                      PassWeights(compression, normalWeight, uvWeight, shapeWeight, seamWeight));
}

engine::Mesh* LodMeshSimplifier::Simplify(engine::Mesh* mesh, int recalculateNormals, int inPlace, float compression,
                                          float extra) {
  return Simplify(mesh, recalculateNormals, inPlace, compression, extra, 1, 1, 1, 1);
}

// All charges shrink as compression grows: w is 0.12 at compression 0.5 and 0.08 at 1. The values
// fill CollapseWeights by position, so their order here must follow its field order. The 0.4, 10
// and 5000 terms take no caller weight.
CollapseWeights LodMeshSimplifier::PassWeights(float compression, float normalWeight, float uvWeight,
                                               float shapeWeight, float seamWeight) {
  const float w = 0.12f / (compression + 0.5f);
  return {3 * w * shapeWeight, 0.1f * w * shapeWeight, 0.4f * w, 800 * w * uvWeight,
          10 * w,              50 * w * normalWeight,  200 * w * seamWeight, 5000 * w};
}

// Offsets count indices, not triangles: sub-meshes of 4 and 2 triangles give offsets 0 and 12. A
// mesh without positions returns early with both output lists empty.
MeshArrays LodMeshSimplifier::ReadMesh(engine::Mesh& mesh, std::vector<engine::Matrix4x4>& bindposes,
                                       std::vector<int>& subMeshOffsets) {
  MeshArrays arrays;
  subMeshOffsets.clear();
  bindposes.clear();
  arrays.positions = mesh.vertices();
  if (arrays.positions.empty()) return arrays;
  // The normals are computed on the source mesh itself, so a mesh that had none gains them by
  // being read.
  if (mesh.normals().empty()) mesh.RecalculateNormals();
  arrays.normals = mesh.normals();
  arrays.uv = {mesh.uv(), mesh.uv2(), mesh.uv3(), mesh.uv4()};
  arrays.colours = mesh.colors32();
  arrays.boneWeights = mesh.boneWeights();
  bindposes = mesh.bindposes();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    subMeshOffsets.push_back(static_cast<int>(arrays.triangles.size()));
    const std::vector<int> part = mesh.GetTriangles(s);
    arrays.triangles.insert(arrays.triangles.end(), part.begin(), part.end());
  }
  return arrays;
}

// The offsets read here are rewritten by ReduceArrays to fit the reduced triangles, and the same
// vector then goes to CreateMesh or WriteMesh. With inPlace zero the result is a new mesh;
// otherwise the mesh passed in is refilled and returned.
engine::Mesh* LodMeshSimplifier::SimplifyMesh(engine::Mesh* mesh, int recalculateNormals, int inPlace,
                                              float compression, float extra, const CollapseWeights& weights) {
  if (mesh == nullptr) throw engine::NullReferenceException();
  const std::string startText = kStartText + TimeText();
  std::vector<engine::Matrix4x4> bindposes;
  std::vector<int> offsets;
  MeshArrays arrays = ReadMesh(*mesh, bindposes, offsets);
  if (arrays.positions.empty()) {
    LogWithTime(kNoPositions);
    return mesh;
  }
  // Counted before the reduction, which gets the arrays by non-const reference and may change
  // them.
  const size_t positionsBefore = arrays.positions.size(), trianglesBefore = arrays.triangles.size() / 3;
  MeshArrays reduced = ReduceArrays(arrays, compression, extra, weights, offsets, mesh->bounds());
  engine::Debug::Log(SummaryLine(compression, positionsBefore, reduced.positions.size(), trianglesBefore,
                                 reduced.triangles.size() / 3, startText));
  if (!inPlace) return CreateMesh(reduced, bindposes, offsets, recalculateNormals);

  // WriteMesh sets only the channels that hold data, so a channel the reduction dropped would
  // otherwise keep its old entries, one per old vertex. The bind poses were copied out by ReadMesh
  // and survive this clearing.
  mesh->SetUv4({});
  mesh->SetUv3({});
  mesh->SetUv2({});
  mesh->SetUv({});
  mesh->SetColors32({});
  mesh->SetTangents({});
  mesh->SetBoneWeights({});
  mesh->SetBindposes({});
  mesh->SetTriangles(std::vector<int>{});
  mesh->SetSubMeshCount(0);
  mesh->SetNormals({});
  WriteMesh(*mesh, reduced, bindposes, offsets, recalculateNormals);
  return mesh;
}

// Success and failure both end in Finish, with a summary or with the exception, so whoever waits
// on the record learns the outcome there and not from a throw. The shared pointer is taken by
// value and keeps the record alive for the whole run.
void LodMeshSimplifier::SimplifyJob(std::shared_ptr<SimplifyJobRecord> job) {
  if (!job) return;
  SimplifyJobRecord& record = *job;
  try {
    const std::string startText = kJobStartText + TimeText();
    // Returns a reference into the record, from which the assignments below copy. The record
    // therefore still holds its inputs if the reduction throws. A missing entry is reported by
    // name.
    auto required = [](auto& entry, const char* name) -> auto& {
      if (!entry) throw engine::NullReferenceException(fmt::format(fmt::runtime(kMissingEntry), name));
      return *entry;
    };
    const float compression = required(record.compression, "compression");
    MeshArrays arrays;
    arrays.positions = required(record.positions, "positions");
    arrays.triangles = required(record.triangles, "triangles");
    std::vector<int> offsets = required(record.subMeshOffsets, "sub-mesh offsets");
    const engine::Bounds bounds = required(record.bounds, "bounds");
    static constexpr const char* kUvNames[4] = {"uv", "uv2", "uv3", "uv4"};
    for (int c = 0; c < 4; ++c) arrays.uv[c] = required(record.uv[c], kUvNames[c]);
    arrays.colours = required(record.colours, "colours");
    // Normals and bone weights may be absent and then count as empty lists; absent weights and
    // extra count as 1.
    arrays.normals = record.normals.value_or(std::vector<Vector3>{});
    arrays.boneWeights = record.boneWeights.value_or(std::vector<engine::BoneWeight>{});
    const CollapseWeights weights =
        PassWeights(compression, record.normalWeight.value_or(1.0f), record.uvWeight.value_or(1.0f),
                    record.shapeWeight.value_or(1.0f), record.seamWeight.value_or(1.0f));

    const size_t positionsBefore = arrays.positions.size(), trianglesBefore = arrays.triangles.size() / 3;
    MeshArrays reduced = ReduceArrays(arrays, compression, record.extra.value_or(1.0f), weights, offsets, bounds);
    // Built before the moves below, which would leave the reduced lists empty and the counts
    // wrong.
    std::string summary = SummaryLine(compression, positionsBefore, reduced.positions.size(), trianglesBefore,
                                      reduced.triangles.size() / 3, startText);

    record.positions = std::move(reduced.positions);
    record.normals = std::move(reduced.normals);
    for (int c = 0; c < 4; ++c) record.uv[c] = std::move(reduced.uv[c]);
    record.colours = std::move(reduced.colours);
    record.triangles = std::move(reduced.triangles);
    // The reduction does not touch bind poses; an absent entry becomes an empty list, so the entry
    // exists once the job succeeds.
    if (!record.bindposes) record.bindposes.emplace();
    record.boneWeights = std::move(reduced.boneWeights);
    record.subMeshOffsets = std::move(offsets);
    record.Finish(nullptr, std::move(summary));
  } catch (...) {
    record.Finish(std::current_exception(), {});
  }
}

// The caller owns the returned mesh. If writing fails the half-filled mesh is destroyed before the
// exception travels on, since nobody else holds a pointer to it.
engine::Mesh* LodMeshSimplifier::CreateMesh(const MeshArrays& arrays, const std::vector<engine::Matrix4x4>& bindposes,
                                            std::vector<int>& subMeshOffsets, int recalculateNormals) {
  auto* mesh = new engine::Mesh();
  try {
    WriteMesh(*mesh, arrays, bindposes, subMeshOffsets, recalculateNormals);
  } catch (...) {
    engine::Object::DestroyImmediate(mesh);
    throw;
  }
  return mesh;
}

void LodMeshSimplifier::WriteMesh(engine::Mesh& mesh, const MeshArrays& arrays,
                                  const std::vector<engine::Matrix4x4>& bindposes, std::vector<int>& subMeshOffsets,
                                  int recalculateNormals) {
  const int length = static_cast<int>(arrays.triangles.size());
  // Checked before the first setter, so a bad offset throws before anything is written here.
  // Negative offsets pass this test and are raised to 0 below.
  for (int offset : subMeshOffsets)
    if (offset > length) throw engine::IndexOutOfRangeException();

  mesh.SetVertices(arrays.positions);
  if (!arrays.normals.empty()) mesh.SetNormals(arrays.normals);
  if (!arrays.uv[0].empty()) mesh.SetUv(arrays.uv[0]);
  if (!arrays.uv[1].empty()) mesh.SetUv2(arrays.uv[1]);
  if (!arrays.uv[2].empty()) mesh.SetUv3(arrays.uv[2]);
  if (!arrays.uv[3].empty()) mesh.SetUv4(arrays.uv[3]);
  if (!arrays.colours.empty()) mesh.SetColors32(arrays.colours);
  if (!arrays.boneWeights.empty()) mesh.SetBoneWeights(arrays.boneWeights);
  if (!bindposes.empty()) mesh.SetBindposes(bindposes);

  // A single sub-mesh takes the entire list, whatever its offset says.
  if (subMeshOffsets.size() == 1) {
    mesh.SetTriangles(arrays.triangles);
  } else {
    mesh.SetSubMeshCount(static_cast<int>(subMeshOffsets.size()));
    for (size_t i = 0; i < subMeshOffsets.size(); ++i) {
      const int start = std::max(0, subMeshOffsets[i]);
      subMeshOffsets[i] = start;
      // Each part runs to the next offset, the last one to the end of the list. Offsets 0, 12, 12
      // with 30 indices give [0, 12), an empty part and [12, 30); the empty part is still set, so
      // later sub-meshes keep their numbers.
      const int end = i + 1 < subMeshOffsets.size() ? subMeshOffsets[i + 1] : length;
      std::vector<int> part;
      if (end > start) part.assign(arrays.triangles.begin() + start, arrays.triangles.begin() + end);
      mesh.SetTriangles(std::move(part), static_cast<int>(i));
    }
  }
  // Normals are settled before the tangents, which are computed last from the finished mesh.
  if (recalculateNormals || mesh.normals().empty()) mesh.RecalculateNormals();
  LodToolExtensions::RecalculateTangents(mesh);
}

void LodMeshSimplifier::LogWithTime(std::string_view text) {
  engine::Debug::Log(std::string(text) + kTimeSeparator + TimeText());
}

std::string LodMeshSimplifier::TimeText() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);  // the reentrant form: workers call this too
  // The formatted date and time take 19 characters and a terminator, which fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return fmt::format("{}.{:03}", text, millis);
}

// The end time is taken during this call, so call it once the reduction is done. The start text
// already carries its own time.
std::string LodMeshSimplifier::SummaryLine(float compression, size_t positionsBefore, size_t positionsAfter,
                                           size_t trianglesBefore, size_t trianglesAfter,
                                           const std::string& startText) {
  return fmt::format("{}{}{}{}{}{}{}{}{}{}{}{}{}{}", kSummaryCompression, compression, kSummaryVertices,
                     positionsBefore, kSummaryArrow, positionsAfter, kSummaryTriangles, trianglesBefore,
                     kSummaryArrow, trianglesAfter, kTimeSeparator, startText, kSummaryFinished, TimeText());
}

// The reduction keeps a reference to mesh, which must outlive it. The constructor reads the
// offsets in terms of the input list and Assemble rewrites them for the result, so they must not
// be changed in between. The passes run in ascending order, from small triangles to large.
MeshArrays LodMeshSimplifier::ReduceArrays(MeshArrays& mesh, float compression, float extra,
                                           const CollapseWeights& weights, std::vector<int>& subMeshOffsets,
                                           const engine::Bounds& bounds) {
  EdgeCollapse reduction(mesh, compression, weights, subMeshOffsets, bounds);
  for (int pass = 0; pass < EdgeCollapse::kPasses; ++pass) reduction.RunPass(pass);
  return reduction.Assemble(extra, subMeshOffsets);
}

// --- Assembly ---

void LodMeshSimplifier::CompactVertices(std::vector<int>& indexMap, const VertexArrays& source,
                                        const std::vector<char>& removed, const VertexSources& sources,
                                        VertexArrays& out) {
  // Emptied before source is read, so out must not be the same object as source. A texture channel
  // with nothing but zeros stays empty in the result.
  out = VertexArrays();
  const bool normals = !source.normals.empty();
  std::array<bool, 4> uv{};
  for (int c = 0; c < 4; ++c)
    uv[c] = std::any_of(source.uv[c].begin(), source.uv[c].end(), [](const engine::Vector2& p) { return p.x != 0 || p.y != 0; });
  // Alpha alone carries nothing worth a channel.
  const bool colours = std::any_of(source.colours.begin(), source.colours.end(),
                                   [](const engine::Color32& c) { return c.r != 0 || c.g != 0 || c.b != 0; });
  const bool bones = !source.boneWeights.empty();

  const size_t n = source.positions.size();
  // The value -1 marks a removed vertex, and RebuildTriangles relies on it. With the middle one of
  // three vertices removed the map is 0, -1, 1.
  indexMap.assign(n, -1);
  int next = 0;
  for (size_t i = 0; i < n; ++i) {
    if (removed[i]) continue;
    indexMap[i] = next++;
    // Position, texture coordinates and colour are read through the source tables, because a
    // collapse may have pointed them at another vertex. Normals and bone weights remain the
    // vertex's own.
    out.positions.push_back(source.positions[sources.position[i]]);
    if (normals) out.normals.push_back(source.normals[i]);
    for (int c = 0; c < 4; ++c)
      if (uv[c]) out.uv[c].push_back(source.uv[c][sources.uv[c][i]]);
    if (colours) out.colours.push_back(source.colours[sources.colour[i]]);
    if (bones) out.boneWeights.push_back(source.boneWeights[i]);
  }
}

void LodMeshSimplifier::RebuildTriangles(const std::vector<int>& triangles, const std::vector<int>& indexMap,
                                         std::vector<int>& out, std::vector<int>& subMeshOffsets,
                                         const std::vector<int>& groupOf, std::vector<int>& groupIds) {
  out.clear();
  groupIds.clear();
  size_t pending = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // An offset is rewritten when the walk reaches its triangle, before that triangle is added.
    // The loop handles empty sub-meshes, which share an offset. Offsets must ascend in multiples
    // of three. With offsets 0 and 6, losing the second triangle turns the 6 into 3.
    while (pending < subMeshOffsets.size() && subMeshOffsets[pending] == static_cast<int>(i))
      subMeshOffsets[pending++] = static_cast<int>(out.size());
    const int a = indexMap[triangles[i]], b = indexMap[triangles[i + 1]], c = indexMap[triangles[i + 2]];
    // A corner without a new index, or two equal corners, drops the triangle. Its group id is
    // skipped with it, which keeps groupIds parallel to out.
    if (a < 0 || b < 0 || c < 0 || a == b || b == c || a == c) continue;
    out.insert(out.end(), {a, b, c});
    groupIds.push_back(groupOf[i / 3]);
  }
  // Offsets at the end of the input belong to trailing empty sub-meshes and move to the new end.
  for (; pending < subMeshOffsets.size(); ++pending) subMeshOffsets[pending] = static_cast<int>(out.size());
}

void LodMeshSimplifier::DropDegenerateTriangles(MeshArrays& mesh, std::vector<int>& subMeshOffsets,
                                                std::vector<int>& groupIds) {
  int subMesh = static_cast<int>(subMeshOffsets.size()) - 1;
  // Walking backwards means an erase shifts only triangles already visited. subMesh follows along
  // as the sub-mesh that holds t.
  for (int t = static_cast<int>(mesh.triangles.size()) / 3 - 1; t >= 0; --t) {
    // A sub-mesh starting where t ends lies wholly behind t. With offsets 0, 6, 6 and t = 1 the
    // end is 6, so subMesh steps from 2 to 0; erasing t then gives 0, 3, 3.
    const int end = 3 * t + 3;
    while (subMesh > 0 && subMeshOffsets[subMesh] == end) --subMesh;
    const int* c = &mesh.triangles[3 * t];
    // Written as a negation so that a triangle whose area is not a number is kept; an area of zero
    // is dropped.
    if (!(TriangleArea(mesh.positions[c[0]], mesh.positions[c[1]], mesh.positions[c[2]]) <= 0)) continue;
    mesh.triangles.erase(mesh.triangles.begin() + 3 * t, mesh.triangles.begin() + end);
    groupIds.erase(groupIds.begin() + t);
    for (size_t later = static_cast<size_t>(std::max(subMesh, 0)) + 1; later < subMeshOffsets.size(); ++later)
      subMeshOffsets[later] -= 3;
  }
  // Left until all erasing is done, as a vertex may be shared by several dropped triangles.
  RemoveUnusedVertices(mesh);
}

// The share of the total area below which a part is dropped. Below compression 2 the halved value
// is cubed, which makes the limit fall quickly: with extra 1 it is 0.0028 at compression 2 but
// 0.00035 at compression 1. Extra counts up to 5.
float LodMeshSimplifier::SmallPartLimit(float extra, float compression) {
  float e = compression * 0.5f;
  if (e < 1) e = e * e * e;
  return e * engine::Mathf::Clamp(extra, 0.0f, 5.0f) * 0.0028f;
}

void LodMeshSimplifier::RemoveSmallParts(const std::vector<Vector3>& positions, std::vector<int>& triangles,
                                         std::vector<int>& subMeshOffsets, std::vector<int>& groupIds, float extra,
                                         const Vector3& inverseSize, float compression) {
  // Also leaves when extra is not a number.
  if (!(extra > 0)) return;
  struct Part {
    int id;
    float area = 0;
    int count = 0;
  };
  std::vector<Part> parts;
  std::vector<int> partOfGroup;  // by group id: index in parts
  float total = 0;
  const size_t count = triangles.size() / 3;
  for (size_t t = 0; t < count; ++t) {
    // Scaling by inverseSize first makes the areas relative to the size of the mesh on each axis.
    const float area = TriangleArea(Vector3::Scale(positions[triangles[3 * t]], inverseSize),
                                    Vector3::Scale(positions[triangles[3 * t + 1]], inverseSize),
                                    Vector3::Scale(positions[triangles[3 * t + 2]], inverseSize));
    const int id = groupIds[t];
    int index = -1;
    if (id >= 0) {
      if (static_cast<size_t>(id) >= partOfGroup.size()) partOfGroup.resize(static_cast<size_t>(id) + 1, -1);
      index = partOfGroup[id];
    }
    // A triangle without a group finds no earlier entry, so each one becomes a part of its own
    // with a count of 1.
    if (index < 0) {
      index = static_cast<int>(parts.size());
      parts.push_back({id});
      if (id >= 0) partOfGroup[id] = index;
    }
    parts[index].area += area;
    parts[index].count += 1;
    total += area;
  }
  // Without a positive, finite total the shares below mean nothing, so no part is removed.
  if (!(total > 0) || !std::isfinite(total)) return;

  const float limit = SmallPartLimit(extra, compression);
  std::vector<char> removeGroup(partOfGroup.size(), 0);
  bool removeUngrouped = false;
  for (const Part& part : parts) {
    // The share of the area is divided by roughly the cube root of the triangle count, so a finely
    // divided part goes sooner than a coarse one of equal area. A part of 8 triangles with 1% of
    // the area measures about 0.005.
    const float measure = part.area / std::pow(static_cast<float>(part.count), 0.33f) / total;
    if (!(measure < limit)) continue;
    // An entry made by a triangle without a group stands for them all.
    if (part.id < 0)
      removeUngrouped = true;
    else
      removeGroup[part.id] = 1;
  }

  // Removing the chosen triangles in one sweep moves each offset down by three for every removed
  // triangle that started before it, as removing them one by one would.
  std::vector<int> removedBefore(count + 1, 0);
  // kept never passes t, so copying forward in place does not overwrite a triangle still to be
  // read.
  size_t kept = 0;
  for (size_t t = 0; t < count; ++t) {
    const int id = groupIds[t];
    const bool drop = id < 0 ? removeUngrouped : removeGroup[id] != 0;
    // Entry t holds the number of removed triangles among the first t; the extra last entry serves
    // offsets at the end of the list.
    removedBefore[t + 1] = removedBefore[t] + (drop ? 1 : 0);
    if (drop) continue;
    std::copy_n(triangles.begin() + 3 * t, 3, triangles.begin() + 3 * kept);
    groupIds[kept++] = id;
  }
  for (int& offset : subMeshOffsets) {
    // Triangles whose first corner lies below the offset.
    const size_t before = std::min(count, static_cast<size_t>(std::max(offset + 2, 0)) / 3);
    // Offset 6 gives before = 2, the triangles starting at 0 and 3; if one of them was removed the
    // offset becomes 3.
    offset -= 3 * removedBefore[before];
  }
  // The positions are const here, so vertices used only by removed parts remain until
  // RemoveUnusedVertices runs.
  triangles.resize(3 * kept);
  groupIds.resize(kept);
}

void LodMeshSimplifier::RemoveUnusedVertices(MeshArrays& mesh) {
  RemoveUnusedVertices(mesh, {&mesh.triangles});
}

// The sub-meshes share one vertex set, so a vertex stays if any list uses it. Pointers are passed
// so that the caller's own lists are renumbered.
void LodMeshSimplifier::RemoveUnusedVerticesSubmeshes(VertexArrays& vertices, std::vector<std::vector<int>>& submeshes) {
  std::vector<std::vector<int>*> lists;
  for (auto& list : submeshes) lists.push_back(&list);
  RemoveUnusedVertices(vertices, lists);
}

// Attribute sizes and indices are checked before anything changes, so a throw from these checks
// leaves the data as it was. Kept vertices retain their order. Each list may appear only once in
// triangleLists, or its indices would be mapped twice.
void LodMeshSimplifier::RemoveUnusedVertices(VertexArrays& vertices, const std::vector<std::vector<int>*>& triangleLists) {
  const size_t n = vertices.positions.size();
  auto check = [n](size_t size) {
    if (size != 0 && size != n)
      throw engine::ArgumentException("RemoveUnusedVertices: an attribute list does not hold one entry per vertex");
  };
  check(vertices.normals.size());
  for (const auto& channel : vertices.uv) check(channel.size());
  check(vertices.colours.size());
  check(vertices.boneWeights.size());
  std::vector<char> used(n, 0);
  for (const std::vector<int>* list : triangleLists)
    for (int v : *list) {
      if (v < 0 || static_cast<size_t>(v) >= n) throw engine::IndexOutOfRangeException();
      used[v] = 1;
    }

  std::vector<int> newIndex(n, -1);
  int next = 0;
  for (size_t v = 0; v < n; ++v)
    if (used[v]) newIndex[v] = next++;
  // When every vertex is used the new indices equal the old ones, and nothing needs moving.
  if (static_cast<size_t>(next) == n) return;
  // Empty lists are absent channels and stay empty; the others shrink by the same used flags, so
  // entries still match across channels.
  auto compact = [&](auto& list) {
    if (list.empty()) return;
    size_t kept = 0;
    for (size_t v = 0; v < n; ++v)
      if (used[v]) list[kept++] = list[v];
    list.resize(kept);
  };
  compact(vertices.positions);
  compact(vertices.normals);
  for (auto& channel : vertices.uv) compact(channel);
  compact(vertices.colours);
  compact(vertices.boneWeights);
  for (std::vector<int>* list : triangleLists)
    for (int& v : *list) v = newIndex[v];
}

}  // namespace lod
