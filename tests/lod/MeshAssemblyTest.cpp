// Turning the reduction's working state into compact arrays: channels, triangles and offsets,
// degenerate triangles, small parts and unused vertices.

#include "lod/simplifier/LodMeshSimplifier.h"

#include "support/EngineTest.h"

#include "engine/core/Exceptions.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using lod::LodMeshSimplifier;
using lod::MeshArrays;
using lod::VertexArrays;
using lod::VertexSources;

class MeshAssemblyTest : public lantern_test::EngineTest {};

VertexSources OwnSources(const VertexArrays& v) {
  VertexSources s;
  auto own = [](size_t n) {
    std::vector<int> table(n);
    for (size_t i = 0; i < n; ++i) table[i] = static_cast<int>(i);
    return table;
  };
  s.position = own(v.positions.size());
  for (int c = 0; c < 4; ++c) s.uv[c] = own(v.uv[c].size());
  s.colour = own(v.colours.size());
  return s;
}

// 0.5 |ab| |ac| sin(angle at a), in double precision: the area as its definition reads.
double AreaBySidesAndAngle(const Vector3& a, const Vector3& b, const Vector3& c) {
  const double ab[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
  const double ac[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
  const double lb = std::sqrt(ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2]);
  const double lc = std::sqrt(ac[0] * ac[0] + ac[1] * ac[1] + ac[2] * ac[2]);
  if (lb == 0 || lc == 0) return 0;
  const double cosine = (ab[0] * ac[0] + ab[1] * ac[1] + ab[2] * ac[2]) / (lb * lc);
  return 0.5 * lb * lc * std::sin(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

// The area of a triangle with a corner at the origin, whose sides are then its other corners as
// they stand: a long double cross product, far closer than a float holds.
long double ExactAreaAtOrigin(const Vector3& b, const Vector3& c) {
  const long double x = static_cast<long double>(b.y) * c.z - static_cast<long double>(b.z) * c.y;
  const long double y = static_cast<long double>(b.z) * c.x - static_cast<long double>(b.x) * c.z;
  const long double z = static_cast<long double>(b.x) * c.y - static_cast<long double>(b.y) * c.x;
  return 0.5L * std::sqrt(x * x + y * y + z * z);
}

TEST_F(MeshAssemblyTest, TriangleAreaIsHalfTheSidesTimesTheSineOfTheirAngle) {
  struct Case {
    const char* what;
    Vector3 b, c;  // a is the origin before the triangle is turned and moved
  } cases[] = {
      {"right angle at a", {3, 0, 0}, {0, 4, 0}},
      {"obtuse", {2, 0, 0}, {-3, 1, 0}},
      {"thin: the angle at a a ten-thousandth of a radian", {10, 0, 0}, {10, 0.001f, 0}},
      {"thin at the far corners", {10, 0, 0}, {5, 0.0001f, 0}},
      {"flat: the angle at a nearly straight", {-1, 0.0001f, 0}, {1, 0, 0}},
      {"on a line", {1, 1, 1}, {-2, -2, -2}},
      {"two corners in one place", {0, 0, 0}, {1, 2, 3}},
  };
  const engine::Quaternion turn = engine::Quaternion::Euler(30, -65, 12);
  const Vector3 moved(40, -7.5f, 1200);
  for (const Case& k : cases) {
    const Vector3 a = moved, b = moved + turn * k.b, c = moved + turn * k.c;
    const float area = LodMeshSimplifier::TriangleArea(a, b, c);
    // Rounding in float, on the scale of the two sides' product.
    const float tolerance = 8 * std::numeric_limits<float>::epsilon() * (b - a).magnitude() * (c - a).magnitude();
    EXPECT_NEAR(area, AreaBySidesAndAngle(a, b, c), tolerance) << k.what;
    EXPECT_GE(area, 0) << k.what;
    // Where the sides carry no rounding of their own, the area is the exact one rounded once; a
    // float cross product would be out by the rounding of the sides' product, on the thin and
    // flat triangles thousands of times the area's own.
    const Vector3 tb = turn * k.b, tc = turn * k.c;
    const long double exact = ExactAreaAtOrigin(tb, tc);
    EXPECT_NEAR(LodMeshSimplifier::TriangleArea(Vector3::zero(), tb, tc), exact,
                std::numeric_limits<float>::epsilon() * exact)
        << k.what << ", at the origin";
  }
  // Sides that give the angle no direction give no area at all, as the angle is then 0.
  EXPECT_EQ(LodMeshSimplifier::TriangleArea({1, 2, 3}, {1, 2, 3}, {4, 5, 6}), 0.0f);
  EXPECT_EQ(LodMeshSimplifier::TriangleArea({0, 0, 0}, {1e-16f, 0, 0}, {0, 1, 0}), 0.0f);
}

TEST_F(MeshAssemblyTest, OnlyChannelsThatCarrySomethingAreEmitted) {
  VertexArrays in;
  in.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  in.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  in.uv[0] = {{0, 0}, {0, 0}, {0, 0}};
  in.uv[1] = {{0, 0}, {0, 0.5f}, {0, 0}};
  in.uv[3] = {{0, 0}, {0, 0}, {0, 0}};
  in.colours = {{0, 0, 0, 255}, {0, 0, 0, 10}, {0, 0, 0, 0}};
  in.boneWeights.resize(3);
  std::vector<int> map;
  VertexArrays out;
  LodMeshSimplifier::CompactVertices(map, in, {0, 1, 0}, OwnSources(in), out);
  EXPECT_EQ(map, (std::vector<int>{0, -1, 1}));
  EXPECT_EQ(out.positions.size(), 2u);
  EXPECT_EQ(out.normals.size(), 2u);
  EXPECT_TRUE(out.uv[0].empty()) << "all (0, 0)";
  EXPECT_EQ(out.uv[1].size(), 2u) << "one coordinate of a removed vertex is enough";
  EXPECT_TRUE(out.uv[2].empty());
  EXPECT_TRUE(out.uv[3].empty());
  EXPECT_TRUE(out.colours.empty()) << "black, whatever the alpha";
  EXPECT_EQ(out.boneWeights.size(), 2u);

  in.colours[2] = {0, 0, 1, 0};
  LodMeshSimplifier::CompactVertices(map, in, {0, 1, 0}, OwnSources(in), out);
  EXPECT_EQ(out.colours.size(), 2u);
}

TEST_F(MeshAssemblyTest, OffsetsFollowTheSurvivingTriangles) {
  // Three sub-meshes of ten triangles each. In the first, vertex 1 collapsed away, which drops
  // its two triangles that use it; all of the second's use vertex 1 too.
  std::vector<int> triangles;
  for (int t = 0; t < 10; ++t) triangles.insert(triangles.end(), {0, t < 2 ? 1 : 2, t < 2 ? 2 : 3});
  for (int t = 0; t < 10; ++t) triangles.insert(triangles.end(), {1, 2, 3});
  for (int t = 0; t < 10; ++t) triangles.insert(triangles.end(), {2, 3, 4});
  std::vector<int> map = {0, -1, 1, 2, 3};
  std::vector<int> groupOf(30);
  for (int t = 0; t < 30; ++t) groupOf[t] = t % 3 - 1;
  std::vector<int> offsets = {0, 30, 60}, out, groupIds;
  LodMeshSimplifier::RebuildTriangles(triangles, map, out, offsets, groupOf, groupIds);
  EXPECT_EQ(offsets, (std::vector<int>{0, 24, 24}));
  EXPECT_EQ(out.size(), 54u);
  EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 3), (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(groupIds.size(), 18u);
  EXPECT_EQ(groupIds[0], groupOf[2]);

  // A triangle whose corners meet in one vertex is not emitted either.
  offsets = {0};
  LodMeshSimplifier::RebuildTriangles({0, 2, 2, 0, 2, 3}, map, out, offsets, {-1, 4}, groupIds);
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(groupIds, (std::vector<int>{4}));
}

TEST_F(MeshAssemblyTest, ATriangleOnALineIsDroppedWithItsUnusedVertex) {
  MeshArrays m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {1, 1, 0}};
  m.uv[0] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}};
  // Sub-mesh 0: a real triangle and 0, 1, 3 on the x axis. Sub-mesh 1: one triangle.
  m.triangles = {0, 2, 1, 0, 1, 3, 1, 2, 4};
  std::vector<int> offsets = {0, 6}, groupIds = {7, 8, 9};
  LodMeshSimplifier::DropDegenerateTriangles(m, offsets, groupIds);
  EXPECT_EQ(offsets, (std::vector<int>{0, 3}));
  EXPECT_EQ(groupIds, (std::vector<int>{7, 9}));
  EXPECT_EQ(m.positions, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
  EXPECT_EQ(m.uv[0].size(), 4u);
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1, 1, 2, 3}));
}

TEST_F(MeshAssemblyTest, SmallPartLimitGrowsWithCompressionAndExtra) {
  struct Case {
    float extra, compression, limit;
  } cases[] = {{1, 1, 0.00035f}, {1, 4, 0.0056f}, {0, 1, 0}, {-2, 1, 0}, {7, 1, 5 * 0.00035f}, {5, 1, 5 * 0.00035f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(LodMeshSimplifier::SmallPartLimit(c.extra, c.compression), c.limit) << c.extra << ", " << c.compression;
}

TEST_F(MeshAssemblyTest, SmallPartsGoByExtra) {
  // A tiny triangle (group 1) in sub-mesh 0, a unit one (group 0) in sub-mesh 1.
  struct Case {
    float tinyArea;
    float extra;
    bool removed;
  } cases[] = {{0.0001f, 1, true}, {0.001f, 1, false}, {0.001f, 7, true}, {0.0001f, 0, false}};
  for (const Case& c : cases) {
    const float side = std::sqrt(2 * c.tinyArea);
    std::vector<Vector3> positions = {{0, 0, 0}, {side, 0, 0}, {0, side, 0}, {2, 0, 0}, {3, 0, 0}, {2, 2, 0}};
    std::vector<int> triangles = {0, 2, 1, 3, 5, 4}, offsets = {0, 3}, groupIds = {1, 0};
    LodMeshSimplifier::RemoveSmallParts(positions, triangles, offsets, groupIds, c.extra, Vector3::one(), 1);
    const std::string what = "area " + std::to_string(c.tinyArea) + ", extra " + std::to_string(c.extra);
    if (c.removed) {
      EXPECT_EQ(triangles, (std::vector<int>{3, 5, 4})) << what;
      EXPECT_EQ(offsets, (std::vector<int>{0, 0})) << what;
      EXPECT_EQ(groupIds, (std::vector<int>{0})) << what;
    } else {
      EXPECT_EQ(triangles.size(), 6u) << what;
      EXPECT_EQ(offsets, (std::vector<int>{0, 3})) << what;
    }
  }
}

TEST_F(MeshAssemblyTest, OneSmallUngroupedTriangleTakesEveryUngroupedOne) {
  std::vector<Vector3> positions = {{0, 0, 0}, {0.01f, 0, 0}, {0, 0.01f, 0}, {2, 0, 0}, {30, 0, 0}, {2, 30, 0}};
  std::vector<int> triangles = {0, 2, 1, 3, 5, 4, 0, 2, 1}, offsets = {0}, groupIds = {-1, 3, -1};
  LodMeshSimplifier::RemoveSmallParts(positions, triangles, offsets, groupIds, 1, Vector3::one(), 1);
  EXPECT_EQ(triangles, (std::vector<int>{3, 5, 4}));
  // A big ungrouped triangle goes with a small one; a big group stays.
  groupIds = {-1, -1, 3};
  triangles = {0, 2, 1, 3, 5, 4, 3, 5, 4};
  LodMeshSimplifier::RemoveSmallParts(positions, triangles, offsets, groupIds, 1, Vector3::one(), 1);
  EXPECT_EQ(triangles, (std::vector<int>{3, 5, 4}));
  EXPECT_EQ(groupIds, (std::vector<int>{3}));
}

TEST_F(MeshAssemblyTest, UnusedVerticesLeaveEveryListInAllThreeForms) {
  auto vertices = [] {
    VertexArrays v;
    v.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    v.uv[2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    v.colours = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}};
    return v;
  };
  const std::vector<Vector3> kept = {{1, 0, 0}, {2, 0, 0}, {4, 0, 0}};

  MeshArrays m;
  static_cast<VertexArrays&>(m) = vertices();
  m.triangles = {4, 1, 2};
  LodMeshSimplifier::RemoveUnusedVertices(m);
  EXPECT_EQ(m.positions, kept);
  EXPECT_EQ(m.uv[2].size(), 3u);
  EXPECT_EQ(m.colours[2].r, 4);
  EXPECT_EQ(m.triangles, (std::vector<int>{2, 0, 1}));

  VertexArrays v = vertices();
  std::vector<std::vector<int>> submeshes = {{4, 1, 4}, {}, {2, 1, 2}};
  LodMeshSimplifier::RemoveUnusedVerticesSubmeshes(v, submeshes);
  EXPECT_EQ(v.positions, kept);
  EXPECT_EQ(submeshes, (std::vector<std::vector<int>>{{2, 0, 2}, {}, {1, 0, 1}}));

  v = vertices();
  std::map<std::string, std::vector<int>> keyed = {{"a", {4}}, {"b", {1, 2}}};
  LodMeshSimplifier::RemoveUnusedVerticesKeyed(v, keyed);
  EXPECT_EQ(v.positions, kept);
  EXPECT_EQ(keyed["a"], (std::vector<int>{2}));
  EXPECT_EQ(keyed["b"], (std::vector<int>{0, 1}));

  // Bad lists are refused before anything changes.
  v = vertices();
  submeshes = {{0, 1, 5}};
  EXPECT_THROW(LodMeshSimplifier::RemoveUnusedVerticesSubmeshes(v, submeshes), engine::IndexOutOfRangeException);
  v.normals = {{0, 0, 1}};
  submeshes = {{0, 1, 2}};
  EXPECT_THROW(LodMeshSimplifier::RemoveUnusedVerticesSubmeshes(v, submeshes), engine::ArgumentException);
  EXPECT_EQ(v.positions.size(), 5u);
  EXPECT_EQ(submeshes, (std::vector<std::vector<int>>{{0, 1, 2}}));
}

}  // namespace
