/*
 * Checks that physics components work when they come from scene data or from a copy instead of
 * being added by hand. The first test builds a scene from JSON, reads some fields back, then lets
 * time pass and uses the objects together: a body falls, a controller walks and a ray finds a
 * trigger. The second copies a falling ball and checks that both land separately.
 */
#include "PhysicsFixture.h"

#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

namespace lantern_test {
namespace {

using engine::Vector3;

class PhysicsSceneTest : public PhysicsTest {};

TEST_F(PhysicsSceneTest, SceneFilesSetUpCollidersBodiesAndControllers) {
  auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
      {"name": "Crate", "position": [3, 4, 0], "layer": 8,
       "components": [{"type": "BoxCollider"},
                      {"type": "Rigidbody", "fields": {"mass": 4, "drag": 0.5, "constraints": 112}}]},
      {"name": "Coin", "position": [-3, 0.5, 0],
       "components": [{"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}}]},
      {"name": "Player",
       "components": [{"type": "CharacterController",
                       "fields": {"height": 1.8, "radius": 0.45, "center": [0, 0.9, 0], "stepOffset": 0.4}}]}
    ]})");
  // The roots come in the order of the file: 0 floor, 1 crate, 2 coin, 3 player.
  auto roots = engine::SceneLoader::BuildScene(doc, "physics.json");
  ASSERT_EQ(roots.size(), 4u);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
  auto* crate = roots[1]->GetComponent<engine::Rigidbody>();
  ASSERT_NE(crate, nullptr);
  EXPECT_FLOAT_EQ(crate->mass(), 4.0f);
  EXPECT_TRUE(crate->freezeRotation());
  EXPECT_TRUE(roots[2]->GetComponent<engine::Collider>()->isTrigger());
  auto* cc = roots[3]->GetComponent<engine::CharacterController>();
  EXPECT_FLOAT_EQ(cc->stepOffset(), 0.4f);

  engine::Application::StepSeconds(3);
  // The floor's top is at y = 0 and the crate's box, given no size, is 1 high, so its centre comes
  // to rest at 0.5.
  EXPECT_NEAR(roots[1]->transform()->position().y, 0.5f, 0.05f);
  for (int i = 0; i < 10; ++i) cc->Move({-0.1f, -0.05f, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->transform()->position().x, -1.0f, 1e-3f);
  engine::RaycastHit hit;
  // Along this line the coin's near side is at x = -3.3, ahead of the player, now at x = -1. The
  // coin is a trigger, so this also relies on triggers being hit by default.
  ASSERT_TRUE(engine::Physics::Raycast(Vector3(-10, 0.5f, 0), Vector3::right(), hit));
  EXPECT_EQ(hit.collider()->gameObject(), roots[2]);
}

TEST_F(PhysicsSceneTest, InstantiatedCopiesCollideOnTheirOwn) {
  Floor();
  auto* original = engine::GameObject::Create("Ball");
  original->transform()->SetPosition({0, 5, 0});
  original->AddComponent<engine::SphereCollider>();
  original->AddComponent<engine::Rigidbody>()->SetMass(2);
  auto* copy = engine::Object::Instantiate(original, Vector3(5, 5, 0), engine::Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->GetComponent<engine::Rigidbody>()->mass(), 2.0f);
  engine::Application::StepSeconds(3);
  EXPECT_NEAR(original->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.05f);
  // The copy has to fall straight down at its own x, 5 m from the original.
  EXPECT_NEAR(copy->transform()->position().x, 5.0f, 0.01f);
}

}  // namespace
}  // namespace lantern_test
