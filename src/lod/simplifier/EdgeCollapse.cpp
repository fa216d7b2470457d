#include "lod/simplifier/EdgeCollapse.h"

#include "lod/simplifier/LodMeshSimplifier.h"

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lod {

using engine::Vector3;

namespace {

// Positions ordered by y, then z, then x. NaN coordinates sort last and equal to each other, so
// that the order stays strict and weak on any data; they never count as coincident (see below).
bool Below(float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

bool SortsBefore(const Vector3& a, const Vector3& b) {
  if (Below(a.y, b.y)) return true;
  if (Below(b.y, a.y)) return false;
  if (Below(a.z, b.z)) return true;
  if (Below(b.z, a.z)) return false;
  return Below(a.x, b.x);
}

bool SamePosition(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool SameUv(const engine::Vector2& a, const engine::Vector2& b) { return a.x == b.x && a.y == b.y; }

bool Distinct(const std::array<int, 3>& c) { return c[0] != c[1] && c[1] != c[2] && c[0] != c[2]; }

// The two corners other than corner `i`, in stored order.
std::pair<int, int> Others(const std::array<int, 3>& c, int i) {
  if (i == 0) return {c[1], c[2]};
  if (i == 1) return {c[0], c[2]};
  return {c[0], c[1]};
}

int CornerOf(const std::array<int, 3>& c, int v) {
  for (int i = 0; i < 3; ++i)
    if (c[i] == v) return i;
  return -1;
}

// Brings an angle in degrees into (-180, 180]. fmod rather than repeated steps of 360, which would
// never end on a huge value.
float Wrap180(float x) {
  x = std::fmod(x, 360.0f);
  if (x > 180.0f) x -= 360.0f;
  if (x <= -180.0f) x += 360.0f;
  return x;
}

Vector3 UvPoint(const engine::Vector2& uv) { return {uv.x, uv.y, 0.0f}; }

void CheckChannel(size_t size, size_t n, const char* name) {
  if (size != 0 && size != n)
    throw engine::ArgumentException(std::string("Mesh reduction: the ") + name + " do not hold one entry per vertex");
}

}  // namespace

EdgeCollapse::EdgeCollapse(MeshArrays& mesh_, float compression_, const CollapseWeights& weights,
                           const std::vector<int>& subMeshOffsets, const engine::Bounds& bounds)
    : mesh(mesh_),
      n(static_cast<int>(mesh_.positions.size())),
      compression(compression_),
      w(weights),
      threshold(Threshold(static_cast<int>(mesh_.positions.size()), compression_)) {
  const size_t count = mesh.positions.size();
  CheckChannel(mesh.normals.size(), count, "normals");
  for (const auto& channel : mesh.uv) CheckChannel(channel.size(), count, "texture coordinates");
  CheckChannel(mesh.colours.size(), count, "colours");
  CheckChannel(mesh.boneWeights.size(), count, "bone weights");
  if (mesh.triangles.size() % 3 != 0)
    throw engine::ArgumentException("Mesh reduction: the triangle list does not hold whole triangles");
  if (!mesh.triangles.empty() && subMeshOffsets.empty())
    throw engine::ArgumentException("Mesh reduction: triangles without sub-mesh offsets");
  for (int v : mesh.triangles)
    if (v < 0 || v >= n) throw engine::IndexOutOfRangeException();
  for (int offset : subMeshOffsets)
    if (offset < 0 || offset > static_cast<int>(mesh.triangles.size())) throw engine::IndexOutOfRangeException();

  const Vector3 size = bounds.size();
  for (int axis = 0; axis < 3; ++axis) inverseSize[axis] = size[axis] > 0 ? 1.0f / size[axis] : 0.0f;

  sources.position.resize(count);
  for (int i = 0; i < n; ++i) sources.position[i] = i;
  for (int c = 0; c < 4; ++c) {
    sources.uv[c].resize(mesh.uv[c].size());
    for (size_t i = 0; i < sources.uv[c].size(); ++i) sources.uv[c][i] = static_cast<int>(i);
  }
  sources.colour.resize(mesh.colours.size());
  for (size_t i = 0; i < sources.colour.size(); ++i) sources.colour[i] = static_cast<int>(i);
  representative = sources.position;
  removed.assign(count, 0);
  onSeam.assign(count, 0);
  subMeshOf.assign(count, -1);
  penalty.assign(count, 0.0f);
  normalisedPosition.resize(count);
  vertexTriangles.resize(count);
  const size_t triangleCount = mesh.triangles.size() / 3;
  groupOf.assign(triangleCount, -1);
  taken_by_.assign(triangleCount, -1);

  Quantise(mesh.positions, bounds);

  sortedVertices = sources.position;
  std::stable_sort(sortedVertices.begin(), sortedVertices.end(),
                   [&](int a, int b) { return SortsBefore(mesh.positions[a], mesh.positions[b]); });

  MarkSubMeshBorders(subMeshOffsets);
  for (int i = 0; i < n; ++i) normalisedPosition[i] = S(mesh.positions[i] - bounds.center);
  TieSeams();

  for (size_t j = 0; j < mesh.triangles.size(); ++j)
    vertexTriangles[representative[mesh.triangles[j]]].push_back(static_cast<int>(j / 3));

  double areaSum = 0;
  int areaCount = 0;
  for (size_t t = 0; t < triangleCount; ++t) {
    const int c0 = mesh.triangles[3 * t], c1 = mesh.triangles[3 * t + 1], c2 = mesh.triangles[3 * t + 2];
    if (!Distinct({c0, c1, c2})) continue;
    areaSum += LodMeshSimplifier::TriangleArea(S(P(c0)), S(P(c1)), S(P(c2)));
    ++areaCount;
  }
  averageArea = areaCount > 0 ? static_cast<float>(areaSum / areaCount) : 0.0f;
}

void EdgeCollapse::Quantise(std::vector<Vector3>& positions, const engine::Bounds& bounds) {
  const Vector3 size = bounds.size();
  for (int axis = 0; axis < 3; ++axis) {
    const float steps = engine::Mathf::Round(size[axis] * 10000.0f);
    if (!std::isfinite(steps) || steps <= 0) continue;
    // A grid of 1 / steps suits a mesh of size 1 or more; below that it would be coarser than the
    // mesh itself, so the step follows the size.
    const bool small = size[axis] < 1.0f;
    const float step = size[axis] / 10000.0f;
    for (Vector3& p : positions) {
      const float c = p[axis];
      const float snapped = small ? engine::Mathf::Round(c / step) * step : engine::Mathf::Round(c * steps) / steps;
      if (std::isfinite(snapped)) p[axis] = snapped;
    }
  }
}

float EdgeCollapse::Threshold(int vertexCount, float compression) {
  return (static_cast<float>(vertexCount) * (1.0f / 65536.0f) * 0.2f + 0.8f) * compression;
}

bool EdgeCollapse::InBand(float area, int pass, float averageArea) {
  const float lower = averageArea * static_cast<float>(pass) * 0.5f;
  const float upper = averageArea * static_cast<float>(pass + 1) * 0.5f;
  if (!(area >= lower)) return false;
  return pass == kPasses - 1 || area < upper;
}

int EdgeCollapse::CheapestDirection(const Costs& costs) {
  int best = -1;
  float bestCost = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 6; ++k)
    if (costs[k] < bestCost) {
      bestCost = costs[k];
      best = k;
    }
  return best;
}

float EdgeCollapse::FlatDeviation(float x) {
  const float a = std::fabs(Wrap180(x));
  const float m = std::min(a, 180.0f - a);
  return m * m;
}

float EdgeCollapse::RightDeviation(float x) {
  const float d = std::fabs(Wrap180(x));
  const float m = std::min({d, std::fabs(180.0f - d), std::fabs(90.0f - d)});
  return 10.0f * m * m;
}

void EdgeCollapse::MarkSubMeshBorders(const std::vector<int>& subMeshOffsets) {
  int subMesh = 0;
  for (size_t j = 0; j < mesh.triangles.size(); ++j) {
    // The last sub-mesh whose range starts at or before this corner.
    while (subMesh + 1 < static_cast<int>(subMeshOffsets.size()) && subMeshOffsets[subMesh + 1] <= static_cast<int>(j))
      ++subMesh;
    const int v = mesh.triangles[j];
    if (subMeshOf[v] == -1)
      subMeshOf[v] = subMesh;
    else if (subMeshOf[v] != subMesh)
      penalty[v] += static_cast<float>(n);
  }
}

void EdgeCollapse::TieSeams() {
  for (int i = 0; i < n; ++i) {
    const std::vector<int> group = FindCoincident(mesh.positions[i]);
    if (group.size() < 2) continue;
    onSeam[i] = 1;
    const int first = group.front();
    for (int m : group) {
      if (m == i) continue;
      if (representative[m] == m) representative[m] = representative[i];
      if (HasNormals() && !SamePosition(mesh.normals[first], mesh.normals[m])) {
        penalty[i] += 0.05f * w[5];
        penalty[m] += 0.05f * w[5];
      }
      if (!mesh.uv[0].empty() && !SameUv(mesh.uv[0][first], mesh.uv[0][m])) {
        penalty[i] += 0.02f * w[3];
        penalty[m] += 0.02f * w[3];
      }
      if (!mesh.uv[1].empty() && !SameUv(mesh.uv[1][first], mesh.uv[1][m])) {
        penalty[i] += 0.013f * w[3];
        penalty[m] += 0.013f * w[3];
      }
    }
  }
}

std::vector<int> EdgeCollapse::FindCoincident(const Vector3& position) const {
  auto range = std::equal_range(sortedVertices.begin(), sortedVertices.end(), position,
                                [&](const auto& a, const auto& b) {
                                  if constexpr (std::is_same_v<std::decay_t<decltype(a)>, int>)
                                    return SortsBefore(mesh.positions[a], b);
                                  else
                                    return SortsBefore(a, mesh.positions[b]);
                                });
  std::vector<int> found;
  for (auto it = range.first; it != range.second; ++it)
    if (SamePosition(mesh.positions[*it], position)) found.push_back(*it);
  return found;
}

void EdgeCollapse::RunPass(int pass) {
  const size_t triangleCount = mesh.triangles.size() / 3;
  for (size_t t = 0; t < triangleCount; ++t) ReduceTriangle(static_cast<int>(t), pass);
}

bool EdgeCollapse::AnyCostBelow(const Costs& costs) const {
  return std::any_of(costs.begin(), costs.end(), [&](float c) { return c < threshold; });
}

float EdgeCollapse::NormalAngleFactor(int u, int v) const {
  if (!HasNormals()) return 0.0f;
  return Vector3::Angle(mesh.normals[u], mesh.normals[v]) / 180.0f;
}

void EdgeCollapse::ReduceTriangle(int t, int pass) {
  const std::array<int, 3> c = {mesh.triangles[3 * t], mesh.triangles[3 * t + 1], mesh.triangles[3 * t + 2]};
  if (!Distinct(c)) return;
  const std::array<float, 3> len = {(S(P(c[0])) - S(P(c[1]))).magnitude(), (S(P(c[1])) - S(P(c[2]))).magnitude(),
                                    (S(P(c[2])) - S(P(c[0]))).magnitude()};
  const float area = LodMeshSimplifier::TriangleArea(S(P(c[0])), S(P(c[1])), S(P(c[2])));
  if (!InBand(area, pass, averageArea)) return;
  const float rootArea = std::sqrt(area);

  Costs cost{};
  for (int k = 0; k < 6; ++k) {
    const int from = c[fromCorner[k]];
    cost[k] = rootArea * w[0];
    cost[k] += len[k / 2] * w[0];
    cost[k] += rootArea * penalty[from] * w[6];
  }
  for (int edge = 0; edge < 3; ++edge) {
    const float normalCost = NormalAngleFactor(c[fromCorner[2 * edge]], c[toCorner[2 * edge]]) * len[edge] * w[5];
    cost[2 * edge] += normalCost;
    cost[2 * edge + 1] += normalCost;
  }

  CollectNeighbourhood(t);
  if (!AnyCostBelow(cost)) return;

  std::array<VertexShape, 3> shape;
  for (int i = 0; i < 3; ++i) shape[i] = AngleSumAndCentroid(c[i]);
  for (int k = 0; k < 6; ++k)
    if (cost[k] < threshold) cost[k] += rootArea * FlatDeviation(shape[curvatureCorner[k]].angleSum) * len[k / 2] * w[1];

  if (AnyCostBelow(cost)) {
    for (int k = 0; k < 6; ++k) {
      if (!(cost[k] < threshold)) continue;
      const int from = c[fromCorner[k]], to = c[toCorner[k]];
      const Preview preview = EvaluateCollapse(from, to);
      const VertexShape& compared = shape[compareCorner[k]];
      if (preview.foldOver) cost[k] += rootArea * 100.0f;
      const float d = preview.newSum - compared.angleSum;
      cost[k] += (std::fabs(preview.newSum) < 10.0f ? RightDeviation(d) : FlatDeviation(d)) * std::sqrt(len[k / 2]) * w[2];
      if (HasNormals())
        cost[k] += Vector3::Project(P(from) - P(to), mesh.normals[from]).magnitude() *
                   (preview.newCentroid - compared.centroid).magnitude() * w[7];
    }

    if (AnyCostBelow(cost)) {
      float z = LodMeshSimplifier::TriangleArea(P(c[0]), P(c[1]), P(c[2]));
      for (int k = 0; k < 6; ++k) {
        if (!(cost[k] < threshold)) continue;
        const UvChange change = UvDistortion(c[fromCorner[k]], c[toCorner[k]]);
        cost[k] += change.stretch * 10.0f * w[3];
        const float uvArea = std::fabs(change.uvAreaChange) + 1.0f;
        cost[k] += (uvArea * uvArea - 1.0f) * 30.0f * w[3];
        // A triangle of no area of its own measures the changes by the larger of them instead.
        if (z <= 0) z = std::max(change.aroundChange, change.areaChange);
        if (z > 0) {
          const float r = change.aroundChange / z;
          if (r > 1) cost[k] += r * 0.5f * w[4];
          const float relative = std::fabs(change.areaChange / z) + 1.0f;
          cost[k] += (relative * relative - 1.0f) * 0.5f * w[4];
        }
      }
    }
  }

  if (!AnyCostBelow(cost)) return;
  for (int k = 0; k < 6; ++k) cost[k] *= len[k / 2] * 0.95f + 0.05f;
  const int k = CheapestDirection(cost);
  if (k >= 0) CollapseVertex(c[fromCorner[k]], c[toCorner[k]]);
}

void EdgeCollapse::CollectNeighbourhood(int t) {
  neighbourhood_.clear();
  for (int i = 0; i < 3; ++i) {
    const int corner = mesh.triangles[3 * t + i];
    for (int other : vertexTriangles[representative[corner]]) {
      // A list may name a triangle twice (two of its corners share a position, or lists were
      // joined by a collapse): each triangle counts once.
      if (taken_by_[other] == t) continue;
      taken_by_[other] = t;
      neighbourhood_.push_back({mesh.triangles[3 * other], mesh.triangles[3 * other + 1], mesh.triangles[3 * other + 2]});
      JoinTriangleGroups(t, other);
    }
  }
  // The marks name the triangle whose neighbourhood took them; the next collection of the same
  // triangle (a later pass) must start afresh.
  for (int i = 0; i < 3; ++i)
    for (int other : vertexTriangles[representative[mesh.triangles[3 * t + i]]]) taken_by_[other] = -1;
}

void EdgeCollapse::JoinTriangleGroups(int t1, int t2) {
  const int g1 = groupOf[t1], g2 = groupOf[t2];
  if (g1 < 0 && g2 < 0) {
    groupOf[t1] = groupOf[t2] = static_cast<int>(triangleGroups.size());
    triangleGroups.push_back({t1, t2});
  } else if (g1 < 0) {
    groupOf[t1] = g2;
    triangleGroups[g2].push_back(t1);
  } else if (g2 < 0) {
    groupOf[t2] = g1;
    triangleGroups[g1].push_back(t2);
  } else if (g1 != g2) {
    std::vector<int> members = std::move(triangleGroups[g2]);
    triangleGroups[g2].clear();
    for (int member : members) groupOf[member] = g1;
    triangleGroups[g1].insert(triangleGroups[g1].end(), members.begin(), members.end());
  }
}

EdgeCollapse::VertexShape EdgeCollapse::AngleSumAndCentroid(int v) const {
  VertexShape shape;
  Vector3 sum;
  int count = 0;
  for (const auto& c : neighbourhood_) {
    const int corner = CornerOf(c, v);
    if (corner < 0) continue;
    if (Distinct(c)) {
      const auto [a, b] = Others(c, corner);
      shape.angleSum += Vector3::Angle(P(a) - P(v), P(b) - P(v));
    }
    for (int x : c) sum += normalisedPosition[x];
    count += 3;
  }
  if (count > 0) shape.centroid = sum / static_cast<float>(count);
  return shape;
}

EdgeCollapse::Preview EdgeCollapse::EvaluateCollapse(int from, int to) const {
  Preview preview;
  Vector3 sum;
  int count = 0;
  const float foldLimit = engine::Mathf::Clamp01(compression * 0.75f) + 0.5f;
  for (const auto& c : neighbourhood_) {
    const int fromAt = CornerOf(c, from);
    if (fromAt < 0 && CornerOf(c, to) < 0) continue;
    std::array<int, 3> after = c;
    const bool distinct = Distinct(c);
    if (distinct) {
      Vector3 before;
      if (fromAt >= 0) {
        const auto [e1, e2] = Others(c, fromAt);
        before = Vector3::Cross(Q(e1) - Q(from), Q(e2) - Q(from)).normalized();
      } else {
        // A triangle around `to` alone keeps its shape; it is still compared, through from's
        // position against its first and third corners.
        before = Vector3::Cross(Q(c[0]) - Q(from), Q(c[2]) - Q(from)).normalized();
      }
      if (fromAt >= 0) after[fromAt] = to;
      if (Distinct(after)) {
        const auto [e1, e2] = Others(after, CornerOf(after, to));
        const Vector3 a = Q(e1) - Q(to), b = Q(e2) - Q(to);
        const Vector3 afterNormal = Vector3::Cross(a, b).normalized();
        if ((before + afterNormal).magnitude() < foldLimit) preview.foldOver = true;
        preview.newSum += Vector3::Angle(a, b);
      }
    }
    for (int x : after) sum += normalisedPosition[x];
    count += 3;
  }
  if (count > 0) preview.newCentroid = sum / static_cast<float>(count);
  return preview;
}

EdgeCollapse::UvChange EdgeCollapse::UvDistortion(int from, int to) const {
  const int rf = representative[from], rt = representative[to];
  const bool hasUv = !mesh.uv[0].empty();
  auto uvArea = [&](const std::array<int, 3>& c) {
    if (!hasUv) return 0.0f;
    return LodMeshSimplifier::TriangleArea(UvPoint(mesh.uv[0][c[0]]), UvPoint(mesh.uv[0][c[1]]), UvPoint(mesh.uv[0][c[2]]));
  };
  auto area = [&](const std::array<int, 3>& c) { return LodMeshSimplifier::TriangleArea(P(c[0]), P(c[1]), P(c[2])); };

  float areaBefore = 0, areaAfter = 0, uvBefore = 0, uvAfter = 0, aroundBefore = 0, aroundAfter = 0;
  float ratioBefore = 0, ratioAfter = 0;
  int ratiosBefore = 0, ratiosAfter = 0;
  for (const auto& c : neighbourhood_) {
    if (!Distinct(c)) continue;
    const float a = area(c), uv = uvArea(c);
    areaBefore += a;
    uvBefore += uv;
    const bool touchesTo = representative[c[0]] == rt || representative[c[1]] == rt || representative[c[2]] == rt;
    std::array<int, 3> moved = c;
    std::array<bool, 3> wasFrom{};
    for (int i = 0; i < 3; ++i) {
      wasFrom[i] = representative[c[i]] == rf;
      if (!wasFrom[i]) continue;
      aroundBefore += a;
      if (!touchesTo && a > 0 && hasUv) {
        ratioBefore += uv / a;
        ++ratiosBefore;
      }
      moved[i] = to;
    }
    if (!Distinct(moved)) continue;
    const float newArea = area(moved), newUv = uvArea(moved);
    areaAfter += newArea;
    uvAfter += newUv;
    for (int i = 0; i < 3; ++i) {
      if (!wasFrom[i]) continue;
      aroundAfter += newArea;
      if (newArea > 0 && hasUv) {
        ratioAfter += newUv / newArea;
        ++ratiosAfter;
      }
    }
  }
  const float meanBefore = ratiosBefore > 0 && ratioBefore > 0 ? ratioBefore / static_cast<float>(ratiosBefore) : 0.0f;
  const float meanAfter = ratiosAfter > 0 && ratioAfter > 0 ? ratioAfter / static_cast<float>(ratiosAfter) : 0.0f;
  UvChange change;
  change.aroundChange = std::fabs(aroundAfter - aroundBefore);
  change.areaChange = areaAfter - areaBefore;
  change.uvAreaChange = uvAfter - uvBefore;
  change.stretch = meanAfter == meanBefore ? 0.0f : aroundBefore * std::sqrt(std::fabs(meanAfter - meanBefore));
  return change;
}

void EdgeCollapse::CollapseVertex(int from, int to) {
  if (from == to) return;
  removed[from] = 1;
  const int rf = representative[from], rt = representative[to];
  for (int t : vertexTriangles[rf])
    for (int i = 0; i < 3; ++i)
      if (mesh.triangles[3 * t + i] == from) mesh.triangles[3 * t + i] = to;
  if (rf != rt) {
    std::vector<int>& target = vertexTriangles[rt];
    target.insert(target.end(), vertexTriangles[rf].begin(), vertexTriangles[rf].end());
    vertexTriangles[rf].clear();
  }
  if (!onSeam[from] && !onSeam[sources.position[from]]) return;
  RedirectVertex(from, to);
  const Vector3 own = mesh.positions[from];
  for (int j = 0; j < n; ++j)
    if (j != from && SamePosition(P(j), own)) RedirectVertex(j, to);
  // The seam partners left behind now stand at to's position, and their triangles are in to's
  // list: they join its group. Kept with the old representative, they would find an empty list,
  // and a later collapse of one of them would rewrite none of its corners, leaving triangles with
  // a removed corner that the assembly drops (holes).
  if (rf != rt)
    for (int j = 0; j < n; ++j)
      if (representative[j] == rf) representative[j] = rt;
}

void EdgeCollapse::RedirectVertex(int v, int to) {
  const int s = sources.position[to];
  sources.position[s] = s;
  sources.position[v] = s;
  sources.position[representative[v]] = s;
  auto redirect = [&](std::vector<int>& table) {
    if (table.empty()) return;
    const int entry = table[to];
    table[v] = entry;
    table[sources.position[v]] = entry;
    table[representative[v]] = entry;
  };
  for (auto& table : sources.uv) redirect(table);
  redirect(sources.colour);
}

MeshArrays EdgeCollapse::Assemble(float extra, std::vector<int>& subMeshOffsets) const {
  MeshArrays out;
  std::vector<int> indexMap;
  LodMeshSimplifier::CompactVertices(indexMap, mesh, removed, sources, out);
  std::vector<int> groupIds;
  LodMeshSimplifier::RebuildTriangles(mesh.triangles, indexMap, out.triangles, subMeshOffsets, groupOf, groupIds);
  LodMeshSimplifier::DropDegenerateTriangles(out, subMeshOffsets, groupIds);
  if (extra > 0)
    LodMeshSimplifier::RemoveSmallParts(out.positions, out.triangles, subMeshOffsets, groupIds, extra, inverseSize,
                                        compression);
  LodMeshSimplifier::RemoveUnusedVertices(out);
  return out;
}

}  // namespace lod
