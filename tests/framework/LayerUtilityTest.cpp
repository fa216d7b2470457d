/*
 * Pins down which layers the shared masks contain and what assigning a layer does to objects and
 * to the physics collision table. Expected masks are built bit by bit in the test rather than
 * copied from the code under test. The remaining cases go through SetLayer, which also sets up
 * ignored collision pairs as a side effect, so the order of calls within a test matters.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/LayerUtility.h"
#include "support/EngineTest.h"

#include <cstdint>
#include <initializer_list>

namespace layer_utility_test {

using engine::GameObject;
using framework::LayerUtility;

class LayerUtilityTest : public lantern_test::EngineTest {};

// Starts from all 32 bits and clears one per listed layer, so AllBut({2, 4}) is 0xFFFFFFEB, or -21
// once cast. The work is done unsigned because layer 31 would reach the sign bit.
int32_t AllBut(std::initializer_list<int> layers) {
  uint32_t mask = 0xffffffffu;
  for (int l : layers) mask &= ~(1u << l);
  return static_cast<int32_t>(mask);
}

TEST_F(LayerUtilityTest, TheMasksHoldTheirLayers) {
  EXPECT_EQ(LayerUtility::LocalHitMask, AllBut({2, 4, 24, 26, 27, 29, 30}));
  EXPECT_EQ(LayerUtility::PlayerBlockerMask, AllBut({2, 4, 22, 23, 27, 29, 30}));
  EXPECT_EQ(LayerUtility::SpawnBlockerMask, static_cast<int32_t>((1u << 21) | (1u << 28) | (1u << 30)));
  EXPECT_EQ(LayerUtility::HitMask, static_cast<int32_t>(static_cast<uint32_t>(LayerUtility::LocalHitMask) | (1u << 30)));
  EXPECT_TRUE(LayerUtility::IsLayerExcluded(30, LayerUtility::LocalHitMask));
  EXPECT_FALSE(LayerUtility::IsLayerExcluded(31, LayerUtility::LocalHitMask));
  // 62 modulo 32 is 30, so this must answer as layer 30 does above.
  EXPECT_TRUE(LayerUtility::IsLayerExcluded(30 + 32, LayerUtility::LocalHitMask)) << "modulo 32";
}

TEST_F(LayerUtilityTest, TheFirstSetLayerMakesThreeLayerPairsNeverCollide) {
  using engine::Physics;
  // Has to come before the SetLayer call: it shows that the pair still collides until then.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(30, 29));
  LayerUtility::SetLayer(GameObject::Create("any"), 0, false);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(30, 29));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(29, 30));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(29, 29));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(22, 23));
  // Ignoring 29 with 30 must not spill over to 30 with itself.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(30, 30));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(22, 22));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(28, 30));
}

TEST_F(LayerUtilityTest, SetLayerReachesTheWholeHierarchyOnlyWhenRecursive) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child");
  auto* grandchild = GameObject::Create("grandchild");
  child->transform()->SetParent(root->transform());
  grandchild->transform()->SetParent(child->transform());
  LayerUtility::SetLayer(root, 30, false);
  EXPECT_EQ(root->layer(), 30);
  EXPECT_EQ(child->layer(), 0);
  LayerUtility::SetLayer(root, 29, true);
  for (auto* g : {root, child, grandchild}) EXPECT_EQ(g->layer(), 29) << g->name();
}

TEST_F(LayerUtilityTest, ALayerOutsideTheRangeWritesOneErrorAndChangesNothing) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(root->transform());
  for (int bad : {32, -1}) {
    // Without clearing, the second pass would see the error of the first one too.
    log.Clear();
    // Recursive with a child on purpose: the range check must report once for the call, not once
    // per object.
    LayerUtility::SetLayer(root, bad, true);
    EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{LayerUtility::kLayerRangeError});
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(child->layer(), 0);
  }
}

}  // namespace layer_utility_test
