// The reduction's set-up (quantising, seams, penalties), its pricing rules and its collapses.

#include "lod/simplifier/EdgeCollapse.h"
#include "lod/simplifier/LodMeshSimplifier.h"

#include "support/EngineTest.h"

#include "engine/core/Exceptions.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using lod::EdgeCollapse;
using lod::LodMeshSimplifier;
using lod::MeshArrays;

class EdgeCollapseTest : public lantern_test::EngineTest {};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Starts from a box of no size at the first point, so the origin isn't drawn in when no vertex is
// there. Needs at least one position.
engine::Bounds BoundsOf(const std::vector<Vector3>& positions) {
  engine::Bounds b(positions[0], Vector3::zero());
  for (const Vector3& p : positions) b.Encapsulate(p);
  return b;
}

// Two triangles on the unit square: 0 (0, 0, 0), 1 (1, 0, 0), 2 (0, 1, 0), 3 (1, 1, 0), with
// normals facing -z and texture coordinates equal to x and y.
MeshArrays Square() {
  MeshArrays m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  m.normals.assign(4, Vector3(0, 0, -1));
  m.uv[0] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // The triangles share edge 1-2 and are wound to agree with the normals: for 0, 2, 1 the cross
  // product is (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  m.triangles = {0, 2, 1, 1, 2, 3};
  return m;
}

TEST_F(EdgeCollapseTest, ThresholdGrowsWithVerticesAndCompression) {
  EXPECT_NEAR(EdgeCollapse::Threshold(100, 1), 0.8003f, 0.00001f);
  EXPECT_FLOAT_EQ(EdgeCollapse::Threshold(65536, 1), 1.0f);
  EXPECT_FLOAT_EQ(EdgeCollapse::Threshold(0, 2), 1.6f);
}

// Values go to the nearest grid line, not the one below: 0.123456 / 0.00005 = 2469.12 becomes
// 2469, or 0.12345, while 0.0013456 / 0.000001 = 1345.6 becomes 1346, or 0.001346. On the flat and
// the too thin axis, 0.3 must come through unchanged.
TEST_F(EdgeCollapseTest, QuantiseSnapsToAGridOfTheBounds) {
  struct Case {
    const char* what;
    Vector3 size;
    Vector3 in;
    Vector3 expected;
  } cases[] = {
      {"size 2: a grid of 1 / 20,000", {2, 2, 2}, {0.123456f, 0, 0}, {0.12345f, 0, 0}},
      {"size 0.01: a grid of 0.000001", {0.01f, 1, 1}, {0.0013456f, 0, 0}, {0.0013460f, 0, 0}},
      {"a flat axis stays as it is", {1, 0, 1}, {0, 0.3f, 0}, {0, 0.3f, 0}},
      {"an axis too thin for a step", {1, 0.00004f, 1}, {0, 0.3f, 0}, {0, 0.3f, 0}},
  };
  for (const Case& c : cases) {
    std::vector<Vector3> positions = {c.in};
    EdgeCollapse::Quantise(positions, engine::Bounds(Vector3::zero(), c.size));
    // The tolerance is below the finest rounding tested: leaving 0.0013456 unrounded would miss by
    // 0.0000004.
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(positions[0][a], c.expected[a], 1e-7f) << c.what << ", axis " << a;
  }
}

TEST_F(EdgeCollapseTest, AMeshOneHundredthWideKeepsItsShape) {
  std::vector<Vector3> positions;
  for (int i = 0; i <= 10; ++i) positions.push_back({0.001f * static_cast<float>(i), 0, 0});
  std::vector<Vector3> quantised = positions;
  EdgeCollapse::Quantise(quantised, BoundsOf(positions));
  // Half a step of the 0.000001 grid that a width of 0.01 gets, the furthest that rounding to the
  // nearest line can move a point.
  for (size_t i = 0; i < positions.size(); ++i) EXPECT_NEAR(quantised[i].x, positions[i].x, 0.0000005f);
  // Strictly increasing means that no two neighbours fell onto the same grid line, which a coarser
  // grid would cause.
  for (size_t i = 1; i < positions.size(); ++i) EXPECT_LT(quantised[i - 1].x, quantised[i].x);
}

// Each case changes at most one attribute of vertex 4 against vertex 0, so the penalty can be put
// down to that attribute alone.
TEST_F(EdgeCollapseTest, SeamVerticesPayForWhatDiffersBetweenThem) {
  const lod::CollapseWeights w = LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1);
  struct Case {
    const char* what;
    Vector3 normal;
    Vector2 uv;
    Vector2 uv2;
    float penalty;
  } cases[] = {
      {"all equal", {0, 0, -1}, {0, 0}, {0, 0}, 0},
      {"normals differ", {0, 1, 0}, {0, 0}, {0, 0}, 0.05f * w[5]},
      {"uv differ", {0, 0, -1}, {0.5f, 0}, {0, 0}, 0.02f * w[3]},
      {"second uv differ", {0, 0, -1}, {0, 0}, {0, 0.5f}, 0.013f * w[3]},
  };
  for (const Case& c : cases) {
    MeshArrays m = Square();
    // Vertex 4 stands where vertex 0 is.
    m.positions.push_back(m.positions[0]);
    m.normals.push_back(c.normal);
    m.uv[0].push_back(c.uv);
    // The second channel needs an entry for each of the square's four vertices before vertex 4's
    // can follow at index 4.
    m.uv[1].assign(4, Vector2(0, 0));
    m.uv[1].push_back(c.uv2);
    // Gives vertex 4 a triangle of its own. It is filed under representative 0 next to triangle 0,
    // which is why the list of vertex 0 holds two and that of vertex 4 none.
    m.triangles.insert(m.triangles.end(), {4, 1, 2});
    EdgeCollapse reduction(m, 1, w, {0}, BoundsOf(m.positions));
    EXPECT_FLOAT_EQ(reduction.penalty[0], c.penalty) << c.what;
    EXPECT_FLOAT_EQ(reduction.penalty[4], c.penalty) << c.what;
    EXPECT_FLOAT_EQ(reduction.penalty[1], 0) << c.what;
    // Sharing a position is enough to be on a seam: the "all equal" pair pays nothing but still
    // counts as one.
    EXPECT_TRUE(reduction.onSeam[0] && reduction.onSeam[4]) << c.what;
    EXPECT_FALSE(reduction.onSeam[1]) << c.what;
    EXPECT_EQ(reduction.representative[4], 0) << c.what;
    // Both seam partners find the triangles of the position through the representative.
    EXPECT_EQ(reduction.vertexTriangles[0].size(), 2u) << c.what;
    EXPECT_TRUE(reduction.vertexTriangles[4].empty()) << c.what;
  }
}

TEST_F(EdgeCollapseTest, AVertexOfTwoSubMeshesPaysTheVertexCount) {
  MeshArrays m = Square();
  // Offset 3 splits the six corners into triangle 0, 2, 1 and triangle 1, 2, 3. Vertices 1 and 2
  // are in both sub-meshes, so each pays 4, the number of vertices, and they stay listed under the
  // first sub-mesh that uses them.
  EdgeCollapse reduction(m, 1, LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1), {0, 3}, BoundsOf(m.positions));
  EXPECT_EQ(reduction.penalty, (std::vector<float>{0, 4, 4, 0}));
  EXPECT_EQ(reduction.subMeshOf, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(EdgeCollapseTest, BandsTakeSmallTrianglesFirst) {
  // With this value the bands are 0 up to 1, 1 up to 2, and 2 upwards, each including its lower
  // bound and not its upper. NaN fails the comparisons and so belongs to neither pass tried.
  const float a = 2;
  struct Case {
    float area;
    int pass;
    bool in;
  } cases[] = {
      {0, 0, true},  {0.99f, 0, true}, {1, 0, false},  // the upper bound is left for the next pass
      {1, 1, true},  {2, 1, false},    {1.99f, 2, false}, {2, 2, true}, {1e30f, 2, true},
      {kNaN, 0, false}, {kNaN, 2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(EdgeCollapse::InBand(c.area, c.pass, a), c.in) << c.area << " in pass " << c.pass;
}

// In the first list the cost 1 stands at 1 and 2, and index 1 wins. In the second, the NaN in
// front must not stick as the lowest so far, so the first 4, at index 4, is found. Infinity counts
// as no choice at all, hence -1 when nothing finite is left.
TEST_F(EdgeCollapseTest, CheapestDirectionTakesTheFirstOfEqualCostsAndNeverANonNumber) {
  EXPECT_EQ(EdgeCollapse::CheapestDirection({3, 1, 1, 2, kInf, kNaN}), 1);
  EXPECT_EQ(EdgeCollapse::CheapestDirection({kNaN, 5, kNaN, 5, 4, 4}), 4);
  EXPECT_EQ(EdgeCollapse::CheapestDirection({kInf, kNaN, kInf, kInf, kNaN, kInf}), -1);
}

// The flat values are the squared distance to the nearest multiple of 180 degrees, the right ones
// ten times the squared distance to the nearest multiple of 90. For 95 that is 85 * 85 = 7225 and
// 10 * 5 * 5 = 250; -190 is the same angle as 170.
TEST_F(EdgeCollapseTest, AngleDeviationsMeasureFromFlatAndFromRight) {
  struct Case {
    float x, flat, right;
  } cases[] = {{0, 0, 0}, {360, 0, 0}, {170, 100, 1000}, {-190, 100, 1000}, {95, 7225, 250}, {-45, 2025, 20250}};
  for (const Case& c : cases) {
    EXPECT_NEAR(EdgeCollapse::FlatDeviation(c.x), c.flat, 0.01f) << c.x;
    EXPECT_NEAR(EdgeCollapse::RightDeviation(c.x), c.right, 0.1f) << c.x;
  }
  // A huge or non-finite angle ends at once rather than being stepped by 360.
  EXPECT_TRUE(std::isfinite(EdgeCollapse::FlatDeviation(1e30f)));
  EXPECT_TRUE(std::isnan(EdgeCollapse::RightDeviation(kInf)));
}

TEST_F(EdgeCollapseTest, ACollapseOffASeamRewritesOnlyItsCorners) {
  MeshArrays m = Square();
  EdgeCollapse reduction(m, 1, LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1), {0}, BoundsOf(m.positions));
  reduction.CollapseVertex(3, 1);
  EXPECT_TRUE(reduction.removed[3]);
  // The reduction edits the caller's index array in place. Triangle 1, 2, 3 becomes 1, 2, 1: it
  // has no area left but keeps its slot, so triangle numbers stay valid.
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1, 1, 2, 1}));
  // Sources say which vertex supplies each vertex's data. No other vertex stands at 3, so nobody
  // has to follow and every entry still names itself.
  EXPECT_EQ(reduction.sources.position, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(reduction.sources.uv[0], (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(reduction.vertexTriangles[3].empty());
  // The triangles of vertex 3 are appended to those vertex 1 had. Triangle 1 was in both lists and
  // now appears twice; duplicates are not filtered out.
  EXPECT_EQ(reduction.vertexTriangles[1], (std::vector<int>{0, 1, 1}));
}

TEST_F(EdgeCollapseTest, ACollapseOnASeamMovesEveryVertexThereToTheTarget) {
  MeshArrays m = Square();
  // Vertex 4 stands where vertex 3 is, with its own normal, texture coordinate and colour.
  m.positions.push_back(m.positions[3]);
  m.normals.push_back({0, 1, 0});
  m.uv[0].push_back({0.7f, 0.7f});
  // Red is the vertex number plus one, so a colour tells which vertex it came from.
  m.colours = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}, {5, 0, 0, 255}};
  m.positions.push_back({2, 1, 0});
  m.normals.push_back({0, 0, -1});
  m.uv[0].push_back({2, 1});
  m.colours.push_back({6, 0, 0, 255});
  m.positions.push_back({2, 0, 0});
  m.normals.push_back({0, 0, -1});
  m.uv[0].push_back({2, 0});
  m.colours.push_back({7, 0, 0, 255});
  // Vertex 4 has triangles of its own beyond the seam, so it must live on when its partner 3 is
  // removed.
  m.triangles.insert(m.triangles.end(), {4, 1, 5, 4, 6, 5});
  EdgeCollapse reduction(m, 1, LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1), {0}, BoundsOf(m.positions));
  reduction.CollapseVertex(3, 2);

  EXPECT_EQ(reduction.sources.position[4], 2);
  EXPECT_EQ(reduction.sources.uv[0][4], 2);
  EXPECT_EQ(reduction.sources.colour[4], 2);
  // Following the target changes only where the vertex takes its data from; the vertex itself
  // stays in the mesh.
  EXPECT_FALSE(reduction.removed[4]);

  // Assembled, vertex 4 has the target's position, uv and colour, and its own normal.
  MeshArrays out;
  std::vector<int> map;
  LodMeshSimplifier::CompactVertices(map, m, reduction.removed, reduction.sources, out);
  // The map gives each old vertex its new index, or -1 if it was removed. With 3 gone, old vertex
  // 4 is new vertex 3, the one checked below.
  EXPECT_EQ(map, (std::vector<int>{0, 1, 2, -1, 3, 4, 5}));
  EXPECT_EQ(out.positions[3], Vector3(0, 1, 0));
  EXPECT_EQ(out.uv[0][3], Vector2(0, 1));
  // Red 3 is the colour of vertex 2, the target.
  EXPECT_EQ(out.colours[3].r, 3);
  EXPECT_EQ(out.normals[3], Vector3(0, 1, 0));

  // The partner left behind joined the target's group: collapsing it later still rewrites its
  // corners, and no triangle keeps a removed vertex.
  EXPECT_EQ(reduction.representative[4], 2);
  reduction.CollapseVertex(4, 1);
  // Corners from 6 on are the two added triangles, 4, 1, 5 and 4, 6, 5, with every 4 now a 1.
  EXPECT_EQ(std::vector<int>(m.triangles.begin() + 6, m.triangles.end()), (std::vector<int>{1, 1, 5, 1, 6, 5}));
}

TEST_F(EdgeCollapseTest, ACollapseOnASeamMovesTheVerticesThatEarlierCollapsesBroughtThere) {
  MeshArrays m = Square();
  // Vertex 4 stands where vertex 0 is; vertices 5 and 6 share a position of their own.
  m.positions.insert(m.positions.end(), {m.positions[0], {2, 0, 0}, {2, 0, 0}});
  m.normals.assign(m.positions.size(), Vector3(0, 0, -1));
  m.uv[0].insert(m.uv[0].end(), {{0.5f, 0.5f}, {2, 0}, {2, 0.5f}});
  m.triangles.insert(m.triangles.end(), {4, 1, 5, 6, 5, 3});
  EdgeCollapse reduction(m, 1, LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1), {0}, BoundsOf(m.positions));
  // 6 follows 5 onto vertex 0's position, though its own position is elsewhere.
  reduction.CollapseVertex(5, 0);
  // The second collapse only tests something if 6 has really arrived at vertex 0's place, so stop
  // here otherwise.
  ASSERT_EQ(reduction.sources.position[6], 0);
  // Collapsing 0 moves everything now at its position: its partner 4 and the newcomer 6.
  reduction.CollapseVertex(0, 3);
  for (int v : {4, 6}) {
    EXPECT_EQ(reduction.sources.position[v], 3) << "vertex " << v;
    EXPECT_EQ(reduction.sources.uv[0][v], 3) << "vertex " << v;
  }
  // Vertex 1 never stood at a collapsed position, so it must keep its own data.
  EXPECT_EQ(reduction.sources.position[1], 1);
}

TEST_F(EdgeCollapseTest, ACollapseMovesWhatStandsWhereItsVertexIsNow) {
  // Vertex 4 stands where vertex 1 is; collapsing 1 into 0 takes 4 to vertex 0's place. Whichever
  // vertex that stands there now collapses next, all the others there go with it.
  struct Case {
    const char* what;
    bool partnerOfZero;  // vertex 6 at vertex 0's place from the start
    // The second collapse; the first is always 1 into 0. Afterwards each follower must take
    // position and texture coordinate from the vertex named by to.
    int from, to;
    std::vector<int> followers;
  } cases[] = {
      {"a vertex of no seam that an earlier collapse brought a partner to", false, 0, 2, {4}},
      {"a seam vertex that an earlier collapse moved away from its first place", true, 4, 5, {0, 6}},
  };
  // In the second case 0, 4 and 6 share a place once 1 has gone into 0. Collapsing 4 into 5 must
  // then take 0 and 6 along, although 4 began at vertex 1's position and was never their partner
  // at the start.
  for (const Case& c : cases) {
    MeshArrays m = Square();
    m.positions.insert(m.positions.end(), {m.positions[1], {2, 0, 0}});
    m.uv[0].insert(m.uv[0].end(), {{0.5f, 0.5f}, {2, 0}});
    m.triangles.insert(m.triangles.end(), {4, 3, 5});
    if (c.partnerOfZero) {
      m.positions.push_back(m.positions[0]);
      m.uv[0].push_back({0.25f, 0});
      m.triangles.insert(m.triangles.end(), {6, 5, 4});
    }
    m.normals.assign(m.positions.size(), Vector3(0, 0, -1));
    EdgeCollapse reduction(m, 1, LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1), {0}, BoundsOf(m.positions));
    reduction.CollapseVertex(1, 0);
    ASSERT_EQ(reduction.sources.position[4], 0) << c.what;
    reduction.CollapseVertex(c.from, c.to);
    for (int v : c.followers) {
      EXPECT_EQ(reduction.sources.position[v], c.to) << c.what << ", vertex " << v;
      EXPECT_EQ(reduction.sources.uv[0][v], c.to) << c.what << ", vertex " << v;
    }
    // Vertex 3 is a bystander in both cases and must not be dragged along.
    EXPECT_EQ(reduction.sources.position[3], 3) << c.what;
  }
}

TEST_F(EdgeCollapseTest, TrianglesTooDearToCollapseAreStillGrouped) {
  MeshArrays m = Square();
  // With 0.0001 instead of the usual 1, no collapse is cheap enough, so all four vertices survive
  // every pass.
  EdgeCollapse reduction(m, 0.0001f, LodMeshSimplifier::PassWeights(0.0001f, 1, 1, 1, 1), {0}, BoundsOf(m.positions));
  for (int pass = 0; pass < EdgeCollapse::kPasses; ++pass) reduction.RunPass(pass);
  EXPECT_EQ(reduction.removed, (std::vector<char>{0, 0, 0, 0}));
  // Checked before comparing, since two triangles without a group could hold equal values as well.
  ASSERT_GE(reduction.groupOf[0], 0);
  EXPECT_EQ(reduction.groupOf[0], reduction.groupOf[1]);
}

TEST_F(EdgeCollapseTest, BadArraysAreRefusedBeforeAnythingChanges) {
  const lod::CollapseWeights w = LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1);
  struct Case {
    const char* what;
    // Damages the arrays or the offsets. The lambdas capture nothing, so they convert to plain
    // function pointers.
    void (*spoil)(MeshArrays&, std::vector<int>&);
    // Indices and offsets that point outside their array raise IndexOutOfRangeException; arrays
    // whose sizes don't fit together raise ArgumentException. With 4 vertices, index 4 is the
    // first one out of range, and offset 9 lies past the 6 corners.
    bool indexError;
  } cases[] = {
      {"an index past the vertices", [](MeshArrays& m, std::vector<int>&) { m.triangles[4] = 4; }, true},
      {"a negative index", [](MeshArrays& m, std::vector<int>&) { m.triangles[0] = -1; }, true},
      {"an offset past the triangles", [](MeshArrays&, std::vector<int>& o) { o = {0, 9}; }, true},
      {"normals of another count", [](MeshArrays& m, std::vector<int>&) { m.normals.pop_back(); }, false},
      {"colours of another count", [](MeshArrays& m, std::vector<int>&) { m.colours.resize(2); }, false},
      {"part of a triangle", [](MeshArrays& m, std::vector<int>&) { m.triangles.pop_back(); }, false},
      {"triangles without offsets", [](MeshArrays&, std::vector<int>& o) { o.clear(); }, false},
  };
  for (const Case& c : cases) {
    MeshArrays m = Square();
    std::vector<int> offsets = {0};
    c.spoil(m, offsets);
    // Copied after the damage, so the checks below compare with exactly what was passed in.
    const MeshArrays before = m;
    const auto bounds = BoundsOf(m.positions);
    // EXPECT_THROW needs the exception type written out in the code, so the table can't supply it
    // and each type gets its own branch.
    if (c.indexError)
      EXPECT_THROW(LodMeshSimplifier::ReduceArrays(m, 1, 1, w, offsets, bounds), engine::IndexOutOfRangeException) << c.what;
    else
      EXPECT_THROW(LodMeshSimplifier::ReduceArrays(m, 1, 1, w, offsets, bounds), engine::ArgumentException) << c.what;
    EXPECT_EQ(m.positions, before.positions) << c.what;
    EXPECT_EQ(m.triangles, before.triangles) << c.what;
  }
}

TEST_F(EdgeCollapseTest, NonFinitePositionsNeverBreakTheReduction) {
  struct Case {
    const char* what;
    // 3e38 is finite but close to the largest float, so squaring it overflows to infinity part way
    // through the calculation.
    Vector3 bad;
    // Written by hand for each case instead of being built from the broken positions.
    engine::Bounds bounds;
  } cases[] = {
      {"not a number", {kNaN, 0, 0}, engine::Bounds({5, 5, 0}, {10, 10, 0})},
      {"infinite, bounds too", {kInf, 0, 0}, engine::Bounds({kInf, 5, 0}, {kInf, 10, 0})},
      {"huge", {3e38f, 3e38f, 0}, engine::Bounds({1.5e38f, 1.5e38f, 0}, {3e38f, 3e38f, 0})},
  };
  for (const Case& c : cases) {
    MeshArrays m;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 10; ++j) m.positions.push_back({static_cast<float>(i), static_cast<float>(j), 0});
    // Vertex 60 = 5 * 11 + 5 is the centre of the 11 by 11 grid. Six triangles meet there, so the
    // bad value reaches the pricing of many edges.
    m.positions[60] = c.bad;
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) {
        // Vertex (i, j). Its neighbours in the cell are a + 1 at (i, j + 1), a + 11 at (i + 1, j)
        // and a + 12 diagonally across, which gives two triangles per cell and 200 in all.
        const int a = i * 11 + j;
        m.triangles.insert(m.triangles.end(), {a, a + 1, a + 12, a, a + 12, a + 11});
      }
    std::vector<int> offsets = {0};
    MeshArrays out = LodMeshSimplifier::ReduceArrays(m, 2, 1, LodMeshSimplifier::PassWeights(2, 1, 1, 1, 1), offsets, c.bounds);
    // The shape of the result is left open; what must hold is that the reduction ends and that
    // each index names a vertex of the output.
    for (int v : out.triangles) ASSERT_TRUE(v >= 0 && v < static_cast<int>(out.positions.size())) << c.what;
  }
}

TEST_F(EdgeCollapseTest, NoTrianglesGiveAnEmptyResult) {
  MeshArrays m = Square();
  m.triangles.clear();
  // Empty offsets are accepted here because there are no triangles to assign; with triangles
  // present they are refused. No triangle uses the four vertices, so all of them are dropped.
  std::vector<int> offsets;
  MeshArrays out = LodMeshSimplifier::ReduceArrays(m, 1, 1, LodMeshSimplifier::PassWeights(1, 1, 1, 1, 1), offsets,
                                                   BoundsOf(m.positions));
  EXPECT_TRUE(out.positions.empty());
  EXPECT_TRUE(out.normals.empty());
  EXPECT_TRUE(out.triangles.empty());
}

}  // namespace
