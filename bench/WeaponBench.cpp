// One fixed step of a first-person weapon with everything in motion: the player walks on the ground
// looking down to one side during a quake, so the zoom transition, footsteps, bob, quake, the six
// springs, the idle shake, the wall test, the velocity forces and the look-down pose all run. The
// step must not allocate: this file replaces the global operator new to count allocations made
// inside the timed loop (the replacement serves the whole benchmark program; it only counts).
// "free" steps with nothing ahead of the weapon; "against a wall" with the wall test hitting.

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/EventHub.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/LayerUtility.h"
#include "gameplay/weapons/FirstPersonWeapon.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// The replacement pairs malloc with free; the compiler, seeing both halves inlined, would take
// the free for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace weapon_bench {

// Answers what the input, the camera and the body would: a look input, a pitch below the horizon
// and a body turned away from the view, the quake's force.
class BenchPlayerInput : public engine::Behaviour {
  LANTERN_OBJECT(BenchPlayerInput, engine::Behaviour)

  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  void FixedUpdate() override {
    GetComponent<engine::CharacterController>()->Move(engine::Vector3(0.5f, -1, 1.5f) * engine::Time::deltaTime());
  }
  engine::Vector2 OnGet_LookInputRaw() { return {0.4f, -0.2f}; }
  engine::Vector2 OnGet_Rotation() { return {75, 20}; }
  float OnGet_BodyYaw() { return 0; }
  engine::Vector3 OnGet_QuakeForce() { return {0.1f, 0.05f, 0.2f}; }
};
LANTERN_REGISTER(BenchPlayerInput) {
  LANTERN_CALLABLE(OnGet_LookInputRaw);
  LANTERN_CALLABLE(OnGet_Rotation);
  LANTERN_CALLABLE(OnGet_BodyYaw);
  LANTERN_CALLABLE(OnGet_QuakeForce);
}

gameplay::FirstPersonWeapon* MakeWalkingPlayer(bool wallAhead) {
  auto* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({1000, 1, 1000});
  auto* player = engine::GameObject::Create("Player");
  player->SetActive(false);
  player->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
  auto* controller = player->AddComponent<engine::CharacterController>();
  controller->SetHeight(1.8f);
  controller->SetRadius(0.3f);
  controller->SetCenter({0, 0.92f, 0});
  auto* hub = player->AddComponent<framework::FirstPersonEventHub>();
  player->AddComponent<BenchPlayerInput>();
  auto* camera = engine::GameObject::Create("Camera");
  camera->transform()->SetParent(player->transform(), false);
  camera->transform()->SetLocalPosition({0, 1.6f, 0});
  camera->AddComponent<engine::Camera>();
  auto* overlay = engine::GameObject::Create("WeaponCamera");
  overlay->transform()->SetParent(camera->transform(), false);
  overlay->AddComponent<engine::Camera>();
  auto* model = engine::GameObject::CreateAsset("Barrel");
  model->AddComponent<engine::MeshRenderer>();
  auto* object = engine::GameObject::Create("Rifle");
  object->transform()->SetParent(camera->transform(), false);
  object->AddComponent<engine::MeshRenderer>();
  auto* weapon = object->AddComponent<gameplay::FirstPersonWeapon>();
  weapon->ModelTemplate = model;
  weapon->FootstepMinSpeed = 0.5f;
  weapon->FootstepRotationPush = {0.1f, 0.2f, 0.3f};
  weapon->WallRetractLength = 0.6f;
  weapon->LookDownEnabled = true;
  weapon->ZoomDuration = 1e6f;  // the transition runs in every step
  player->SetActive(true);
  engine::Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  engine::Application::StepFrames(60);  // land and get walking
  hub->Quake->TryBeginWithArgument(engine::Vector3(1, 1, 1e6f));
  weapon->Zoom();
  engine::Application::StepFrames(60);
  if (wallAhead) {
    // Within the wall test's reach; the timed steps move the weapon but not the player.
    engine::Transform* barrel = weapon->ModelInstance->transform();
    auto* wall = engine::GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.05f});
    wall->transform()->SetPositionAndRotation(barrel->position() + barrel->forward() * 0.4f, barrel->rotation());
  }
  return weapon;
}

void RunWeaponSteps(benchmark::State& state, bool wallAhead) {
  engine::Statics::ResetAll();
  gameplay::FirstPersonWeapon* weapon = MakeWalkingPlayer(wallAhead);
  for (int i = 0; i < 100; ++i) weapon->FixedUpdate();  // every lazy cache filled
  const long before = g_allocations.load();
  long steps = 0;
  for (auto _ : state) {
    weapon->FixedUpdate();
    ++steps;
  }
  const long allocations = g_allocations.load() - before;
  benchmark::DoNotOptimize(weapon->Pivot()->transform()->localPosition());
  state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  state.counters["bob_speed"] = weapon->BobSpeed();
  state.counters["look_down"] = weapon->LookDownBlend();
  state.counters["retracted_z"] = weapon->ModelInstance->transform()->localPosition().z;
  engine::Statics::ResetAll();
}

void BM_FirstPersonWeaponStep(benchmark::State& state) { RunWeaponSteps(state, false); }
BENCHMARK(BM_FirstPersonWeaponStep)->Unit(benchmark::kMicrosecond);

void BM_FirstPersonWeaponStepAgainstAWall(benchmark::State& state) { RunWeaponSteps(state, true); }
BENCHMARK(BM_FirstPersonWeaponStepAgainstAWall)->Unit(benchmark::kMicrosecond);

}  // namespace weapon_bench
