/*
 * Checks the script-facing behaviour of three render components: particle systems that start and
 * stop together with those below them, a level-of-detail group that measures its renderers, and a
 * line that holds its points. The hierarchy matters in the first two, where calls reach child
 * objects and a copied group has to point at the renderers of the copy.
 */
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Primitives.h"
#include "engine/render/LODGroup.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace render_components_test {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

using RenderComponentsTest = lantern_test::EngineTest;

TEST_F(RenderComponentsTest, StopAndPlayReachTheSystemsUnderTheObjectUnlessToldOtherwise) {
  auto* root = GameObject::Create("Effect");
  auto* top = root->AddComponent<ParticleSystem>();
  auto* child = GameObject::Create("Sparks");
  child->transform()->SetParent(root->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  auto* grandchild = GameObject::Create("Smoke");
  grandchild->transform()->SetParent(child->transform());
  auto* smoke = grandchild->AddComponent<ParticleSystem>();
  EXPECT_TRUE(smoke->isPlaying()) << "added to an active object, it plays on awake at once";
  // Turning the setting off doesn't stop a system that already plays, hence the Stop after it.
  // Stopping the lowest system leaves those above it running.
  smoke->SetPlayOnAwake(false);
  smoke->Stop();
  EXPECT_TRUE(top->isPlaying());
  EXPECT_FALSE(smoke->isPlaying());

  top->Stop(false);
  EXPECT_FALSE(top->isPlaying());
  EXPECT_TRUE(sparks->isPlaying()) << "told to stop alone";
  // The top system is stopped already, and the call must still pass on to its children.
  top->Stop();
  EXPECT_FALSE(sparks->isPlaying());
  // Inactive by its own flag while its parents are active, so Play from the top has to pass over
  // it.
  grandchild->SetActive(false);
  top->Play();
  EXPECT_TRUE(top->isPlaying());
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_FALSE(smoke->isPlaying()) << "a system on an inactive object does not start";

  // Switched off and on again, a system that plays on awake starts again; one that does not, stays.
  root->SetActive(false);
  EXPECT_FALSE(sparks->isPlaying());
  // Its own flag is set while the root is still off, so it wakes along with the root, and only its
  // play-on-awake setting can keep it silent.
  grandchild->SetActive(true);
  root->SetActive(true);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_FALSE(smoke->isPlaying());

  EXPECT_TRUE(sparks->emission().enabled());
  // The setting is read back through a new emission() call, so it must live in the system and not
  // just in the object returned here.
  sparks->emission().SetEnabled(false);
  EXPECT_FALSE(sparks->emission().enabled());
}

TEST_F(RenderComponentsTest, ALodGroupMeasuresItsLevelsAndACopyKeepsItsOwnRenderers) {
  auto* root = GameObject::Create("Statue");
  root->transform()->SetPosition({10, 0, 0});
  root->transform()->SetLocalScale({2, 2, 2});
  GameObject* near_level = engine::CreatePrimitive(engine::PrimitiveType::Cube);
  // False keeps the local pose, so the cube sits at the root's origin and takes on its scale of 2.
  // Keeping the world pose would leave it at the world's origin.
  near_level->transform()->SetParent(root->transform(), false);
  GameObject* far_level = engine::CreatePrimitive(engine::PrimitiveType::Cube);
  far_level->transform()->SetParent(root->transform(), false);
  far_level->transform()->SetLocalPosition({0, 1, 0});
  auto* group = root->AddComponent<engine::LODGroup>();
  // Levels go from near to far with falling screen heights, 0.5 and then 0.1.
  group->SetLODs({engine::LOD(0.5f, {near_level->GetComponent<engine::Renderer>()}),
                  engine::LOD(0.1f, {far_level->GetComponent<engine::Renderer>()})});
  EXPECT_EQ(group->lodCount(), 2);
  EXPECT_FLOAT_EQ(group->GetLODs()[1].screenRelativeTransitionHeight, 0.1f);

  group->RecalculateBounds();
  // Two unit cubes one above the other, doubled: a box 2 wide and 4 high, centred half up the pair.
  EXPECT_EQ(group->localReferencePoint(), Vector3(0, 0.5f, 0));
  // In the root's own units the cubes span y from -0.5 to 1.5, which gives the centre 0.5 and the
  // side 2. The scale must not enter, or this would be 4.
  EXPECT_FLOAT_EQ(group->size(), 2.0f) << "the box's largest side, in the object's units";
  group->ForceLOD(1);
  EXPECT_EQ(group->forcedLOD(), 1);
  // -1 forces no level, which hands the choice back to the group.
  group->ForceLOD(-1);
  EXPECT_EQ(group->forcedLOD(), -1);

  auto* copy = engine::Object::Instantiate(root);
  auto lods = copy->GetComponent<engine::LODGroup>()->GetLODs();
  ASSERT_EQ(lods.size(), 2u);
  ASSERT_EQ(lods[1].renderers.size(), 1u);
  // The renderer's parent tells the two apart: a list copied as it stood would still lead to the
  // first statue's cube.
  EXPECT_EQ(lods[1].renderers[0]->gameObject()->transform()->parent(), copy->transform());
}

TEST_F(RenderComponentsTest, ALineKeepsItsPointsAndRefusesABadIndex) {
  auto* line = GameObject::Create("Beam")->AddComponent<engine::LineRenderer>();
  // A new line has two points, from the origin to one unit forward.
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), Vector3::forward());
  EXPECT_TRUE(line->useWorldSpace());
  // Growing keeps the points already there, as the read of point 0 below shows.
  line->SetPositionCount(3);
  line->SetPosition(2, {1, 2, 3});
  EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3));
  EXPECT_EQ(line->GetPosition(0), Vector3::zero());
  // With three points the valid indices are 0 to 2; one past the end and a negative index both
  // throw, for writing and for reading.
  EXPECT_THROW(line->SetPosition(3, Vector3::one()), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(line->GetPosition(-1), engine::ArgumentOutOfRangeException);
}

}  // namespace render_components_test
