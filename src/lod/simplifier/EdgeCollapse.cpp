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

// The two corner numbers other than `i`, in stored order.
std::pair<int, int> OtherCorners(int i) {
  if (i == 0) return {1, 2};
  if (i == 1) return {0, 2};
  return {0, 1};
}

// Brings an angle in degrees into (-180, 180]. fmod rather than repeated steps of 360, which would
// never end on a huge value.
float Wrap180(float x) {
  // fmod leaves a value inside a turn as it is; most angles are, and need not pay for it.
  if (!(std::fabs(x) < 360.0f)) x = std::fmod(x, 360.0f);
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
  slots_.resize(triangleCount);
  cornerShapes_.resize(triangleCount);

  Quantise(mesh.positions, bounds);
  vertexSlots_.resize(count);
  for (size_t i = 0; i < count; ++i) vertexSlots_[i] = {mesh.positions[i], static_cast<int>(i)};
  firstFollower_ = sources.position;
  nextFollower_.assign(count, -1);
  previousFollower_.assign(count, -1);
  runBegin_.resize(count);
  runEnd_.resize(count);

  sortedVertices = sources.position;
  std::stable_sort(sortedVertices.begin(), sortedVertices.end(),
                   [&](int a, int b) { return SortsBefore(mesh.positions[a], mesh.positions[b]); });

  MarkSubMeshBorders(subMeshOffsets);
  for (int i = 0; i < n; ++i) normalisedPosition[i] = S(mesh.positions[i] - bounds.center);
  TieSeams();
  firstMember_.assign(count, -1);
  lastMember_.assign(count, -1);
  nextMember_.assign(count, -1);
  for (int v = 0; v < n; ++v) {
    const int r = representative[v];
    (lastMember_[r] < 0 ? firstMember_[r] : nextMember_[lastMember_[r]]) = v;
    lastMember_[r] = v;
  }

  for (size_t t = 0; t < triangleCount; ++t) {
    ReadCorners(static_cast<int>(t));
    slots_[t].taken = 0;
    slots_[t].group = -1;
  }

  std::vector<int> uses(count, 0);
  for (int v : mesh.triangles) ++uses[representative[v]];
  for (size_t r = 0; r < count; ++r) vertexTriangles[r].reserve(static_cast<size_t>(uses[r]));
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
  // The vertices at one position stand next to each other in the sorted list, in index order.
  for (size_t begin = 0; begin < sortedVertices.size();) {
    const Vector3& position = mesh.positions[sortedVertices[begin]];
    size_t end = begin + 1;
    while (end < sortedVertices.size() && SamePosition(mesh.positions[sortedVertices[end]], position)) ++end;
    for (size_t e = begin; e < end; ++e) {
      runBegin_[sortedVertices[e]] = static_cast<int>(begin);
      runEnd_[sortedVertices[e]] = static_cast<int>(end);
    }
    if (end - begin >= 2) TieSeam(begin, end);
    begin = end;
  }
}

void EdgeCollapse::TieSeam(size_t begin, size_t end) {
  const int first = sortedVertices[begin];
  for (size_t a = begin; a < end; ++a) {
    const int i = sortedVertices[a];
    onSeam[i] = 1;
    for (size_t b = begin; b < end; ++b) {
      const int m = sortedVertices[b];
      if (m == i) continue;
      if (representative[m] == m) SetRepresentative(m, representative[i]);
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
  const Vector3 s0 = S(P(c[0])), s1 = S(P(c[1])), s2 = S(P(c[2]));
  const std::array<float, 3> len = {(s0 - s1).magnitude(), (s1 - s2).magnitude(), (s2 - s0).magnitude()};
  const float area = LodMeshSimplifier::TriangleArea(s0, s1, s2);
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

  CollectNeighbourhood(t, c);
  if (!AnyCostBelow(cost)) return;

  DescribeNeighbourhood();
  std::array<VertexShape, 3> shape;
  for (int j = 0; j < 3; ++j) shape[j] = AngleSumAndCentroid(j);
  for (int k = 0; k < 6; ++k)
    if (cost[k] < threshold) cost[k] += rootArea * FlatDeviation(shape[curvatureCorner[k]].angleSum) * len[k / 2] * w[1];

  // The preview's angle and centroid charges of one direction (they depend on it alone).
  auto chargeShape = [&](int k) {
    const Preview preview = EvaluateCollapse(fromCorner[k], toCorner[k]);
    const VertexShape& compared = shape[compareCorner[k]];
    const float d = preview.newSum - compared.angleSum;
    cost[k] += (std::fabs(preview.newSum) < 10.0f ? RightDeviation(d) : FlatDeviation(d)) * std::sqrt(len[k / 2]) * w[2];
    if (HasNormals()) {
      const int from = c[fromCorner[k]], to = c[toCorner[k]];
      cost[k] += Vector3::Project(P(from) - P(to), mesh.normals[from]).magnitude() *
                 (preview.newCentroid - compared.centroid).magnitude() * w[7];
    }
  };
  // The charges that follow are not negative (with weights that are not), so a direction only
  // grows dearer, and once it weighs more than the cheapest finished one it cannot be chosen: it
  // is spared the rest. Below the threshold that waits until some direction has finished below
  // it too, since whether any does decides if the triangle collapses at all. A fold-over adds
  // much, and a direction it struck is seldom the cheapest, so its remaining charges wait until
  // the others are done; the texture stage takes the cheapest direction first. A triangle of no
  // area of its own carries a measure from one direction to the next, and then takes them in
  // order, each one.
  const bool wait = w[2] >= 0 && w[7] >= 0;
  float z = LodMeshSimplifier::TriangleArea(P(c[0]), P(c[1]), P(c[2]));
  const bool spare = z > 0 && w[3] >= 0 && w[4] >= 0;
  std::array<bool, 6> waiting{};
  for (int k = 0; k < 6; ++k) {
    if (!(cost[k] < threshold)) continue;
    if (FoldsOver(fromCorner[k], toCorner[k])) {
      cost[k] += rootArea * 100.0f;
      if (wait && (spare || !(cost[k] < threshold))) {
        waiting[k] = true;
        continue;
      }
    }
    chargeShape(k);
  }

  std::array<float, 6> weigh;
  for (int k = 0; k < 6; ++k) weigh[k] = len[k / 2] * 0.95f + 0.05f;
  bool measured = false;
  auto chargeTexture = [&](int k) {
    if (!measured) MeasureNeighbourhood();
    measured = true;
    const UvChange change = UvDistortion(fromCorner[k], toCorner[k]);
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
  };
  // The directions of a stage by their weighed cost so far, cheapest first (in order of k when
  // the stage must meet them so).
  auto sorted = [&](auto wanted, bool byCost) {
    std::array<int, 6> order;
    int count = 0;
    for (int k = 0; k < 6; ++k)
      if (wanted(k)) order[count++] = k;
    if (byCost)
      for (int i = 1; i < count; ++i) {
        const int k = order[i];
        const float weighed = cost[k] * weigh[k];
        int j = i;
        for (; j > 0 && weighed < cost[order[j - 1]] * weigh[order[j - 1]]; --j) order[j] = order[j - 1];
        order[j] = k;
      }
    return std::make_pair(order, count);
  };

  float best = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 6; ++k)
    if (!(cost[k] < threshold) && !waiting[k]) best = std::min(best, cost[k] * weigh[k]);
  bool belowFound = false;
  const auto [textured, texturedCount] = sorted([&](int k) { return cost[k] < threshold && !waiting[k]; }, spare);
  for (int i = 0; i < texturedCount; ++i) {
    const int k = textured[i];
    if (spare && belowFound && cost[k] * weigh[k] > best) continue;
    chargeTexture(k);
    best = std::min(best, cost[k] * weigh[k]);
    belowFound = belowFound || cost[k] < threshold;
  }
  // Costs only grow: with none below the threshold now, the triangle keeps its corners.
  if (!AnyCostBelow(cost)) return;
  const auto [waited, waitedCount] = sorted([&](int k) { return waiting[k]; }, true);
  for (int i = 0; i < waitedCount; ++i) {
    const int k = waited[i];
    if (cost[k] * weigh[k] > best && (belowFound || !(cost[k] < threshold))) continue;
    chargeShape(k);
    if (cost[k] < threshold) chargeTexture(k);
    best = std::min(best, cost[k] * weigh[k]);
    belowFound = belowFound || cost[k] < threshold;
  }
  if (!AnyCostBelow(cost)) return;

  for (int k = 0; k < 6; ++k) cost[k] *= weigh[k];
  const int k = CheapestDirection(cost);
  // A collapse that would crack the surface is not made, however cheap.
  if (k >= 0 && Flattens(fromCorner[k], toCorner[k])) return;
  if (k >= 0) CollapseVertex(c[fromCorner[k]], c[toCorner[k]]);
}

void EdgeCollapse::CollectNeighbourhood(int t, const std::array<int, 3>& c) {
  corners_ = c;
  neighbours_.clear();
  centroids_ = CentroidTable{};
  // Marks count up; on the rare wrap they start again from a clean slate.
  if (collection_ == kMaxCollections) {
    for (TriangleSlot& slot : slots_) slot.taken = 0;
    collection_ = 0;
  }
  const std::uint32_t first = ++collection_ * 4;
  groups_ = {representative[c[0]], representative[c[1]], representative[c[2]]};
  const std::array<int, 3>& group = groups_;
  for (int i = 0; i < 3; ++i) {
    // A list names a triangle again when lists were joined by a collapse; the later entries are
    // dropped as they are met, since the first one always takes the triangle.
    std::vector<int>& list = vertexTriangles[group[i]];
    size_t kept = 0;
    for (const int other : list) {
      const TriangleSlot& slot = slots_[static_cast<size_t>(other)];
      if (slot.taken >= first) {
        if (slot.taken != first + static_cast<std::uint32_t>(i)) list[kept++] = other;
        continue;
      }
      slots_[static_cast<size_t>(other)].taken = first + static_cast<std::uint32_t>(i);
      list[kept++] = other;
      // Mostly both are in one group already.
      const int group = slots_[static_cast<size_t>(t)].group;
      if (slot.group != group || group < 0) JoinTriangleGroups(t, other);

      const std::array<int, 3> corner = slot.corner;
      std::uint8_t has = 0;
      std::array<std::int8_t, 3> at;
      for (int j = 0; j < 3; ++j) {
        at[j] = static_cast<std::int8_t>(corner[0] == c[j] ? 0 : corner[1] == c[j] ? 1 : corner[2] == c[j] ? 2 : -1);
        if (at[j] >= 0) has = static_cast<std::uint8_t>(has | 1 << j);
      }
      const bool live = Distinct(corner);
      if (has != 0) {
        centroids_.sum[has] += slot.cornerSum;
        ++centroids_.triangles[has];
        if (live) ++centroids_.live[has];
      }
      if (!live) continue;
      Neighbour& n = neighbours_.emplace_back();
      n.triangle = other;
      n.corner = corner;
      n.at = at;
      n.has = has;
    }
    list.resize(kept);
  }
}

void EdgeCollapse::DescribeNeighbourhood() {
  for (Neighbour& n : neighbours_) {
    // Only a seam vertex can stand in for another; the others are their own group.
    bool sameShape = true;
    for (int k = 0; k < 3; ++k) {
      const int v = n.corner[k];
      const VertexSlot& vertex = vertexSlots_[static_cast<size_t>(v)];
      const int r = vertex.representative;
      n.p[k] = vertex.position;
      n.q[k] = r == v ? n.p[k] : P(r);
      sameShape = sameShape && SamePosition(n.p[k], n.q[k]);
    }
    if (n.has == 0) continue;
    CornerShape& known = Known(n.triangle);
    for (int j = 0; j < 3; ++j) {
      const int k = n.at[j];
      if (k < 0) continue;
      const auto [a, b] = OtherCorners(k);
      if (!(known.ready & 1 << k)) {
        known.angle[k] = Vector3::Angle(n.p[a] - n.p[k], n.p[b] - n.p[k]);
        known.normal[k] = Vector3::Cross(n.q[a] - n.q[k], n.q[b] - n.q[k]).normalized();
        known.ready = static_cast<std::uint8_t>(known.ready | 1 << k);
      }
      n.angle[k] = known.angle[k];
      n.groupNormal[k] = known.normal[k];
      n.groupAngle[k] = sameShape ? n.angle[k] : Vector3::Angle(n.q[a] - n.q[k], n.q[b] - n.q[k]);
    }
  }
}

void EdgeCollapse::PositionsMoved() {
  if (++shapeEpoch_ == 0) {
    for (CornerShape& known : cornerShapes_) known.epoch = 0;
    shapeEpoch_ = 1;
  }
}

EdgeCollapse::CornerShape& EdgeCollapse::Known(int t) {
  CornerShape& known = cornerShapes_[t];
  if (known.epoch != shapeEpoch_) {
    known.epoch = shapeEpoch_;
    known.ready = 0;
  }
  return known;
}

void EdgeCollapse::MeasureNeighbourhood() {
  const bool hasUv = !mesh.uv[0].empty();
  for (Neighbour& n : neighbours_) {
    CornerShape& known = Known(n.triangle);
    if (!(known.ready & kAreasKnown)) {
      known.area = LodMeshSimplifier::TriangleArea(n.p[0], n.p[1], n.p[2]);
      known.uvArea = hasUv ? LodMeshSimplifier::TriangleArea(UvPoint(mesh.uv[0][n.corner[0]]), UvPoint(mesh.uv[0][n.corner[1]]),
                                                             UvPoint(mesh.uv[0][n.corner[2]]))
                           : 0.0f;
      known.ready = static_cast<std::uint8_t>(known.ready | kAreasKnown);
    }
    n.area = known.area;
    n.uvArea = known.uvArea;
    for (int k = 0; k < 3; ++k) {
      const int r = vertexSlots_[static_cast<size_t>(n.corner[k])].representative;
      n.sharesGroup[k] = static_cast<std::uint8_t>((r == groups_[0] ? 1 : 0) | (r == groups_[1] ? 2 : 0) | (r == groups_[2] ? 4 : 0));
    }
  }
}

void EdgeCollapse::ReadCorners(int t) {
  const int* stored = &mesh.triangles[3 * static_cast<size_t>(t)];
  TriangleSlot& slot = slots_[static_cast<size_t>(t)];
  slot.corner = {stored[0], stored[1], stored[2]};
  slot.cornerSum = normalisedPosition[stored[0]] + normalisedPosition[stored[1]] + normalisedPosition[stored[2]];
}

void EdgeCollapse::JoinTriangleGroups(int t1, int t2) {
  const int g1 = groupOf[t1], g2 = groupOf[t2];
  if (g1 < 0 && g2 < 0) {
    SetGroup(t1, static_cast<int>(triangleGroups.size()));
    SetGroup(t2, static_cast<int>(triangleGroups.size()));
    triangleGroups.push_back({t1, t2});
  } else if (g1 < 0) {
    SetGroup(t1, g2);
    triangleGroups[g2].push_back(t1);
  } else if (g2 < 0) {
    SetGroup(t2, g1);
    triangleGroups[g1].push_back(t2);
  } else if (g1 != g2) {
    // The smaller group moves into the larger: which of the two numbers lives on does not matter
    // (a group is known by its members), and moving the smaller keeps a growing part from being
    // copied again at every join.
    const int into = triangleGroups[g1].size() >= triangleGroups[g2].size() ? g1 : g2;
    const int gone = into == g1 ? g2 : g1;
    std::vector<int> members = std::move(triangleGroups[gone]);
    triangleGroups[gone].clear();
    for (int member : members) SetGroup(member, into);
    triangleGroups[into].insert(triangleGroups[into].end(), members.begin(), members.end());
  }
}

EdgeCollapse::VertexShape EdgeCollapse::AngleSumAndCentroid(int j) const {
  VertexShape shape;
  for (const Neighbour& n : neighbours_)
    if (n.at[j] >= 0) shape.angleSum += n.angle[n.at[j]];
  Vector3 sum;
  int count = 0;
  for (int m = 1; m < 8; ++m)
    if (m & 1 << j) {
      sum += centroids_.sum[m];
      count += 3 * centroids_.triangles[m];
    }
  if (count > 0) shape.centroid = sum / static_cast<float>(count);
  return shape;
}

bool EdgeCollapse::FoldsOver(int fromAt, int toAt) const {
  const int from = corners_[fromAt], to = corners_[toAt];
  const Vector3 qFrom = Q(from), qTo = Q(to);
  const float foldLimit = engine::Mathf::Clamp01(compression * 0.75f) + 0.5f;
  auto folds = [&](const Vector3& before, const Vector3& after) { return (before + after).magnitude() < foldLimit; };
  // Only triangles that keep three corners are compared. The ones around `to` alone go first:
  // their normal afterwards is known already.
  for (const Neighbour& n : neighbours_) {
    if (!(n.has & 1 << toAt) || n.at[fromAt] >= 0) continue;
    // It keeps its shape; it is still compared, through from's position against its first and
    // third corners.
    if (folds(Vector3::Cross(n.q[0] - qFrom, n.q[2] - qFrom).normalized(), n.groupNormal[n.at[toAt]])) return true;
  }
  for (const Neighbour& n : neighbours_) {
    if (!(n.has & 1 << fromAt) || n.at[toAt] >= 0) continue;
    const auto [a, b] = OtherCorners(n.at[fromAt]);
    if (folds(n.groupNormal[n.at[fromAt]], Vector3::Cross(n.q[a] - qTo, n.q[b] - qTo).normalized())) return true;
  }
  return false;
}

bool EdgeCollapse::Flattens(int fromAt, int toAt) const {
  const Vector3 pFrom = P(corners_[fromAt]), pTo = P(corners_[toAt]);
  auto flat = [](const std::array<Vector3, 3>& p) {
    return LodMeshSimplifier::TriangleArea(p[0], p[1], p[2]) <= 0 && !SamePosition(p[0], p[1]) &&
           !SamePosition(p[1], p[2]) && !SamePosition(p[0], p[2]);
  };
  // Every vertex where from stands goes to to's place, on whichever side of a seam its triangles
  // lie: all of them are in the neighbourhood, since that vertex shares from's group. Mostly from
  // stands there alone, and its own triangles are all that move, but for those on the edge, which
  // vanish.
  const bool alone = Alone(corners_[fromAt]);
  for (const Neighbour& n : neighbours_) {
    if (alone && (n.has & (1 << fromAt | 1 << toAt)) != 1 << fromAt) continue;
    const bool at0 = SamePosition(n.p[0], pFrom), at1 = SamePosition(n.p[1], pFrom), at2 = SamePosition(n.p[2], pFrom);
    if (!(at0 | at1 | at2)) continue;
    const std::array<Vector3, 3> after = {at0 ? pTo : n.p[0], at1 ? pTo : n.p[1], at2 ? pTo : n.p[2]};
    if (flat(after) && !flat(n.p)) return true;
  }
  return false;
}

EdgeCollapse::Preview EdgeCollapse::EvaluateCollapse(int fromAt, int toAt) const {
  const int from = corners_[fromAt], to = corners_[toAt];
  const int either = 1 << fromAt | 1 << toAt;
  const Vector3 qTo = Q(to);
  Preview preview;
  // The angle sum at `to` afterwards: triangles that carry `from` have it moved onto `to`; those
  // around `to` alone keep their angle there. Those with both ends flatten and count in the
  // centroid alone.
  for (const Neighbour& n : neighbours_) {
    if (!(n.has & either)) continue;
    const int f = n.at[fromAt], k = n.at[toAt];
    if (f >= 0 && k >= 0) continue;
    if (f >= 0) {
      const auto [a, b] = OtherCorners(f);
      preview.newSum += Vector3::Angle(n.q[a] - qTo, n.q[b] - qTo);
    } else {
      preview.newSum += n.groupAngle[k];
    }
  }

  // Every triangle at either end counts with its corners, collapsed ones too; on those whose
  // corners differed, `from` has moved to `to`.
  Vector3 sum;
  int count = 0, moved = 0;
  for (int m = 1; m < 8; ++m) {
    if (!(m & either)) continue;
    sum += centroids_.sum[m];
    count += 3 * centroids_.triangles[m];
    if (m & 1 << fromAt) moved += centroids_.live[m];
  }
  if (moved > 0) sum += (normalisedPosition[to] - normalisedPosition[from]) * static_cast<float>(moved);
  if (count > 0) preview.newCentroid = sum / static_cast<float>(count);
  return preview;
}

EdgeCollapse::UvChange EdgeCollapse::UvDistortion(int fromAt, int toAt) const {
  const int to = corners_[toAt];
  const int fromGroup = 1 << fromAt, toGroup = 1 << toAt;
  const bool hasUv = !mesh.uv[0].empty();
  const Vector3 pTo = P(to);
  const Vector3 uvTo = hasUv ? UvPoint(mesh.uv[0][to]) : Vector3();

  float areaBefore = 0, areaAfter = 0, uvBefore = 0, uvAfter = 0, aroundBefore = 0, aroundAfter = 0;
  float ratioBefore = 0, ratioAfter = 0;
  int ratiosBefore = 0, ratiosAfter = 0;
  for (const Neighbour& n : neighbours_) {
    const float a = n.area, uv = n.uvArea;
    areaBefore += a;
    uvBefore += uv;
    const bool touchesFrom = (n.sharesGroup[0] | n.sharesGroup[1] | n.sharesGroup[2]) & fromGroup;
    if (!touchesFrom) {
      // Unchanged by the collapse.
      areaAfter += a;
      uvAfter += uv;
      continue;
    }
    const bool touchesTo = (n.sharesGroup[0] | n.sharesGroup[1] | n.sharesGroup[2]) & toGroup;
    std::array<int, 3> moved = n.corner;
    std::array<bool, 3> wasFrom{};
    for (int i = 0; i < 3; ++i) {
      wasFrom[i] = n.sharesGroup[i] & fromGroup;
      if (!wasFrom[i]) continue;
      aroundBefore += a;
      if (!touchesTo && a > 0 && hasUv) {
        ratioBefore += uv / a;
        ++ratiosBefore;
      }
      moved[i] = to;
    }
    if (!Distinct(moved)) continue;
    std::array<Vector3, 3> p = n.p, t{};
    for (int i = 0; i < 3; ++i) {
      if (wasFrom[i]) p[i] = pTo;
      if (hasUv) t[i] = wasFrom[i] ? uvTo : UvPoint(mesh.uv[0][n.corner[i]]);
    }
    const float newArea = LodMeshSimplifier::TriangleArea(p[0], p[1], p[2]);
    const float newUv = hasUv ? LodMeshSimplifier::TriangleArea(t[0], t[1], t[2]) : 0.0f;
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
  for (int t : vertexTriangles[rf]) {
    int* corner = &mesh.triangles[3 * static_cast<size_t>(t)];
    if (corner[0] != from && corner[1] != from && corner[2] != from) continue;
    for (int i = 0; i < 3; ++i)
      if (corner[i] == from) corner[i] = to;
    cornerShapes_[t].ready = 0;
    ReadCorners(t);
  }
  if (rf != rt) {
    std::vector<int>& target = vertexTriangles[rt];
    target.insert(target.end(), vertexTriangles[rf].begin(), vertexTriangles[rf].end());
    vertexTriangles[rf].clear();
  }
  // Every other vertex where from stands moves with it: those whose position source stands where
  // from's own source does (from's first place no longer, once an earlier collapse has moved it),
  // a seam found at set-up or not (earlier collapses bring partners onto vertices of no seam).
  // One left behind would tear the seam open: its triangles would stay while from's moved. Each
  // move writes the target's source and entries, the same for all, into the moved vertex and its
  // representative (a representative is its own), so that moving them in any order comes to
  // moving them one by one in index order, each while it is still there.
  if (Alone(from)) return;
  const int anchor = sources.position[from];
  const Vector3 here = mesh.positions[anchor];
  atPosition_.clear();
  if (SamePosition(here, here))
    for (int e = runBegin_[anchor]; e < runEnd_[anchor]; ++e)
      for (int j = firstFollower_[sortedVertices[e]]; j >= 0; j = nextFollower_[j])
        if (j != from) atPosition_.push_back(j);
  PositionsMoved();
  RedirectVertex(from, to);
  for (const int j : atPosition_) RedirectVertex(j, to);
  // The seam partners left behind now stand at to's position, and their triangles are in to's
  // list: they join its group. Kept with the old representative, they would find an empty list,
  // and a later collapse of one of them would rewrite none of its corners, leaving triangles with
  // a removed corner that the assembly drops (holes).
  if (rf != rt && firstMember_[rf] >= 0) {
    for (int j = firstMember_[rf]; j >= 0; j = nextMember_[j]) SetRepresentative(j, rt);
    (lastMember_[rt] < 0 ? firstMember_[rt] : nextMember_[lastMember_[rt]]) = firstMember_[rf];
    lastMember_[rt] = lastMember_[rf];
    firstMember_[rf] = lastMember_[rf] = -1;
  }
}

bool EdgeCollapse::Alone(int v) const {
  // Off a seam, the vertices at v's place are those that follow the vertex whose position it has.
  const int anchor = sources.position[v];
  return !onSeam[v] && !onSeam[anchor] && firstFollower_[anchor] == v && nextFollower_[v] < 0;
}

void EdgeCollapse::SetPositionSource(int v, int source) {
  vertexSlots_[static_cast<size_t>(v)].position = mesh.positions[static_cast<size_t>(source)];
  const int old = sources.position[static_cast<size_t>(v)];
  if (old == source) return;
  sources.position[static_cast<size_t>(v)] = source;
  const int previous = previousFollower_[v], next = nextFollower_[v];
  (previous >= 0 ? nextFollower_[previous] : firstFollower_[old]) = next;
  if (next >= 0) previousFollower_[next] = previous;
  nextFollower_[v] = firstFollower_[source];
  previousFollower_[v] = -1;
  if (firstFollower_[source] >= 0) previousFollower_[firstFollower_[source]] = v;
  firstFollower_[source] = v;
}

void EdgeCollapse::RedirectVertex(int v, int to) {
  PositionsMoved();
  const int s = sources.position[to];
  SetPositionSource(s, s);
  SetPositionSource(v, s);
  SetPositionSource(representative[v], s);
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
