// The damage code's two hot paths: one explosion among 200 crates that each carry a receiver and a
// rigid body (overlap, shake, push and damage for every one), and the lookup that turns a hit
// collider into its receiver, answered from the collider table once each collider was asked for
// (warm) and by walking up from the collider (cold).

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/world/AreaBlast.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCrates = 200;

// 200 crates scattered within 14 units of the origin, each a receiver with a body; and, for the
// lookups, a child plank on every crate and 100 rocks that belong to no receiver.
std::vector<engine::Collider*> BuildCrateField() {
  engine::Statics::ResetAll();
  engine::Random::InitState(11);
  std::vector<engine::Collider*> colliders;
  for (int i = 0; i < kCrates; ++i) {
    auto* crate = engine::GameObject::Create("Crate");
    crate->transform()->SetPosition(engine::Random::insideUnitSphere() * 14);
    colliders.push_back(crate->AddComponent<engine::BoxCollider>());
    crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* receiver = crate->AddComponent<gameplay::DamageReceiver>();
    receiver->FullHealth = receiver->RemainingHealth = 1e30f;  // never dies, so every blast hits all
    auto* plank = engine::GameObject::Create("Plank");
    plank->transform()->SetParent(crate->transform(), false);
    plank->transform()->SetLocalPosition({0, 0.6f, 0});
    colliders.push_back(plank->AddComponent<engine::BoxCollider>());
  }
  for (int i = 0; i < kCrates / 2; ++i) {
    auto* rock = engine::GameObject::Create("Rock");
    rock->transform()->SetPosition(engine::Random::insideUnitSphere() * 40 + engine::Vector3(0, 60, 0));
    colliders.push_back(rock->AddComponent<engine::BoxCollider>());
  }
  engine::Physics::SyncTransforms();
  return colliders;
}

void BM_ExplosionAmong200ReceiversAndBodies(benchmark::State& state) {
  BuildCrateField();
  auto* blast = engine::GameObject::Create("Blast")->AddComponent<gameplay::AreaBlast>();
  for (auto _ : state) blast->Explode();
  state.SetItemsProcessed(state.iterations() * kCrates);  // crates damaged
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ExplosionAmong200ReceiversAndBodies);

void BM_ColliderToReceiverLookupWarm(benchmark::State& state) {
  const std::vector<engine::Collider*> colliders = BuildCrateField();
  for (engine::Collider* c : colliders) gameplay::DamageReceiver::GetForCollider(c);
  for (auto _ : state)
    for (engine::Collider* c : colliders) benchmark::DoNotOptimize(gameplay::DamageReceiver::GetForCollider(c));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(colliders.size()));
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ColliderToReceiverLookupWarm);

void BM_ColliderToReceiverLookupCold(benchmark::State& state) {
  const std::vector<engine::Collider*> colliders = BuildCrateField();
  for (auto _ : state) {
    gameplay::DamageReceiver::ClearColliderRegistry();
    for (engine::Collider* c : colliders) benchmark::DoNotOptimize(gameplay::DamageReceiver::GetForCollider(c));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(colliders.size()));
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ColliderToReceiverLookupCold);

}  // namespace
