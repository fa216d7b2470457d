#pragma once
// The creature tests' world: a 60 m square floor baked into a navigation mesh, a player-tagged
// object that answers the damage message, and small builders for the enemies' parts.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/physics/BoxCollider.h"
#include "support/EngineTest.h"

#include <vector>

namespace creatures_test {

// Stands in for the player's damage receiver: records every `Damage` it is sent, with the time.
class DamageProbe : public engine::Behaviour {
  LANTERN_OBJECT(DamageProbe, engine::Behaviour)

  struct Hit {
    float damage;
    float time;
  };
  std::vector<Hit> hits;
  void Damage(float damage);
};

// A model object under `parent` with an Animation holding clips of those names (one second each).
inline engine::GameObject* Model(engine::Transform* parent, std::initializer_list<const char*> clips) {
  auto* model = engine::GameObject::Create("Model");
  model->transform()->SetParent(parent, false);
  auto* animation = model->AddComponent<engine::Animation>();
  for (const char* name : clips) animation->AddClip(engine::AnimationClip::Create(name, 1.0f), name);
  return model;
}

class CreatureTest : public lantern_test::EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    EngineTest::SetUp();
    auto* floor = engine::GameObject::Create("Floor");
    floor->SetIsStatic(true);
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    ASSERT_TRUE(engine::NavMeshBaker::Bake(engine::NavMeshSettings{}));
    player = engine::GameObject::Create("Player");
    player->SetTag("Player");
    probe = player->AddComponent<DamageProbe>();
  }

  void PutPlayer(const engine::Vector3& at) { player->transform()->SetPosition(at); }

  static void StepSeconds(float seconds) { engine::Application::StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

  engine::GameObject* player = nullptr;
  DamageProbe* probe = nullptr;
};

}  // namespace creatures_test
