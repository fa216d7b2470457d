/*
 * Fills a freshly reset scene with box colliders from a fixed random seed, then draws rays from
 * the same generator, so BuildBoxField has to run before MakeRays for the rays to repeat between
 * runs.
 */
#pragma once
// The benchmarks' physics scene: a 100 x 100 field with a floor and 1,000 boxes of assorted sizes
// and turns on it, and rays cast across it at about head height.

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <vector>

namespace bench_support {

inline void BuildBoxField() {
  engine::Statics::ResetAll();
  engine::Random::InitState(7);
  auto* floor = engine::GameObject::Create("Floor");
  // Centred at -0.5 with a height of 1, the floor has its top face at y = 0.
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
  // The floor is a box collider too, so 999 more bring the total to 1,000.
  for (int i = 0; i < 999; ++i) {
    auto* go = engine::GameObject::Create("Box");
    go->transform()->SetPosition({engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(0.0f, 3.0f),
                                  engine::Random::Range(-50.0f, 50.0f)});
    go->transform()->SetEulerAngles({0, engine::Random::Range(0.0f, 90.0f), 0});
    go->AddComponent<engine::BoxCollider>()->SetSize(
        {engine::Random::Range(0.5f, 2.0f), engine::Random::Range(0.5f, 2.0f), engine::Random::Range(0.5f, 2.0f)});
  }
  // No frame is stepped here, so the poses set above are synced to physics explicitly.
  engine::Physics::SyncTransforms();
}

struct Rays {
  // Parallel lists: directions[i] belongs to origins[i].
  std::vector<engine::Vector3> origins, directions;
};

inline Rays MakeRays(int n) {
  Rays r;
  for (int i = 0; i < n; ++i) {
    r.origins.push_back({engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(0.5f, 2.0f),
                         engine::Random::Range(-50.0f, 50.0f)});
    r.directions.push_back(engine::Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-0.2f, 0.2f),
                                           engine::Random::Range(-1.0f, 1.0f))
                               .normalized());
  }
  return r;
}

}  // namespace bench_support
