// The mesh simplifier against a peer library, on an icosphere of 20,480 triangles, a 128 x 64
// torus, a 256 x 256 terrain grid and a scanned model (when its package is installed). For each
// compression, "ours" times the reduction of the mesh's arrays (a fresh copy each iteration, since
// the reduction rewrites them); "peer" times the peer asked for our output's triangle count with an
// error bound of 1, so that the count alone limits it. Both report the triangles they kept and the
// symmetric Hausdorff distance between original and result over the original's bounding-box
// diagonal (`hausdorff`): points sampled over each surface, nearest points on the other's triangles.
// "pair" times the two by turns in each iteration, so that both meet the same load on the machine,
// and reports their mean times, our time over the peer's (`ratio`) and both distances side by side.

#include "lod/simplifier/LodMeshSimplifier.h"

#include "support/ObjMesh.h"
#include "support/TestMeshes.h"

#include "engine/render/Mesh.h"

#include <benchmark/benchmark.h>

#ifdef LANTERN_HAVE_MESHOPTIMIZER
#include <meshoptimizer.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using lod::LodMeshSimplifier;
using lod::MeshArrays;

constexpr const char* kModelFile = "/usr/share/assimp/models/OBJ/WusonOBJ.obj";
constexpr const char* kNoModel = "the scanned model is not installed (package assimp-testmodels, `make bench` installs it)";
constexpr const char* kNoPeer = "the peer library was not found when this was built: the comparison is skipped";
constexpr std::array<float, 4> kCompressions = {0.5f, 1.0f, 2.0f, 4.0f};
constexpr int kRandomSamples = 20000;

struct Model {
  MeshArrays arrays;
  std::vector<int> offsets;
  engine::Bounds bounds;
};

// Null when the model cannot be made (the scanned model is missing).
const Model* FindModel(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Model>> models;
  auto it = models.find(name);
  if (it != models.end()) return it->second.get();
  engine::Mesh* mesh = nullptr;
  if (name == "icosphere") mesh = lantern_test::SubdividedSphere(5);
  if (name == "torus") mesh = lantern_test::Torus(128, 64);
  if (name == "terrain") mesh = lantern_test::TerrainGrid(256, 256);
  if (name == "model" && std::filesystem::exists(kModelFile)) {
    std::string error;
    mesh = lantern_test::LoadObj(kModelFile, error);
  }
  std::unique_ptr<Model> model;
  if (mesh != nullptr) {
    model = std::make_unique<Model>();
    std::vector<engine::Matrix4x4> bindposes;
    model->arrays = LodMeshSimplifier::ReadMesh(*mesh, bindposes, model->offsets);
    model->bounds = mesh->bounds();
  }
  return (models[name] = std::move(model)).get();
}

// Nearest points on a set of triangles, through a uniform grid of cells about the size of a
// triangle's edge, searched in growing shells around the query's cell.
class TriangleGrid {
 public:
  TriangleGrid(const std::vector<Vector3>& positions, const std::vector<int>& triangles)
      : positions_(positions), triangles_(triangles), stamp_(triangles.size() / 3, -1) {
    Vector3 mn = positions_.empty() ? Vector3() : positions_[triangles_.empty() ? 0 : triangles_[0]], mx = mn;
    double area = 0;
    for (size_t t = 0; t < Count(); ++t) {
      for (int i = 0; i < 3; ++i) {
        mn = Vector3::Min(mn, Corner(t, i));
        mx = Vector3::Max(mx, Corner(t, i));
      }
      area += Vector3::Cross(Corner(t, 1) - Corner(t, 0), Corner(t, 2) - Corner(t, 0)).magnitude() * 0.5;
    }
    origin_ = mn;
    const float diagonal = (mx - mn).magnitude();
    cell_ = std::max(static_cast<float>(std::sqrt(area / std::max<size_t>(Count(), 1))) * 2.0f, diagonal / 256.0f);
    if (!(cell_ > 0)) cell_ = 1;
    for (int a = 0; a < 3; ++a) dims_[a] = static_cast<int>(std::clamp((mx[a] - mn[a]) / cell_, 0.0f, 511.0f)) + 1;
    cells_.resize(static_cast<size_t>(dims_[0]) * dims_[1] * dims_[2]);
    for (size_t t = 0; t < Count(); ++t) {
      Vector3 lo = Corner(t, 0), hi = lo;
      for (int i = 1; i < 3; ++i) {
        lo = Vector3::Min(lo, Corner(t, i));
        hi = Vector3::Max(hi, Corner(t, i));
      }
      const auto a = CellOf(lo), b = CellOf(hi);
      for (int x = a[0]; x <= b[0]; ++x)
        for (int y = a[1]; y <= b[1]; ++y)
          for (int z = a[2]; z <= b[2]; ++z) cells_[Index(x, y, z)].push_back(static_cast<int>(t));
    }
  }

  float Distance(const Vector3& p) {
    ++query_;
    const auto c = CellOf(p);
    float best = std::numeric_limits<float>::infinity();
    const int maxRing = std::max({dims_[0], dims_[1], dims_[2]});
    for (int ring = 0; ring <= maxRing; ++ring) {
      for (int x = c[0] - ring; x <= c[0] + ring; ++x)
        for (int y = c[1] - ring; y <= c[1] + ring; ++y)
          for (int z = c[2] - ring; z <= c[2] + ring; ++z) {
            if (std::max({std::abs(x - c[0]), std::abs(y - c[1]), std::abs(z - c[2])}) != ring) continue;
            if (x < 0 || y < 0 || z < 0 || x >= dims_[0] || y >= dims_[1] || z >= dims_[2]) continue;
            for (int t : cells_[Index(x, y, z)]) {
              if (stamp_[t] == query_) continue;
              stamp_[t] = query_;
              best = std::min(best, (ClosestOnTriangle(p, Corner(t, 0), Corner(t, 1), Corner(t, 2)) - p).magnitude());
            }
          }
      // Every cell of the next shell lies at least `ring` cells away.
      if (best <= static_cast<float>(ring) * cell_) break;
    }
    return best;
  }

 private:
  size_t Count() const { return triangles_.size() / 3; }
  const Vector3& Corner(size_t t, int i) const { return positions_[triangles_[3 * t + i]]; }
  std::array<int, 3> CellOf(const Vector3& p) const {
    std::array<int, 3> c{};
    // Clamped while still a float: a point far outside would not fit an int.
    for (int a = 0; a < 3; ++a)
      c[a] = static_cast<int>(std::clamp(std::floor((p[a] - origin_[a]) / cell_), 0.0f, static_cast<float>(dims_[a] - 1)));
    return c;
  }
  size_t Index(int x, int y, int z) const { return (static_cast<size_t>(x) * dims_[1] + y) * dims_[2] + z; }

  // The point of triangle abc nearest to p, by the region of the triangle's plane p falls in.
  static Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = va + vb + vc;
    if (!(denominator != 0)) return a;
    return a + ab * (vb / denominator) + ac * (vc / denominator);
  }

  const std::vector<Vector3>& positions_;
  const std::vector<int>& triangles_;
  Vector3 origin_;
  float cell_ = 1;
  std::array<int, 3> dims_{1, 1, 1};
  std::vector<std::vector<int>> cells_;
  std::vector<int> stamp_;
  int query_ = 0;
};

// Every used vertex, and random points spread by area.
std::vector<Vector3> SurfaceSamples(const std::vector<Vector3>& positions, const std::vector<int>& triangles) {
  std::vector<Vector3> samples;
  std::vector<char> used(positions.size(), 0);
  std::vector<double> cumulative;
  double total = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    for (int k = 0; k < 3; ++k)
      if (!used[triangles[i + k]]) {
        used[triangles[i + k]] = 1;
        samples.push_back(positions[triangles[i + k]]);
      }
    const Vector3 &a = positions[triangles[i]], &b = positions[triangles[i + 1]], &c = positions[triangles[i + 2]];
    total += Vector3::Cross(b - a, c - a).magnitude() * 0.5;
    cumulative.push_back(total);
  }
  if (!(total > 0)) return samples;
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int s = 0; s < kRandomSamples; ++s) {
    const size_t t = std::min<size_t>(std::lower_bound(cumulative.begin(), cumulative.end(), unit(random) * total) - cumulative.begin(),
                                      cumulative.size() - 1);
    float u = static_cast<float>(unit(random)), v = static_cast<float>(unit(random));
    if (u + v > 1) {
      u = 1 - u;
      v = 1 - v;
    }
    const Vector3 &a = positions[triangles[3 * t]], &b = positions[triangles[3 * t + 1]], &c = positions[triangles[3 * t + 2]];
    samples.push_back(a + (b - a) * u + (c - a) * v);
  }
  return samples;
}

float OneSided(const std::vector<Vector3>& fromPositions, const std::vector<int>& fromTriangles,
               const std::vector<Vector3>& toPositions, const std::vector<int>& toTriangles) {
  if (toTriangles.empty()) return std::numeric_limits<float>::infinity();
  TriangleGrid grid(toPositions, toTriangles);
  float worst = 0;
  for (const Vector3& p : SurfaceSamples(fromPositions, fromTriangles)) worst = std::max(worst, grid.Distance(p));
  return worst;
}

float RelativeHausdorff(const Model& original, const std::vector<Vector3>& positions, const std::vector<int>& triangles) {
  const MeshArrays& o = original.arrays;
  const float distance = std::max(OneSided(o.positions, o.triangles, positions, triangles),
                                  OneSided(positions, triangles, o.positions, o.triangles));
  return distance / original.bounds.size().magnitude();
}

MeshArrays Reduce(const Model& model, float compression) {
  MeshArrays arrays = model.arrays;
  std::vector<int> offsets = model.offsets;
  return LodMeshSimplifier::ReduceArrays(arrays, compression, 1,
                                         LodMeshSimplifier::PassWeights(compression, 1, 1, 1, 1), offsets, model.bounds);
}

// Our result for a model and compression, made once: the peer is asked for its triangle count.
const MeshArrays& OurResult(const std::string& name, const Model& model, float compression) {
  static std::map<std::pair<std::string, float>, MeshArrays> results;
  auto key = std::make_pair(name, compression);
  auto it = results.find(key);
  if (it == results.end()) it = results.emplace(key, Reduce(model, compression)).first;
  return it->second;
}

void Report(benchmark::State& state, const Model& model, const std::vector<Vector3>& positions,
            const std::vector<int>& triangles) {
  state.counters["triangles_in"] = static_cast<double>(model.arrays.triangles.size() / 3);
  state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
  state.counters["hausdorff"] = RelativeHausdorff(model, positions, triangles);
}

// The model, or null once the state has been told why there is none.
const Model* ModelOrSkip(benchmark::State& state, const std::string& name) {
  const Model* model = FindModel(name);
  if (model == nullptr) state.SkipWithError(kNoModel);
  return model;
}

void Ours(benchmark::State& state, const std::string& name, float compression) {
  const Model* model = ModelOrSkip(state, name);
  if (model == nullptr) return;
  for (auto _ : state) benchmark::DoNotOptimize(Reduce(*model, compression));
  const MeshArrays& result = OurResult(name, *model, compression);
  Report(state, *model, result.positions, result.triangles);
}

#ifdef LANTERN_HAVE_MESHOPTIMIZER
// The peer, asked for a mesh's reduction to `indexCount` indices.
class PeerReduction {
 public:
  explicit PeerReduction(const Model& model)
      : model_(model), indices_(model.arrays.triangles.begin(), model.arrays.triangles.end()), out_(indices_.size()) {}

  void Run(size_t indexCount) {
    count_ = meshopt_simplify(out_.data(), indices_.data(), indices_.size(), &model_.arrays.positions[0].x,
                              model_.arrays.positions.size(), sizeof(Vector3), indexCount, 1.0f, 0, nullptr);
    benchmark::DoNotOptimize(out_.data());
  }
  // The indices the last run kept.
  std::vector<int> Triangles() const {
    return std::vector<int>(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(count_));
  }

 private:
  const Model& model_;
  const std::vector<unsigned int> indices_;
  std::vector<unsigned int> out_;
  size_t count_ = 0;
};

void Peer(benchmark::State& state, const std::string& name, float compression) {
  const Model* model = ModelOrSkip(state, name);
  if (model == nullptr) return;
  const MeshArrays& ours = OurResult(name, *model, compression);
  PeerReduction peer(*model);
  for (auto _ : state) peer.Run(ours.triangles.size());
  Report(state, *model, model->arrays.positions, peer.Triangles());
}

void Pair(benchmark::State& state, const std::string& name, float compression) {
  const Model* model = ModelOrSkip(state, name);
  if (model == nullptr) return;
  const MeshArrays& ours = OurResult(name, *model, compression);
  PeerReduction peer(*model);
  using Clock = std::chrono::steady_clock;
  Clock::duration ourTime{}, peerTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(Reduce(*model, compression));
    const Clock::time_point between = Clock::now();
    peer.Run(ours.triangles.size());
    const Clock::time_point end = Clock::now();
    ourTime += between - start;
    peerTime += end - between;
  }
  const std::vector<int> peerTriangles = peer.Triangles();
  const double iterations = static_cast<double>(state.iterations());
  const double ourMs = std::chrono::duration<double, std::milli>(ourTime).count() / iterations;
  const double peerMs = std::chrono::duration<double, std::milli>(peerTime).count() / iterations;
  state.counters["ours_ms"] = ourMs;
  state.counters["peer_ms"] = peerMs;
  state.counters["ratio"] = ourMs / peerMs;
  state.counters["triangles"] = static_cast<double>(ours.triangles.size() / 3);
  state.counters["peer_triangles"] = static_cast<double>(peerTriangles.size() / 3);
  state.counters["hausdorff"] = RelativeHausdorff(*model, ours.positions, ours.triangles);
  state.counters["peer_hausdorff"] = RelativeHausdorff(*model, model->arrays.positions, peerTriangles);
}
#else
void Peer(benchmark::State& state, const std::string&, float) { state.SkipWithError(kNoPeer); }
void Pair(benchmark::State& state, const std::string&, float) { state.SkipWithError(kNoPeer); }
#endif

[[maybe_unused]] const bool registered = [] {
  for (const char* name : {"icosphere", "torus", "terrain", "model"})
    for (float compression : kCompressions) {
      const std::string suffix = std::string(name) + "/" + std::to_string(compression).substr(0, 3);
      benchmark::RegisterBenchmark(("Simplify/ours/" + suffix).c_str(), Ours, name, compression)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Simplify/peer/" + suffix).c_str(), Peer, name, compression)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Simplify/pair/" + suffix).c_str(), Pair, name, compression)
          ->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace
