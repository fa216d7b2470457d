// The raycast bullet's cost per shot: 100 bullets a frame handed out by the object pool into the
// 1,000-box field, each casting its ray, becoming a hole and registering it with the decal list,
// which fades the oldest and sends them back to the pool.

#include "BoxField.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/FrameworkUtility.h"
#include "framework/ObjectPool.h"
#include "gameplay/weapons/RaycastBullet.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBulletsPerFrame = 100;

void BM_RaycastBulletsThroughThePool(benchmark::State& state) {
  bench_support::BuildBoxField();
  auto* pool = engine::GameObject::Create("Pool");
  pool->AddComponent<framework::ObjectPool>()->PoolSize = 400;
  engine::GameObject* bullet = engine::GameObject::CreateAsset("Bullet");
  bullet->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
  bullet->AddComponent<gameplay::RaycastBullet>();
  engine::Application::Step();
  for (auto _ : state) {
    for (int i = 0; i < kBulletsPerFrame; ++i) {
      // From head height somewhere on the field, in a random direction slightly downward.
      const engine::Vector3 from(engine::Random::Range(-45.0f, 45.0f), 1.6f, engine::Random::Range(-45.0f, 45.0f));
      const engine::Quaternion aim = engine::Quaternion::Euler(engine::Random::Range(0.0f, 10.0f),
                                                               engine::Random::Range(0.0f, 360.0f), 0);
      framework::FrameworkUtility::Instantiate(bullet, from, aim);
    }
    engine::Application::Step();
  }
  state.SetItemsProcessed(state.iterations() * kBulletsPerFrame);
}
BENCHMARK(BM_RaycastBulletsThroughThePool)->Unit(benchmark::kMicrosecond);

}  // namespace
