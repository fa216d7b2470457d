/*
 * Checks the built-in primitive meshes as data, on objects made by CreatePrimitive, and as named
 * by scene files. The first test walks the geometry of each shape, including the winding of its
 * triangles. The other two compare pointers to show that objects refer to the one shared mesh, and
 * that editing through MeshFilter::mesh() leaves that mesh alone.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Primitives.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace builtin_meshes_test {

using engine::BuiltinMeshes;
using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

using BuiltinMeshesTest = lantern_test::EngineTest;

TEST_F(BuiltinMeshesTest, EachShapeHasItsSizeNormalsUvsAndOutwardFaces) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
    int vertices;  // 0: not fixed by the platform
  };
  // The cube has 4 vertices for each of its 6 faces, 24 in all, because faces that meet at a
  // corner need different normals there. The plane's 121 fits a grid of 11 by 11.
  const Case cases[] = {
      {PrimitiveType::Cube, {1, 1, 1}, 24},    {PrimitiveType::Sphere, {1, 1, 1}, 0},
      {PrimitiveType::Capsule, {1, 2, 1}, 0},  {PrimitiveType::Cylinder, {1, 2, 1}, 0},
      {PrimitiveType::Plane, {10, 0, 10}, 121}, {PrimitiveType::Quad, {1, 1, 0}, 4},
  };
  for (const Case& c : cases) {
    Mesh* mesh = BuiltinMeshes::Get(c.type);
    // Stops the test here, as all that follows reads through the pointer.
    ASSERT_NE(mesh, nullptr);
    SCOPED_TRACE(mesh->name());
    // Compares addresses, not contents: a second call must not build another mesh.
    EXPECT_EQ(BuiltinMeshes::Get(c.type), mesh) << "one shared mesh";
    EXPECT_EQ(BuiltinMeshes::Find(mesh->name()), mesh);
    if (c.vertices > 0) {
      EXPECT_EQ(mesh->vertexCount(), c.vertices);
    }
    EXPECT_EQ(mesh->bounds().size(), c.size);
    EXPECT_EQ(mesh->bounds().center, Vector3::zero());
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    // Every triangle is clockwise seen from the side its vertices' normals point to.
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    std::vector<int> t = mesh->triangles();
    ASSERT_FALSE(t.empty());
    int inward = 0;
    // Three indices make a triangle, so i steps from one triangle's first corner to the next.
    for (size_t i = 0; i < t.size(); i += 3) {
      // With clockwise corners this product points to the viewer's side. For (0,0,0), (0,1,0),
      // (1,1,0) the edges are (0,1,0) and (1,1,0), which gives (0,0,-1), the side a normal of
      // Vector3::back() faces.
      Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // The three normals are summed because on a curved shape they differ, and the sign of the
      // product is all that matters. A triangle with almost no area has no usable direction and
      // counts as a failure as well.
      if (face.magnitude() < 1e-7f || Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << "of " << t.size() / 3 << " triangles";
  }
  EXPECT_EQ(BuiltinMeshes::Find("Teapot"), nullptr);
}

TEST_F(BuiltinMeshesTest, APrimitiveDrawsItsSharedMeshAndASpheresRendererHasSizeOne) {
  // The object is moved off the origin so that the renderer's bounds, which follow the object, can
  // be told from the mesh's own, which stay centred on zero.
  engine::GameObject* sphere = engine::CreatePrimitive(PrimitiveType::Sphere);
  sphere->transform()->SetPosition({3, 4, 5});
  auto* filter = sphere->GetComponent<engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->sharedMesh(), BuiltinMeshes::Get(PrimitiveType::Sphere));
  auto* renderer = sphere->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->bounds().size(), Vector3::one());
  EXPECT_EQ(renderer->bounds().center, Vector3(3, 4, 5));
  // mesh() gives the filter a mesh of its own before the change, whereas sharedMesh() returned the
  // common one. Emptying the common one would change every object that draws a sphere.
  filter->mesh()->SetVertices({});
  EXPECT_EQ(BuiltinMeshes::Get(PrimitiveType::Sphere)->bounds().size(), Vector3::one())
      << "a change through mesh() stays with the object";
}

// One known and one unknown name in the same file: the unknown one leaves its filter without a
// mesh and logs one warning, and both objects are still built.
TEST_F(BuiltinMeshesTest, SceneFilesNameABuiltInMesh) {
  auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Ball", "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"builtin": "Sphere"}}},
                                      {"type": "MeshRenderer"}]},
      {"name": "Odd", "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"builtin": "Teapot"}}}]}]})");
  auto roots = engine::SceneLoader::BuildScene(doc, "builtin.json");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->GetComponent<engine::MeshFilter>()->sharedMesh(), BuiltinMeshes::Get(PrimitiveType::Sphere));
  EXPECT_EQ(roots[0]->GetComponent<engine::MeshRenderer>()->bounds().size(), Vector3::one());
  EXPECT_EQ(roots[1]->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("no built-in mesh is named 'Teapot'"));
}

}  // namespace builtin_meshes_test
