/*
 * Checks terrain data read from JSON text, ready-made primitive objects, and the lookup between
 * layer names and numbers. The terrain tests follow a description through to blend weights and
 * sampled heights, and broken descriptions to a null result with one logged error. Primitives are
 * checked by their components and by casting rays at them, with SyncTransforms called after each
 * move so that the rays meet the new positions.
 */
#include "PhysicsFixture.h"

#include "engine/core/Exceptions.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/Terrain.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

namespace lantern_test {
namespace {

using engine::Vector3;

class TerrainAndPrimitivesTest : public PhysicsTest {};

TEST_F(TerrainAndPrimitivesTest, TerrainDataFromItsDescription) {
  // The 12 weights run row by row with the layer changing fastest, at index (y * 2 + x) * 3 +
  // layer. Heights are fractions of the size's y, so 1 means 20.
  auto* data = engine::TerrainData::FromJsonText(R"({
      "size": [100, 20, 50], "alphamapWidth": 2, "alphamapHeight": 2,
      "splatPrototypes": [{"texture": "Grass"}, {"texture": "Rock"}, {"texture": "Sand"}],
      "alphamaps": [1, 0, 0,   0, 1, 0,
                    0, 0.5, 0.5, 0.2, 0.2, 0.6],
      "heightmapResolution": 2, "heights": [0, 1, 0, 1]})",
                                                 "test terrain");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->size(), Vector3(100, 20, 50));
  EXPECT_EQ(data->alphamapWidth(), 2);
  EXPECT_EQ(data->alphamapHeight(), 2);
  EXPECT_EQ(data->alphamapLayers(), 3);
  EXPECT_EQ(data->splatPrototypes()[1].texture, "Rock");
  auto block = data->GetAlphamaps(1, 1, 1, 1);
  EXPECT_EQ(block.width, 1);
  EXPECT_EQ(block.layers, 3);
  // Indices count from the block's own corner: this is x = 1, y = 1, layer 2 of the whole map,
  // index (1 * 2 + 1) * 3 + 2 = 11, the last weight.
  EXPECT_FLOAT_EQ(block(0, 0, 2), 0.6f);
  auto all = data->GetAlphamaps(0, 0, 2, 2);
  // Index (1 * 2 + 0) * 3 + 1 = 7 holds 0.5. With x and y swapped it would be index 4, which holds
  // 1.
  EXPECT_FLOAT_EQ(all(1, 0, 1), 0.5f);  // [y, x, layer]
  // Starting at x = 1 with width 2 runs past the map's width of 2, and that throws instead of
  // being clipped.
  EXPECT_THROW(data->GetAlphamaps(1, 1, 2, 1), engine::ArgumentException);

  auto* go = engine::GameObject::Create("Terrain");
  // The offset shows which frame SampleHeight uses: world x = 60 is 50 from the terrain's edge,
  // half of 100, giving 0.5 * 20 = 10. The object's own height of 5 is not added.
  go->transform()->SetPosition({10, 5, 0});
  auto* terrain = go->AddComponent<engine::Terrain>();
  terrain->SetTerrainData(data);
  EXPECT_EQ(engine::Terrain::activeTerrain(), terrain);
  // Heights rise from 0 at the left edge to 20 at the right; half way across is 10.
  EXPECT_NEAR(terrain->SampleHeight({60, 0, 25}), 10.0f, 1e-4f);
  go->SetActive(false);
  EXPECT_EQ(engine::Terrain::activeTerrain(), nullptr);
}

TEST_F(TerrainAndPrimitivesTest, BadTerrainDescriptionsGiveAnErrorLineAndNoData) {
  // In order: no JSON at all, an array at the top, a size with two numbers, a negative width, two
  // weights where 1 * 1 * 1 = 1 is expected, a prototype without a texture, and a height that is
  // no number.
  const char* cases[] = {
      "not json",
      R"([1, 2])",
      R"({"size": [1, 2]})",
      R"({"alphamapWidth": -1})",
      R"({"alphamapWidth": 1, "alphamapHeight": 1, "splatPrototypes": [{"texture": "A"}], "alphamaps": [1, 2]})",
      R"({"splatPrototypes": [{"name": "A"}]})",
      R"({"heightmapResolution": 2, "heights": [0, "x", 0, 0]})",
  };
  for (const char* text : cases) {
    // Cleared for each case, so that the count of one below belongs to this text alone.
    log.Clear();
    EXPECT_EQ(engine::TerrainData::FromJsonText(text, "bad.json"), nullptr) << text;
    EXPECT_EQ(log.ErrorCount(), 1) << text;
    EXPECT_TRUE(log.Contains("bad.json")) << text;
  }
}

TEST_F(TerrainAndPrimitivesTest, PrimitivesCarryThePlatformsMeshRendererAndColliders) {
  auto* cube = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
  EXPECT_EQ(cube->name(), "Cube");
  // Transform, mesh filter, mesh renderer, collider: as the platform makes them.
  ASSERT_EQ(cube->components().size(), 4u);
  EXPECT_NE(dynamic_cast<engine::MeshFilter*>(cube->components()[1]), nullptr);
  EXPECT_NE(dynamic_cast<engine::MeshRenderer*>(cube->components()[2]), nullptr);
  EXPECT_NE(dynamic_cast<engine::BoxCollider*>(cube->components()[3]), nullptr);
  ASSERT_NE(cube->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(cube->GetComponent<engine::BoxCollider>()->bounds().size(), Vector3::one());
  auto* sphere = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
  EXPECT_FLOAT_EQ(sphere->GetComponent<engine::SphereCollider>()->radius(), 0.5f);
  // A cylinder gets a capsule collider too, with the same measures as the capsule's.
  for (auto type : {engine::PrimitiveType::Capsule, engine::PrimitiveType::Cylinder}) {
    auto* go = engine::CreatePrimitive(type);
    auto* capsule = go->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule->height(), 2.0f);
  }
  auto* plane = engine::CreatePrimitive(engine::PrimitiveType::Plane);
  plane->transform()->SetPosition({0, -3, 0});
  engine::RaycastHit hit;
  engine::Physics::SyncTransforms();
  // The ray comes down just inside the plane's corner, which checks its extent, and passes clear
  // of the primitives left at the origin.
  ASSERT_TRUE(engine::Physics::Raycast(Vector3(4.9f, 10, 4.9f), Vector3::down(), hit));
  EXPECT_EQ(hit.collider()->gameObject(), plane);
  auto* quad = engine::CreatePrimitive(engine::PrimitiveType::Quad);
  // Far enough along z that both rays below, running between z = 15 and z = 25, can meet nothing
  // but the quad.
  quad->transform()->SetPosition({0, 0, 20});
  engine::Physics::SyncTransforms();
  // The quad faces -z: hit from the front, not from behind.
  EXPECT_TRUE(engine::Physics::Raycast(Vector3(0, 0, 15), Vector3::forward(), 10));
  EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 0, 25), Vector3::back(), 10));
}

TEST_F(TerrainAndPrimitivesTest, LayerNamesComeFromTheLayersFile) {
  EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(engine::LayerMask::NameToLayer("No Such Layer"), -1);
  EXPECT_EQ(engine::LayerMask::LayerToName(5), "UI");
  // Layer 28 is a valid number without a name and 32 is past the last layer, 31. Both give an
  // empty name.
  EXPECT_EQ(engine::LayerMask::LayerToName(28), "");
  EXPECT_EQ(engine::LayerMask::LayerToName(32), "");
  // An unknown name adds no bit: its -1 must not be used as a shift. The result is 1 + 16 = 17.
  EXPECT_EQ(engine::LayerMask::GetMask("Default", "Water", "Nothing"), (1 << 0) | (1 << 4));
  // Failed lookups are ordinary answers and log no error.
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace lantern_test
