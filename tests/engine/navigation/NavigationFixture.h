#pragma once
// The navigation tests' level (data/scenes/navigation.json): a 20 m floor with a 10 m wall across
// its middle (z = 0), a ledge beyond a 2 m gap (z from 12) reached by a one-way link from z = 9 to
// z = 13, and on the floor four boxes that must not be baked: a trigger (x = 6, z = 5), a box that
// is not static (x = -6, z = 5), one on an inactive object (x = -6, z = -5) and one on a layer the
// block leaves out (x = 6, z = -5).

#include "engine/TestData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneLoader.h"

#include <string>

namespace navigation_test {

class NavigationTest : public engine_test_data::AssetsTest {
 protected:
  static constexpr const char* kLevel = "scenes/navigation.json";

  void LoadLevel() { ASSERT_TRUE(engine::SceneLoader::Load(engine_test_data::DataFile(kLevel))); }

  static engine::NavMeshAgent* Agent(const engine::Vector3& at, float speed = 2.5f, float acceleration = 8) {
    auto* go = engine::GameObject::Create("Walker");
    go->transform()->SetPosition(at);
    go->SetActive(false);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(speed);
    agent->SetAcceleration(acceleration);
    go->SetActive(true);
    return agent;
  }

  static float PathLength(const engine::NavMeshPath& path) {
    float length = 0;
    for (size_t i = 1; i < path.corners().size(); ++i)
      length += engine::Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
    return length;
  }
};

}  // namespace navigation_test
