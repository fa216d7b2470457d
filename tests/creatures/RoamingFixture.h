#pragma once
// The roaming creature tests' world: the creature floor with a player that has a character
// controller on its own layer, roaming creatures copied from the prefab of the resources folder,
// and walls on the sight layer.

#include "CreatureFixture.h"
#include "creatures/RoamingCreatureAI.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Resources.h"

#include <functional>

namespace creatures_test {

class RoamingTest : public CreatureTest {
 protected:
  using Creature = creatures::RoamingCreatureAI;
  // The prefab's perception mask is the player's layer, its sight mask the walls' layer.
  static constexpr int kPlayerLayer = 8;
  static constexpr int kWallLayer = 9;
  static constexpr const char* kPrefab = "creatures/RoamingCreature";

  void SetUp() override {
    CreatureTest::SetUp();
    player->SetLayer(kPlayerLayer);
    player->AddComponent<engine::CharacterController>();
    PutPlayer(kFarAway);
  }

  // A creature from the prefab, facing +z; `set` runs before its start.
  Creature* Spawn(const engine::Vector3& at, const std::function<void(Creature&)>& set = {}) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
    EXPECT_NE(prefab, nullptr);
    auto* go = engine::Object::Instantiate(prefab, at, engine::Quaternion::identity());
    auto* creature = go->GetComponent<Creature>();
    if (set) set(*creature);
    engine::Application::Step();
    return creature;
  }

  // A floor up to z = 9 and a ledge from z = 11.9 (walkable from 12.5 on the voxel grid), joined by
  // a link 4 units long, in place of the tests' floor.
  static void FloorWithLinkedLedge() {
    engine::Object::DestroyImmediate(engine::GameObject::Find("Floor"));
    for (auto [z, depth] : {std::pair{-5.0f, 28.0f}, std::pair{17.9f, 12.0f}}) {
      auto* part = engine::GameObject::Create("Ground");
      part->SetIsStatic(true);
      part->transform()->SetPosition({0, -0.5f, z});
      part->AddComponent<engine::BoxCollider>()->SetSize({20, 1, depth});
    }
    engine::NavMeshSettings settings;
    settings.links.push_back({{0, 0, 8.5f}, {0, 0, 12.5f}, true});
    ASSERT_TRUE(engine::NavMeshBaker::Bake(settings));
  }

  static engine::GameObject* Wall(const engine::Vector3& at, const engine::Vector3& size) {
    auto* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(kWallLayer);
    wall->transform()->SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
  }

  // The creature's model clip of that name plays.
  static bool Plays(const Creature* c, const char* clip) {
    return c->model->GetComponent<engine::Animation>()->IsPlaying(clip);
  }
  static engine::AudioSource* Source(const Creature* c) { return c->GetComponent<engine::AudioSource>(); }
  static bool Sounds(const Creature* c, const char* sound) {
    engine::AudioSource* s = Source(c);
    return s->isPlaying() && s->clip() != nullptr && s->clip()->name() == sound;
  }

  // Outside every trigger sphere of the tests.
  static inline const engine::Vector3 kFarAway{0, 1, -28};
};

}  // namespace creatures_test
