// The uv helpers, sub-mesh merging and removal, and the removal of covered triangles.

#include "LodTestScene.h"

#include "lod/tools/LodToolExtensions.h"

#include "engine/render/Mesh.h"

namespace lod_test {
namespace {

using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using lod::LodToolExtensions;

class LodSubmeshToolsTest : public LodTest {
 protected:
  // Only the uvs matter to the helpers tested with this mesh, so the vertices are all zero. Their
  // number is taken from the list before it is moved away.
  static Mesh* WithUvs(std::vector<Vector2> uv) {
    auto* mesh = new Mesh();
    mesh->SetVertices(std::vector<Vector3>(uv.size()));
    mesh->SetUv(std::move(uv));
    return mesh;
  }
  // Sub-mesh 0: the unit triangle in the plane z = 0, facing -z; sub-mesh 1: one far away.
  static Mesh* Target() {
    auto* mesh = new Mesh();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {10, 0, 0}, {10, 1, 0}, {11, 0, 0}});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 0}});
    // The count comes first so that sub-mesh 1 exists when its triangles are assigned.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({3, 4, 5}, 1);
    return mesh;
  }
  // A right triangle whose long side is the line x + y = reach - 1. With reach 3 that is 2, which
  // takes in the target's corners at x + y = 1; with 1.5 it is 0.5, and two of the corners stick
  // out.
  static Mesh* Cover(float z, bool facingAway = false, float reach = 3) {
    auto* mesh = new Mesh();
    mesh->SetVertices({{-1, -1, z}, {-1, reach, z}, {reach, -1, z}});
    // Swapping two corners reverses the winding and so the facing.
    mesh->SetTriangles(facingAway ? std::vector<int>{0, 2, 1} : std::vector<int>{0, 1, 2});
    return mesh;
  }
  // Tests the target's sub-mesh 0 against the cover's sub-mesh 0, both already in the same space.
  static Mesh* Covered(Mesh& mesh, Mesh* cover, float tolerance = 0.01f) {
    return LodToolExtensions::RemoveCoveredTriangles(mesh, 0, Matrix4x4::identity(), {cover}, {0},
                                                     {Matrix4x4::identity()}, tolerance);
  }
};

TEST_F(LodSubmeshToolsTest, UvBoundsHoldTheUnitSquareAndWrappingKeepsWholeUnits) {
  EXPECT_EQ(LodToolExtensions::UvBounds(*WithUvs({{0.2f, 0.8f}, {0.8f, 0.2f}})), Vector4(0, 0, 1, 1));
  // The bounds are (min u, min v, max u, max v) and grow from the unit square: u reaches down to
  // -0.5 and v up to 2, while the other two sides stay at 0 and 1.
  EXPECT_EQ(LodToolExtensions::UvBounds(*WithUvs({{0.5f, 0.5f}, {-0.5f, 2}})), Vector4(-0.5f, 0, 1, 2));
  EXPECT_TRUE(LodToolExtensions::UvsInUnitSquare(*WithUvs({{0, 1}, {1, 0}})));
  EXPECT_FALSE(LodToolExtensions::UvsInUnitSquare(*WithUvs({{0, 1.01f}})));
  // A mesh without uvs has none outside the square.
  EXPECT_TRUE(LodToolExtensions::UvsInUnitSquare(Mesh()));

  Mesh* wrapped = WithUvs({{2.25f, 1}, {-0.25f, 2}, {-1, 0.5f}, {1e20f, 0}});
  LodToolExtensions::WrapUvs(*wrapped);
  // Whole numbers above zero land on 1 instead of 0, so the far edge of a texture does not jump to
  // the near one, while -1 lands on 0. The value 1e20 is left as it is.
  EXPECT_EQ(wrapped->uv(), (std::vector<Vector2>{{0.25f, 1}, {0.75f, 1}, {0, 0.5f}, {1e20f, 0}}));
  Mesh* clamped = WithUvs({{2.25f, -1}});
  LodToolExtensions::ClampUvs(*clamped);
  EXPECT_EQ(clamped->uv()[0], Vector2(1, 0));
}

TEST_F(LodSubmeshToolsTest, SubmeshUvsMoveIntoAnAtlasRectangle) {
  Mesh* mesh = Target();
  mesh->SetUv({{0, 0}, {0, 2}, {1, 0}, {0.5f, 0.5f}, {0, 1}, {1, 0}});
  // The rectangle covers u from 0.5 to 1 and v from 0.25 to 0.5. The uv (0, 2) is first clamped to
  // (0, 1) and then lands on (0.5, 0.25 + 0.25).
  LodToolExtensions::RemapSubmeshUvs(*mesh, 0, engine::Rect(0.5f, 0.25f, 0.5f, 0.25f));
  EXPECT_EQ(mesh->uv()[0], Vector2(0.5f, 0.25f));
  EXPECT_EQ(mesh->uv()[1], Vector2(0.5f, 0.5f)) << "clamped first";
  EXPECT_EQ(mesh->uv()[2], Vector2(1, 0.25f));
  EXPECT_EQ(mesh->uv()[3], Vector2(0.5f, 0.5f)) << "another sub-mesh's vertex";
  // Index 2 does not exist, so nothing moves; had the empty rectangle been applied, the uvs would
  // have collapsed to zero.
  LodToolExtensions::RemapSubmeshUvs(*mesh, 2, engine::Rect(0, 0, 0, 0));
  EXPECT_EQ(mesh->uv()[0], Vector2(0.5f, 0.25f));
}

TEST_F(LodSubmeshToolsTest, MergingMovesLaterSubmeshesDownAndNeverMergesIntoItself) {
  auto* mesh = new Mesh();
  mesh->SetVertices(std::vector<Vector3>(9));
  mesh->SetSubMeshCount(3);
  for (int s = 0; s < 3; ++s) mesh->SetTriangles({3 * s, 3 * s + 1, 3 * s + 2}, s);
  // Merging a sub-mesh into itself, or from a negative index, leaves the mesh alone.
  LodToolExtensions::MergeSubmeshInto(*mesh, 1, 1);
  LodToolExtensions::MergeSubmeshInto(*mesh, -1, 0);
  EXPECT_EQ(mesh->subMeshCount(), 3);
  // The source's triangles are appended to the target's, then the source is removed, so the target
  // moves from index 2 to 1.
  LodToolExtensions::MergeSubmeshInto(*mesh, 0, 2);
  ASSERT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{6, 7, 8, 0, 1, 2})) << "the target, one index lower";
}

TEST_F(LodSubmeshToolsTest, RemovingSubmeshesDropsTheirVertices) {
  Mesh* mesh = Target();
  // Index 7 does not exist and is ignored. The remaining triangle's indices 3, 4, 5 become 0, 1, 2
  // because the unused vertices go.
  Mesh* without = LodToolExtensions::RemoveSubmeshes(*mesh, {0, 7});
  ASSERT_EQ(without->subMeshCount(), 1);
  EXPECT_EQ(without->vertexCount(), 3);
  EXPECT_EQ(without->vertices()[0], Vector3(10, 0, 0));
  EXPECT_EQ(without->GetTriangles(0), (std::vector<int>{0, 1, 2}));
  // The result has normals although the given mesh was never assigned any.
  EXPECT_EQ(without->normals().size(), 3u);
  EXPECT_EQ(mesh->subMeshCount(), 2) << "the given mesh is unchanged";

  // Removing everything gives an empty mesh, not null.
  Mesh* none = LodToolExtensions::RemoveSubmeshes(*mesh, {0, 1});
  EXPECT_EQ(none->subMeshCount(), 0);
  EXPECT_EQ(none->vertexCount(), 0);
}

TEST_F(LodSubmeshToolsTest, ATriangleUnderAParallelCoverOfTheSameFacingGoes) {
  struct Case {
    const char* what;
    Mesh* cover;
    bool removed;
  };
  // The target faces -z, so a cover at a negative z lies in front of it. At the tolerance of 0.01,
  // a distance of 0.001 is close enough and 0.02 is not.
  const Case cases[] = {
      {"0.001 out", Cover(-0.001f), true},
      {"facing away", Cover(-0.001f, true), false},
      {"0.02 out", Cover(-0.02f), false},
      {"behind", Cover(0.001f), false},
      {"a corner out", Cover(-0.001f, false, 1.5f), false},
  };
  for (const Case& c : cases) {
    Mesh* mesh = Target();
    Mesh* result = Covered(*mesh, c.cover);
    ASSERT_NE(result, nullptr) << c.what;
    // An emptied sub-mesh keeps its place, so sub-mesh 1 is still found at index 1.
    EXPECT_EQ(result->GetTriangles(0).empty(), c.removed) << c.what;
    EXPECT_EQ(result->vertexCount(), c.removed ? 3 : 6) << c.what;
    EXPECT_EQ(result->GetTriangles(1).size(), 3u) << c.what;
  }
  // A cover of no area covers nothing.
  auto* flat = new Mesh();
  // The three points lie on the line x = y, so the triangle has no area.
  flat->SetVertices({{-1, -1, -0.001f}, {3, 3, -0.001f}, {1, 1, -0.001f}});
  flat->SetTriangles({0, 1, 2});
  EXPECT_EQ(Covered(*Target(), flat)->GetTriangles(0).size(), 3u);
}

TEST_F(LodSubmeshToolsTest, CoversAreRefusedForBadArguments) {
  Mesh* mesh = Target();
  Mesh* cover = Cover(-0.001f);
  const Matrix4x4 id = Matrix4x4::identity();
  // Bad arguments are answered with null rather than an exception: a sub-mesh index out of range,
  // lists of unequal length, or no cover.
  EXPECT_EQ(LodToolExtensions::RemoveCoveredTriangles(*mesh, 2, id, {cover}, {0}, {id}, 0.01f), nullptr);
  EXPECT_EQ(LodToolExtensions::RemoveCoveredTriangles(*mesh, -1, id, {cover}, {0}, {id}, 0.01f), nullptr);
  EXPECT_EQ(LodToolExtensions::RemoveCoveredTriangles(*mesh, 0, id, {cover, cover}, {0}, {id, id}, 0.01f), nullptr);
  EXPECT_EQ(LodToolExtensions::RemoveCoveredTriangles(*mesh, 0, id, {cover}, {0}, {}, 0.01f), nullptr);
  EXPECT_EQ(LodToolExtensions::RemoveCoveredTriangles(*mesh, 0, id, {}, {}, {}, 0.01f), nullptr);
  // Matrices place the mesh and its covers in one space.
  Mesh* shifted = LodToolExtensions::RemoveCoveredTriangles(*mesh, 0, Matrix4x4::Translate(Vector3(0, 0, 5)), {cover},
                                                            {0}, {Matrix4x4::Translate(Vector3(0, 0, 5))}, 0.01f);
  // Both were moved by 5, so they are still 0.001 apart and the triangle goes as before.
  ASSERT_NE(shifted, nullptr);
  EXPECT_TRUE(shifted->GetTriangles(0).empty());
}

}  // namespace
}  // namespace lod_test
