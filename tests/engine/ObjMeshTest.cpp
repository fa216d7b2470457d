/*
 * Reads OBJ text into engine meshes and checks the result by geometry as well as by counts. The
 * reader mirrors x to get from OBJ's right-handed space to the engine's, so corner order has to be
 * reversed too. The same outward-facing test, a cross product of two triangle edges, is then
 * applied to the generated test meshes.
 */
#include "support/EngineTest.h"
#include "support/ObjMesh.h"
#include "support/TestMeshes.h"

#include <gmock/gmock.h>

namespace obj_mesh_test {

using engine::Vector3;
using ::testing::ElementsAre;

using ObjMeshTest = lantern_test::EngineTest;

// A tetrahedron in OBJ's right-handed space, faces counter-clockwise from outside, in two groups.
constexpr const char* kTetrahedron = R"(# a tetrahedron
o tetra
v 0 0 0
v 1 0 0
v 0 1 0
v 0 0 1
vt 0 0
vt 1 0
vt 0 1
vn -0.577 -0.577 -0.577
g bottom
usemtl stone
f 1/1 3/3 2/2
f 1/1 2/2 4/3
g sides
f 1/1 4/3 3/2
f -3/2 -2/3 -1/1
)";

TEST_F(ObjMeshTest, ReadsATetrahedronWithItsGroupsAsSubMeshes) {
  std::string error;
  engine::Mesh* mesh = lantern_test::ReadObj(kTetrahedron, "tetra", error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_EQ(mesh->name(), "tetra");
  EXPECT_EQ(mesh->subMeshCount(), 2) << "g and usemtl before the first face start one sub-mesh";
  EXPECT_EQ(mesh->GetIndexCount(0), 6);
  // The last face counts back from the newest entry: with four positions, -3, -2 and -1 are
  // positions 2, 3 and 4.
  EXPECT_EQ(mesh->GetIndexCount(1), 6);
  EXPECT_EQ(mesh->uv().size(), static_cast<size_t>(mesh->vertexCount()));
  EXPECT_TRUE(mesh->normals().empty()) << "no face names a normal";
  // Mirrored into the engine's space, every face still points away from the centre.
  const auto& v = mesh->vertices();
  std::vector<int> t = mesh->triangles();
  ASSERT_EQ(t.size(), 12u);
  // The mean of the four corners is (0.25, 0.25, 0.25) in the OBJ text; mirroring turns its x into
  // -0.25.
  Vector3 centre(-0.25f, 0.25f, 0.25f);
  for (size_t i = 0; i < t.size(); i += 3) {
    // The cross product follows the winding, so a triangle wound the wrong way gives a negative
    // dot product with the direction from the centre to its corner.
    Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    EXPECT_GT(Vector3::Dot(face, v[t[i]] - centre), 0) << "triangle " << i / 3;
  }
  EXPECT_EQ(mesh->bounds().min(), Vector3(-1, 0, 0));

  // A quad is fanned into two triangles; a corner's position, uv and normal make one vertex.
  engine::Mesh* quad = lantern_test::ReadObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1 4//1\n",
                                             "quad", error);
  ASSERT_NE(quad, nullptr) << error;
  EXPECT_EQ(quad->vertexCount(), 4);
  // The fan from the first corner is (0, 1, 2) and (0, 2, 3); swapping the last two corners of
  // each makes up for the mirrored x.
  EXPECT_THAT(quad->triangles(), ElementsAre(0, 2, 1, 0, 3, 2));
  EXPECT_EQ(quad->normals()[0], Vector3(0, 0, 1));
}

TEST_F(ObjMeshTest, ABadLineIsAnErrorWithItsNumber) {
  // Blank lines count towards the number, as the second case shows. A negative index may reach
  // back no further than the first entry: -4 with three positions is an error, and the message
  // repeats it as written.
  const std::pair<const char*, const char*> cases[] = {
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: no position 4"},
      {"v 0 0 0\n\nv 1 0\nf 1 1 1\n", "line 3: a position needs three numbers"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs three corners or more"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2 3\n", "line 4: no texture coordinate 1"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "line 4: no position -4"},
      {"vn 0 x 1\n", "line 1: a normal needs three numbers"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_EQ(lantern_test::ReadObj(text, "bad", error), nullptr) << text;
    EXPECT_EQ(error, expected);
  }
  std::string error;
  EXPECT_EQ(lantern_test::LoadObj(lantern_test::TestsDir() / "no such model.obj", error), nullptr);
  EXPECT_THAT(error, testing::HasSubstr("cannot read"));
}

TEST_F(ObjMeshTest, TheTestMeshesFaceOutwards) {
  struct Case {
    engine::Mesh* mesh;
    size_t triangles;
  };
  // A grid cell gives two triangles: 16 × 8 cells make 256 for the torus, and 8 × 4 make 64 for
  // the terrain.
  const Case cases[] = {{lantern_test::SubdividedSphere(2), 320},
                        {lantern_test::Torus(16, 8), 256},
                        {lantern_test::TerrainGrid(8, 4), 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh->name());
    std::vector<int> t = c.mesh->triangles();
    EXPECT_EQ(t.size() / 3, c.triangles);
    const auto& v = c.mesh->vertices();
    const auto& n = c.mesh->normals();
    int against = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // Zero counts as a failure too, so a triangle without area is caught along with one that
      // faces inwards.
      if (Vector3::Dot(face, n[t[i]]) <= 0) ++against;
    }
    EXPECT_EQ(against, 0);
  }
}

}  // namespace obj_mesh_test
