// The number, angle, bounds, mesh and hierarchy helpers of the LOD tools.

#include "LodTestScene.h"

#include "lod/tools/LodToolExtensions.h"

#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <numbers>

namespace lod_test {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using lod::LodToolExtensions;
using lod::ScreenSizeLodSwitcher;

// Runs the numeric helpers over tables of hand-worked values and the object helpers over small
// hierarchies built in the test. Several hierarchies hold a deactivated object, since some helpers
// count those and others skip them. Built-in meshes are shared, so the tests compare them by
// pointer. Removed children are counted only after a Step.
class LodToolHelpersTest : public LodTest {
 protected:
  static GameObject* Child(GameObject* parent, const std::string& name) {
    auto* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
  }
};

TEST_F(LodToolHelpersTest, AnglesWrapAndTurnIntoHeadings) {
  struct Case {
    float value, expected;
  };
  // Whole turns land on 0, not 360, so the result is at least 0 and below 360: -30 + 360 = 330,
  // and 720 gives 0.
  for (const Case& c : {Case{-30, 330}, Case{720, 0}, Case{359.5f, 359.5f}, Case{-720, 0}})
    EXPECT_FLOAT_EQ(LodToolExtensions::WrapAngle360(c.value), c.expected) << c.value;
  // Values that a step of 360 cannot move come back as they are.
  EXPECT_TRUE(std::isinf(LodToolExtensions::WrapAngle360(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(LodToolExtensions::WrapAngle360(std::nanf(""))));
  // Floats near 1e20 lie about 8.8e12 apart, so taking 360 off changes nothing, and a loop that
  // waited for the value to fall into range would never end.
  EXPECT_EQ(LodToolExtensions::WrapAngle360(1e20f), 1e20f);

  EXPECT_FLOAT_EQ(LodToolExtensions::RadiansToHeading(0), 90);
  EXPECT_NEAR(LodToolExtensions::RadiansToHeading(std::numbers::pi_v<float>), 270, 1e-3f);
  EXPECT_FLOAT_EQ(LodToolExtensions::DegreesToHeading(180), 270);
  EXPECT_FLOAT_EQ(LodToolExtensions::AbsDifference(350, 10), 340) << "no wrapping";
}

TEST_F(LodToolHelpersTest, ArcFractionCountsFromTheSmallerEnd) {
  struct Case {
    float angle, from, to, expected;
  };
  // The arc between 350 and 10 is the short one through 0, 20 degrees wide, and the fraction runs
  // from 350 in whichever order the ends are given: 5 lies 15 degrees along, so 15 / 20 = 0.75.
  // The result is -1 for an angle off the arc, for an arc of no width, and for 10, which is the
  // far end itself.
  for (const Case& c : {Case{5, 350, 10, 0.75f}, Case{5, 10, 350, 0.75f}, Case{355, 350, 10, 0.25f},
                        Case{10, 350, 10, -1}, Case{30, 0, 0, -1}, Case{45, 0, 90, 0.5f}, Case{200, 0, 90, -1}})
    EXPECT_FLOAT_EQ(LodToolExtensions::ArcFraction(c.angle, c.from, c.to), c.expected)
        << c.angle << " on " << c.from << ".." << c.to;
}

TEST_F(LodToolHelpersTest, RoundToTakesHalvesToEven) {
  struct Case {
    float value;
    int decimals;
    float expected;
  };
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. With one decimal 1.26 works
  // out as 12.6, rounded to 13, then 1.3.
  for (const Case& c : {Case{2.5f, 0, 2}, Case{3.5f, 0, 4}, Case{-2.5f, 0, -2}, Case{1.26f, 1, 1.3f},
                        Case{-1.26f, 1, -1.3f}, Case{2.4f, 0, 2}})
    EXPECT_FLOAT_EQ(LodToolExtensions::RoundTo(c.value, c.decimals), c.expected) << c.value;
}

TEST_F(LodToolHelpersTest, BoundsCornersAndPointsOfRenderers) {
  const Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));
  // The expected corners fit an index read as bits, 1 for the x maximum, 2 for y and 4 for z:
  // corner 6 is 2 + 4, so minimum x with maximum y and z.
  const auto corners = LodToolExtensions::BoundsCorners(box);
  EXPECT_EQ(corners[0], Vector3(0, 0, 0));
  EXPECT_EQ(corners[1], Vector3(2, 0, 0));
  EXPECT_EQ(corners[6], Vector3(0, 4, 6));
  EXPECT_EQ(corners[7], Vector3(2, 4, 6));
  const auto points = LodToolExtensions::BoundsPoints(box);
  EXPECT_EQ(points[0], box.center);
  EXPECT_EQ(points[1], corners[1]);
  EXPECT_EQ(points[7], corners[7]);
  EXPECT_EQ(points[8], box.min()) << "the minimum corner comes last";

  // Inactive renderers count; an object without any is a point at its position.
  GameObject* a = Drawn("A", Vector3(0, 0, 0));
  GameObject* b = Drawn("B", Vector3(4, 0, 0));
  // Keeps B at x = 4 in the world, so its sphere of radius 0.5 stretches the box to 4.5 even while
  // B is inactive.
  b->transform()->SetParent(a->transform(), true);
  b->SetActive(false);
  const Bounds around = LodToolExtensions::RendererBounds(a);
  EXPECT_EQ(around.min(), Vector3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(around.max(), Vector3(4.5f, 0.5f, 0.5f));
  auto* bare = GameObject::Create("Bare");
  bare->transform()->SetPosition(Vector3(7, 8, 9));
  EXPECT_EQ(LodToolExtensions::RendererBounds(bare), Bounds(Vector3(7, 8, 9), Vector3::zero()));
  EXPECT_EQ(LodToolExtensions::RendererBounds(nullptr), Bounds());
}

TEST_F(LodToolHelpersTest, MeshStatisticsOverHolders) {
  GameObject* root = Drawn("Root", Vector3::zero(), engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube));
  GameObject* hidden = Drawn("Hidden", Vector3::zero(), engine::BuiltinMeshes::Get(engine::PrimitiveType::Quad));
  hidden->transform()->SetParent(root->transform(), false);
  hidden->SetActive(false);
  // A filter without a mesh still counts as a filter and gives a null entry in CollectMeshes.
  Child(root, "Empty")->AddComponent<engine::MeshFilter>();

  EXPECT_EQ(LodToolExtensions::TriangleCount(*engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube)), 12);
  EXPECT_EQ(LodToolExtensions::VertexCount(*root), 24) << "active holders only";
  EXPECT_EQ(LodToolExtensions::FirstMesh(*root), engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube));
  const std::vector<Mesh*> all = LodToolExtensions::CollectMeshes(*root);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1], engine::BuiltinMeshes::Get(engine::PrimitiveType::Quad));
  EXPECT_EQ(all[2], nullptr);
  EXPECT_EQ(LodToolExtensions::CollectMeshes(*root, false).size(), 2u);
  EXPECT_TRUE(LodToolExtensions::CollectMeshes(*GameObject::Create("None")).empty());
  // The load and the text below include the hidden quad, unlike VertexCount above: 12 + 2
  // triangles and 24 + 4 vertices.
  EXPECT_FLOAT_EQ(LodToolExtensions::TriangleLoad(*root), (12.0f + 2.0f) / 65536);
  EXPECT_EQ(LodToolExtensions::MeshStatsText(*root),
            "3 mesh filters, 2 sub-meshes, 28 vertices, 14 triangles, size (1.0, 1.0, 1.0)");

  auto* skinned = new Mesh();
  skinned->SetBindposes({engine::Matrix4x4::identity()});
  EXPECT_TRUE(LodToolExtensions::IsSkinnedMesh(*skinned));
  EXPECT_FALSE(LodToolExtensions::IsSkinnedMesh(*engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube)));
}

TEST_F(LodToolHelpersTest, HierarchySearches) {
  auto* root = GameObject::Create("Root");
  GameObject* arm = Child(root, "Arm");
  GameObject* hand = Child(arm, "Hand");
  GameObject* other = Child(root, "Hand");
  other->SetActive(false);

  EXPECT_EQ(LodToolExtensions::RootObject(*hand), root);
  EXPECT_EQ(LodToolExtensions::FindAncestorNamed(*hand, "Arm"), arm);
  EXPECT_EQ(LodToolExtensions::FindAncestorNamed(*hand, "arm"), nullptr);
  // The order of the arguments matters: the first object can be its own answer, the second cannot,
  // and then root is not reported in its place.
  EXPECT_EQ(LodToolExtensions::CommonAncestor(*hand, arm), nullptr) << "a child and its parent";
  EXPECT_EQ(LodToolExtensions::CommonAncestor(*arm, hand), arm) << "a parent and its child";
  EXPECT_EQ(LodToolExtensions::CommonAncestor(*hand, other), root);
  EXPECT_EQ(LodToolExtensions::CommonAncestor(*hand, nullptr), nullptr);
  EXPECT_EQ(LodToolExtensions::FindDescendantObject(*root, "Hand"), hand) << "depth first";
  EXPECT_EQ(LodToolExtensions::FindDescendantObject(*root, "Root"), root);
  EXPECT_EQ(LodToolExtensions::FindDescendantContaining(*root->transform(), "an"), hand->transform());
  EXPECT_EQ(LodToolExtensions::FindDescendantContaining(*root->transform(), "AN"), nullptr) << "ordinal";

  EXPECT_TRUE(LodToolExtensions::IsNameUnique(*root, "Arm"));
  EXPECT_TRUE(LodToolExtensions::IsNameUnique(*root, "Leg"));
  EXPECT_FALSE(LodToolExtensions::IsNameUnique(*root, "Hand"));
  EXPECT_EQ(LodToolExtensions::RenameIfDuplicate(*arm, *root, 4), 4);
  // The number is raised before it is used, so Hand becomes Hand_5 and 5 comes back, while Arm,
  // already unique, got its 4 back unchanged.
  EXPECT_EQ(LodToolExtensions::RenameIfDuplicate(*other, *root, 4), 5);
  EXPECT_EQ(other->name(), "Hand_5");

  // With true only inactive children go, so this call must come before the one that empties the
  // root.
  LodToolExtensions::RemoveChildren(*root, true);
  engine::Application::Step();
  ASSERT_EQ(root->transform()->childCount(), 1) << "the inactive child went";
  EXPECT_EQ(root->transform()->GetChild(0), arm->transform());
  LodToolExtensions::RemoveChildren(*root, false);
  engine::Application::Step();
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(LodToolHelpersTest, SetMeshesAtALevelAddsASwitcher) {
  Mesh* sphere = engine::BuiltinMeshes::Get(engine::PrimitiveType::Sphere);
  Mesh* cube = engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube);
  GameObject* rock = Drawn("Rock");
  // Level 2 makes the new switcher grow to three levels: the holder's sphere becomes level 0,
  // level 1 stays empty, and two thresholds of 0 go with them. The holder keeps showing the
  // sphere.
  LodToolExtensions::SetMeshes(*rock, {cube}, true, 2);
  auto* switcher = rock->GetComponent<ScreenSizeLodSwitcher>();
  ASSERT_NE(switcher, nullptr);
  ASSERT_EQ(switcher->levelMeshes.size(), 3u);
  EXPECT_EQ(switcher->GetLevelMesh(0), sphere);
  EXPECT_EQ(switcher->GetLevelMesh(1), nullptr);
  EXPECT_EQ(switcher->GetLevelMesh(2), cube);
  EXPECT_EQ(*switcher->thresholds, (std::vector<float>{0, 0}));
  EXPECT_EQ(rock->GetComponent<engine::MeshFilter>()->sharedMesh(), sphere);

  LodToolExtensions::SetMeshes(*rock, {cube});
  EXPECT_EQ(rock->GetComponent<engine::MeshFilter>()->sharedMesh(), cube) << "level 0 is the holder's own";
  LodToolExtensions::SetMeshes(*rock, {});
  EXPECT_EQ(rock->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
  EXPECT_EQ(switcher->GetLevelMesh(0), nullptr);
}

TEST_F(LodToolHelpersTest, TransformedCopyLeavesTheSourceAlone) {
  Mesh* cube = engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube);
  const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
  // Scale comes first, then the turn, then the move: the doubled x side ends up along z, and the
  // centre at y = 5.
  Mesh* copy = LodToolExtensions::TransformedMeshCopy(*cube, Vector3(2, 1, 1), turn, Vector3(0, 5, 0));
  ASSERT_NE(copy, cube);
  EXPECT_EQ(cube->bounds(), Bounds(Vector3::zero(), Vector3::one()));
  EXPECT_NEAR(copy->bounds().center.y, 5, 1e-5f);
  EXPECT_NEAR(copy->bounds().size().z, 2, 1e-5f) << "x scaled, then turned onto z";
  for (size_t i = 0; i < cube->normals().size(); ++i) {
    const Vector3 expected = turn * cube->normals()[i];
    EXPECT_NEAR((copy->normals()[i] - expected).magnitude(), 0, 1e-5f);
  }
}

}  // namespace
}  // namespace lod_test
