// Cost of the physics queries the player and the weapons run each frame, in a scene of 1,000
// boxes: 1,000 raycasts (beside raw Bullet casting the same rays at the same boxes), and 100
// character controllers walking; and the physics step of 1,000 crates at rest, split into
// Bullet's simulation and all the rest the step does.

#include "BoxField.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

using bench_support::BuildBoxField;
using bench_support::MakeRays;
using bench_support::Rays;

// Controllers of a standing player's size, dropped at random over the field.
std::vector<engine::CharacterController*> MakeWalkers(int n) {
  std::vector<engine::CharacterController*> walkers;
  for (int i = 0; i < n; ++i) {
    auto* go = engine::GameObject::Create("Walker");
    go->transform()->SetPosition({engine::Random::Range(-45.0f, 45.0f), 4, engine::Random::Range(-45.0f, 45.0f)});
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetRadius(0.45f);
    cc->SetCenter({0, 0.9f, 0});
    walkers.push_back(cc);
  }
  return walkers;
}

// One Move each, on a circle of its own, with the game's pull of gravity.
void WalkInCircles(const std::vector<engine::CharacterController*>& walkers, int frame) {
  const float angle = static_cast<float>(frame) * 0.02f;
  for (size_t i = 0; i < walkers.size(); ++i) {
    const float a = angle + static_cast<float>(i);
    walkers[i]->Move({std::cos(a) * 0.1f, -0.05f, std::sin(a) * 0.1f});
  }
}

// The box field's boxes in a plain Bullet collision world, for Bullet's own queries.
class RawBoxField {
 public:
  RawBoxField() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
    for (engine::BoxCollider* box : engine::Object::FindObjectsOfType<engine::BoxCollider>()) {
      engine::Transform* t = box->transform();
      const engine::Vector3 half = engine::Vector3::Scale(box->size(), t->lossyScale()) * 0.5f;
      auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      shape->setMargin(0);  // the same box as the engine's, corners and all
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(Pose(t->TransformPoint(box->center()), t->rotation()));
      world_.addCollisionObject(object.get());
      shapes_.push_back(std::move(shape));
      objects_.push_back(std::move(object));
    }
    world_.updateAabbs();
  }
  ~RawBoxField() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }

  bool Raycast(const Vector3& origin, const Vector3& direction, float range) {
    const btVector3 from = Bt(origin), to = Bt(origin + direction * range);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    world_.rayTest(from, to, result);
    return result.hasHit();
  }
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float range) {
    btSphereShape sphere(radius);
    const btVector3 from = Bt(origin), to = Bt(origin + direction * range);
    btCollisionWorld::ClosestConvexResultCallback result(from, to);
    world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), result);
    return result.hasHit();
  }

 private:
  static btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
  static btTransform Pose(const Vector3& p, const engine::Quaternion& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// Per query, and how many of the 1,000 hit, which shows that both sides answer the same question.
void CountQueries(benchmark::State& state, const char* per, int hits) {
  state.counters[per] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Raycast1000(benchmark::State& state) {
  BuildBoxField();
  Rays rays = MakeRays(1000);
  const float range = static_cast<float>(state.range(0));
  int hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rays.origins.size(); ++i) {
      engine::RaycastHit hit;
      hits += engine::Physics::Raycast(rays.origins[i], rays.directions[i], hit, range) ? 1 : 0;
    }
  }
  CountQueries(state, "per_ray", hits);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Raycast1000)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RawBulletRaycast1000(benchmark::State& state) {
  BuildBoxField();
  Rays rays = MakeRays(1000);
  RawBoxField raw;
  const float range = static_cast<float>(state.range(0));
  int hits = 0;
  for (auto _ : state)
    for (size_t i = 0; i < rays.origins.size(); ++i) hits += raw.Raycast(rays.origins[i], rays.directions[i], range) ? 1 : 0;
  CountQueries(state, "per_ray", hits);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_RawBulletRaycast1000)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SphereCast1000(benchmark::State& state) {
  BuildBoxField();
  Rays rays = MakeRays(1000);
  int hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rays.origins.size(); ++i) {
      engine::RaycastHit hit;
      hits += engine::Physics::SphereCast(rays.origins[i], 0.45f, rays.directions[i], hit, 10) ? 1 : 0;
    }
  }
  CountQueries(state, "per_cast", hits);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_SphereCast1000)->Unit(benchmark::kMicrosecond);

void BM_RawBulletSphereCast1000(benchmark::State& state) {
  BuildBoxField();
  Rays rays = MakeRays(1000);
  RawBoxField raw;
  int hits = 0;
  for (auto _ : state)
    for (size_t i = 0; i < rays.origins.size(); ++i) hits += raw.SphereCast(rays.origins[i], 0.45f, rays.directions[i], 10) ? 1 : 0;
  CountQueries(state, "per_cast", hits);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_RawBulletSphereCast1000)->Unit(benchmark::kMicrosecond);

// 100 controllers walk in circles among the boxes, one Move each per frame with the game's pull
// of gravity, so they slide along boxes and step onto low ones.
void BM_ControllerMove100(benchmark::State& state) {
  BuildBoxField();
  std::vector<engine::CharacterController*> walkers = MakeWalkers(100);
  for (int i = 0; i < 30; ++i)
    for (auto* cc : walkers) cc->Move({0, -0.2f, 0});  // settle on whatever is below
  int frame = 0;
  for (auto _ : state) {
    WalkInCircles(walkers, frame++);
  }
  state.counters["per_move"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ControllerMove100)->Unit(benchmark::kMicrosecond);

// The whole per-frame load: the queries plus the physics step of the scene.
void BM_Frame1000Rays100Moves(benchmark::State& state) {
  BuildBoxField();
  Rays rays = MakeRays(1000);
  std::vector<engine::CharacterController*> walkers = MakeWalkers(100);
  int frame = 0, hits = 0;
  for (auto _ : state) {
    WalkInCircles(walkers, frame++);
    for (size_t i = 0; i < rays.origins.size(); ++i) hits += engine::Physics::Raycast(rays.origins[i], rays.directions[i], 100) ? 1 : 0;
    engine::Application::Step();
  }
  benchmark::DoNotOptimize(hits);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Frame1000Rays100Moves)->Unit(benchmark::kMicrosecond);

// 1,000 crates at rest on a floor, in 500 stacks of two, long enough settled for Bullet to let
// them sleep: one frame per iteration.
void BM_ThousandRestingCrates(benchmark::State& state) {
  engine::Statics::ResetAll();
  auto* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* crate = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    crate->SetName("Crate");
    const int stack = i / 2;
    crate->transform()->SetPosition({-30.0f + 1.5f * static_cast<float>(stack % 25), 0.5f + static_cast<float>(i % 2),
                                     -15.0f + 1.5f * static_cast<float>(stack / 25)});
    crate->AddComponent<engine::Rigidbody>();
  }
  engine::Application::StepSeconds(3);
  engine::PhysicsWorld::Get().ResetStepTimes();
  for (auto _ : state) engine::Application::Step();
  const engine::PhysicsWorld::StepTimes& times = engine::PhysicsWorld::Get().stepTimes();
  const double frames = static_cast<double>(state.iterations());
  state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["bullet_us_per_frame"] = times.bullet_seconds / frames * 1e6;
  state.counters["rest_us_per_frame"] = times.rest_seconds / frames * 1e6;
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ThousandRestingCrates)->Unit(benchmark::kMicrosecond);

}  // namespace
