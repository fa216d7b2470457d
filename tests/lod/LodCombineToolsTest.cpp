// Combining the meshes under an object: batches under the vertex limit, lightmap groups,
// mirrored sources, exclusions, where the result goes, and skinned batches with rigid parts.

#include "LodTestScene.h"

#include "lod/tools/LodToolExtensions.h"

#include "engine/core/ApplicationException.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace lod_test {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using lod::LodToolExtensions;

// Checks what combining does to the scene and to the mesh data, by building small hierarchies and
// calling CombineMeshes on their root. Strip makes flat meshes whose vertex counts and positions
// are easy to predict, and Part hangs them under a parent with the fixture's shared material. The
// tests then read the returned meshes together with the scene: which object received the result,
// and which sources were switched off. Merged vertices are expected in source order, so a fixed
// index such as 4 is the first vertex of the second source when the first has four.
class LodCombineToolsTest : public LodTest {
 protected:
  // A strip of triangles over `vertices` vertices along x, facing -z, with normals unless asked.
  static Mesh* Strip(const std::string& name, int vertices, bool normals = true) {
    auto* mesh = new Mesh();
    mesh->SetName(name);
    std::vector<Vector3> positions;
    for (int i = 0; i < vertices; ++i) positions.emplace_back(static_cast<float>(i / 2), static_cast<float>(i % 2), 0);
    mesh->SetVertices(positions);
    std::vector<int> triangles;
    // Steps by two, so each triangle starts on an even vertex. Three vertices give {0, 1, 2}
    // alone; four give the same triangle plus the closing {1, 3, 2} from the next line, which
    // brings in the last vertex of an even count.
    for (int i = 0; i + 2 < vertices; i += 2) triangles.insert(triangles.end(), {i, i + 1, i + 2});
    if (vertices % 2 == 0 && vertices >= 4) triangles.insert(triangles.end(), {vertices - 3, vertices - 1, vertices - 2});
    mesh->SetTriangles(triangles);
    if (normals) mesh->RecalculateNormals();
    return mesh;
  }
  GameObject* Part(GameObject* parent, const std::string& name, Mesh* mesh, const Vector3& at = Vector3::zero()) {
    GameObject* g = Drawn(name, at, mesh);
    g->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    // Keeps the world position while parenting, so the position passed in is a world position
    // whatever the parent's own transform is.
    if (parent != nullptr) g->transform()->SetParent(parent->transform(), true);
    return g;
  }

  void SetUp() override {
    LodTest::SetUp();
    // Must exist before a test calls Part, which puts it on each renderer it makes. Because the
    // sources share it, their triangles can end up under a single material entry.
    material = new engine::Material();
  }

  engine::Material* material = nullptr;
};

// Each source has 40000 vertices and fits a batch alone, but together they make 80000, so the
// second has to open a new batch. The returned list is in the order of the batch numbers.
TEST_F(LodCombineToolsTest, MeshesPastTheVertexLimitGoIntoNumberedBatches) {
  auto* pile = GameObject::Create("Pile");
  GameObject* a = Part(pile, "A", Strip("a", 40000));
  GameObject* b = Part(pile, "B", Strip("b", 40000), Vector3(0, 0, 5));
  const std::vector<Mesh*> meshes = LodToolExtensions::CombineMeshes(*pile);
  ASSERT_EQ(meshes.size(), 2u);
  GameObject* first = GameObject::Find("Pile/Combined batch 1");
  GameObject* second = GameObject::Find("Pile/Combined batch 2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetComponent<engine::MeshFilter>()->sharedMesh(), meshes[0]);
  EXPECT_EQ(second->GetComponent<engine::MeshFilter>()->sharedMesh(), meshes[1]);
  EXPECT_EQ(meshes[0]->vertexCount(), 40000);
  // Strip leaves z at 0 and only B's transform stands at 5, so this value shows that the transform
  // was baked into the vertices.
  EXPECT_FLOAT_EQ(meshes[1]->bounds().center.z, 5) << "placed in the target's space";
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pile->GetComponent<engine::MeshFilter>(), nullptr) << "the batches hold the meshes";
  EXPECT_TRUE(pile->activeSelf()) << "the sources' parent holds the batches: it stays";
}

// Three is met first and sets the lightmap to 3. None has no index set and joins it, giving 4 + 4
// = 8 vertices, while Five, on lightmap 5, is left as it was: active and still drawing.
TEST_F(LodCombineToolsTest, PlainMeshesMergeWithinTheFirstLightmapMet) {
  auto* room = GameObject::Create("Room");
  GameObject* three = Part(room, "Three", Strip("three", 4));
  GameObject* five = Part(room, "Five", Strip("five", 4));
  GameObject* none = Part(room, "None", Strip("none", 4));
  three->GetComponent<engine::MeshRenderer>()->SetLightmapIndex(3);
  three->GetComponent<engine::MeshRenderer>()->SetLightmapScaleOffset(engine::Vector4(0.5f, 0.5f, 0.25f, 0));
  three->GetComponent<engine::MeshFilter>()->sharedMesh()->SetUv2(std::vector<engine::Vector2>(4, {1, 1}));
  five->GetComponent<engine::MeshRenderer>()->SetLightmapIndex(5);

  const std::vector<Mesh*> meshes = LodToolExtensions::CombineMeshes(*room);
  ASSERT_EQ(meshes.size(), 1u);
  EXPECT_EQ(meshes[0]->vertexCount(), 8);
  auto* renderer = room->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr) << "the object without a renderer takes the mesh itself";
  EXPECT_EQ(renderer->lightmapIndex(), 3);
  EXPECT_EQ(renderer->sharedMaterials(), std::vector<engine::Material*>{material});
  // The source coordinate (1, 1) is scaled by (0.5, 0.5) and shifted by (0.25, 0), which gives
  // (0.75, 0.5). Vertex 4 is the first of None, which has no second coordinates; it is filled with
  // zeros so that the channel stays as long as the vertex list.
  EXPECT_EQ(meshes[0]->uv2()[0], engine::Vector2(0.75f, 0.5f)) << "into the lightmap's part";
  EXPECT_EQ(meshes[0]->uv2()[4], engine::Vector2(0, 0));
  EXPECT_FALSE(three->activeSelf());
  EXPECT_FALSE(none->activeSelf());
  EXPECT_TRUE(five->activeSelf());
  EXPECT_TRUE(five->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(LodCombineToolsTest, MirroredSourcesReverseTheirWindingAndExcludedSubmeshesStay) {
  auto* shelf = GameObject::Create("Shelf");
  GameObject* flipped = Part(shelf, "Flipped", Strip("flip", 3));
  flipped->transform()->SetLocalScale(Vector3(-1, 1, 1));
  Mesh* twoParts = Strip("two", 4);
  // The count is raised first, since sub-mesh 1 must exist before triangles can be written to it.
  twoParts->SetSubMeshCount(2);
  twoParts->SetTriangles({0, 1, 2}, 0);
  twoParts->SetTriangles({1, 3, 2}, 1);
  GameObject* kept = Part(shelf, "Kept", twoParts, Vector3(0, 0, 3));
  kept->GetComponent<engine::MeshRenderer>()->SetSharedMaterials({material, material});

  // The exclusion is written as object name, mesh name and sub-mesh index joined by underscores,
  // so this one leaves out only the triangle {1, 3, 2} of Kept. What remains is one triangle from
  // each source, six indices in all.
  const std::vector<Mesh*> meshes = LodToolExtensions::CombineMeshes(*shelf, {"Kept_two_1"}, true);
  ASSERT_EQ(meshes.size(), 1u);
  const std::vector<int> triangles = meshes[0]->triangles();
  ASSERT_EQ(triangles.size(), 6u);
  // A scale of -1 along x turns the triangle's facing round. Swapping its last two indices turns
  // it back, so {0, 1, 2} becomes {0, 2, 1} and still faces -z.
  EXPECT_EQ((std::vector<int>(triangles.begin(), triangles.begin() + 3)), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(meshes[0]->vertices()[1], Vector3(0, 1, 0));
  EXPECT_EQ(meshes[0]->vertices()[2], Vector3(-1, 0, 0)) << "mirrored by its scale";
  EXPECT_FALSE(flipped->activeSelf());
  EXPECT_TRUE(kept->activeSelf()) << "a sub-mesh of it was left out";
}

// Rock draws a mesh itself, so the result goes to a new object beside it, with Rock's own 4
// vertices and Pebble's 4. The plain name is already taken by an object at the scene root, not
// under Shelf, and that is enough to make the new one take the suffix _0.
TEST_F(LodCombineToolsTest, ADrawingObjectGetsANumberedSiblingAndNothingToCombineIsAnError) {
  auto* shelf = GameObject::Create("Shelf");
  GameObject* rock = Part(shelf, "Rock", Strip("rock", 4));
  Part(rock, "Pebble", Strip("pebble", 4));
  GameObject::Create("Rock_Combined");
  LodToolExtensions::CombineMeshes(*rock);
  GameObject* sibling = GameObject::Find("Shelf/Rock_Combined_0");
  ASSERT_NE(sibling, nullptr);
  EXPECT_EQ(sibling->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 8);
  EXPECT_FALSE(rock->activeSelf());

  EXPECT_THROW(LodToolExtensions::CombineMeshes(*GameObject::Create("Empty")), engine::ApplicationException);
}

// The skin brings 4 vertices bound to the hip and the hat brings 3 without weights. The hat's
// transform is appended as bone 1 with a bind pose, and its vertices get full weight on it, so the
// hat can still move by itself after merging.
TEST_F(LodCombineToolsTest, APlainMeshJoinsASkinnedOneOnABoneOfItsOwn) {
  auto* figure = GameObject::Create("Figure");
  auto* body = GameObject::Create("Body");
  body->transform()->SetParent(figure->transform(), false);
  auto* hip = GameObject::Create("Hip")->transform();
  hip->SetParent(figure->transform(), false);
  Mesh* skin = Strip("skin", 4);
  skin->SetBindposes({engine::Matrix4x4::identity()});
  skin->SetBoneWeights(std::vector<engine::BoneWeight>(4, engine::BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}));
  auto* skinned = body->AddComponent<engine::SkinnedMeshRenderer>();
  skinned->SetSharedMesh(skin);
  skinned->SetBones({hip});
  skinned->SetSharedMaterial(material);
  GameObject* hat = Part(figure, "Hat", Strip("hat", 3), Vector3(0, 2, 0));

  const std::vector<Mesh*> meshes = LodToolExtensions::CombineMeshes(*figure);
  ASSERT_EQ(meshes.size(), 1u);
  auto* combined = figure->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->sharedMesh(), meshes[0]);
  ASSERT_EQ(combined->bones().size(), 2u);
  EXPECT_EQ(combined->bones()[0].get(), hip);
  EXPECT_EQ(combined->bones()[1].get(), hat->transform());
  ASSERT_EQ(meshes[0]->boneWeights().size(), 7u);
  EXPECT_EQ(meshes[0]->boneWeights()[4].boneIndex0, 1);
  EXPECT_EQ(meshes[0]->boneWeights()[4].weight0, 1);
  EXPECT_EQ(meshes[0]->bindposes().size(), 2u);
  EXPECT_EQ(meshes[0]->vertices()[4], Vector3(0, 2, 0)) << "in the target's space";
  EXPECT_FALSE(body->activeSelf());
  // The hat's transform now serves as a bone, so the check is on its renderer, whereas the body is
  // deactivated as a whole.
  EXPECT_FALSE(hat->GetComponent<engine::MeshRenderer>()->enabled());
}

// One part has four weights and the other none, leaving 4 weights for 8 vertices. Such a list
// cannot be matched to the vertices, so the weights are dropped with a warning, while the geometry
// and the bone list are kept.
TEST_F(LodCombineToolsTest, SkinnedMeshesWhoseWeightsDoNotLineUpGiveAMeshWithoutWeights) {
  auto* figure = GameObject::Create("Figure");
  auto* bone = GameObject::Create("Bone")->transform();
  bone->SetParent(figure->transform(), false);
  for (bool weighted : {true, false}) {
    auto* part = GameObject::Create(weighted ? "Weighted" : "Unweighted");
    part->transform()->SetParent(figure->transform(), false);
    Mesh* mesh = Strip(part->name(), 4);
    mesh->SetBindposes({engine::Matrix4x4::identity()});
    if (weighted) mesh->SetBoneWeights(std::vector<engine::BoneWeight>(4, engine::BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}));
    auto* renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones({bone});
    renderer->SetSharedMaterial(material);
  }
  const std::vector<Mesh*> meshes = LodToolExtensions::CombineMeshes(*figure);
  ASSERT_EQ(meshes.size(), 1u);
  EXPECT_EQ(meshes[0]->vertexCount(), 8);
  EXPECT_TRUE(meshes[0]->boneWeights().empty());
  EXPECT_EQ(log.Texts(engine::LogType::Warning), std::vector<std::string>{LodToolExtensions::kBoneWeightWarning});
  EXPECT_EQ(figure->GetComponent<engine::SkinnedMeshRenderer>()->bones().size(), 1u) << "one bone, shared";
}

// If the missing normals were just skipped, Lit's four would slide onto vertices 0 to 3, which
// belong to Bare. The gap is therefore filled with computed normals. Lit's point along +y, which
// its flat triangles could not yield, so finding them at 4 to 7 proves they were copied.
TEST_F(LodCombineToolsTest, AMeshWithoutNormalsKeepsTheChannelsInLine) {
  auto* shelf = GameObject::Create("Shelf");
  Part(shelf, "Bare", Strip("bare", 4, false));
  Mesh* lit = Strip("lit", 4);
  std::vector<Vector3> normals(4, Vector3(0, 1, 0));
  lit->SetNormals(normals);
  Part(shelf, "Lit", lit, Vector3(10, 0, 0));
  const std::vector<Mesh*> meshes = LodToolExtensions::CombineMeshes(*shelf);
  ASSERT_EQ(meshes.size(), 1u);
  const std::vector<Vector3>& combined = meshes[0]->normals();
  ASSERT_EQ(combined.size(), 8u);
  for (int v = 0; v < 4; ++v) EXPECT_NEAR(std::fabs(combined[v].z), 1, 1e-5f) << "computed from its triangles";
  for (int v = 4; v < 8; ++v) EXPECT_EQ(combined[v], Vector3(0, 1, 0)) << "the second mesh's own";
}

}  // namespace
}  // namespace lod_test
