// The level-of-detail switcher's costs: a frame of 10,000 switchers under a camera that moves
// back and forth through their levels (most frames only test their interval; a tenth of them
// choose a level), per object; and one ChooseLevel on its own.

#include "lod/switcher/ScreenSizeLodSwitcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace lod_bench {
namespace {

using engine::Vector3;
using lod::ScreenSizeLodSwitcher;

constexpr int kSwitchers = 10000;

engine::Camera* MakeCamera() {
  auto* eye = engine::GameObject::Create("Eye");
  eye->SetTag(engine::Camera::kMainCameraTag);
  return eye->AddComponent<engine::Camera>();
}

// A 100 x 100 field of spheres 2 units apart, each swapping between three built-in meshes.
std::vector<ScreenSizeLodSwitcher*> MakeField() {
  auto thresholds = std::make_shared<std::vector<float>>(std::vector<float>{0.3f, 0.1f});
  std::vector<engine::Mesh*> meshes = {engine::BuiltinMeshes::Get(engine::PrimitiveType::Sphere),
                                       engine::BuiltinMeshes::Get(engine::PrimitiveType::Capsule),
                                       engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube)};
  std::vector<ScreenSizeLodSwitcher*> switchers;
  switchers.reserve(kSwitchers);
  for (int i = 0; i < kSwitchers; ++i) {
    auto* object = engine::GameObject::Create("Rock");
    object->transform()->SetPosition(Vector3(static_cast<float>(i % 100) * 2, 0, static_cast<float>(i / 100) * 2));
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(meshes[0]);
    object->AddComponent<engine::MeshRenderer>();
    auto* switcher = object->AddComponent<ScreenSizeLodSwitcher>();
    switcher->levelMeshes.assign(meshes.begin(), meshes.end());
    switcher->thresholds = thresholds;
    switchers.push_back(switcher);
  }
  return switchers;
}

void BM_FrameWith10000Switchers(benchmark::State& state) {
  engine::Statics::ResetAll();
  engine::Camera* camera = MakeCamera();
  MakeField();
  engine::Application::Step();
  int frame = 0;
  for (auto _ : state) {
    // Sweeps over the field and back, so that levels keep changing.
    const float z = -20 + 120 * std::fabs(std::fmod(static_cast<float>(frame++) * 0.01f, 2.0f) - 1);
    camera->transform()->SetPosition(Vector3(100, 3, z));
    engine::Application::Step();
  }
  state.counters["per_object"] =
      benchmark::Counter(kSwitchers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_FrameWith10000Switchers)->Unit(benchmark::kMillisecond);

void BM_ChooseLevel(benchmark::State& state) {
  engine::Statics::ResetAll();
  engine::Camera* camera = MakeCamera();
  std::vector<ScreenSizeLodSwitcher*> switchers = MakeField();
  engine::Application::Step();
  ScreenSizeLodSwitcher* switcher = switchers[5050];
  int frame = 0;
  for (auto _ : state) {
    camera->transform()->SetPosition(Vector3(100, 3, static_cast<float>(frame++ % 200) * 0.5f));
    switcher->ChooseLevel();
    benchmark::DoNotOptimize(switcher->currentLevel);
  }
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ChooseLevel);

}  // namespace
}  // namespace lod_bench
