// The demo level as the game runs it, with 100 loose crates falling and settling in its corridor:
// 10,000 frames of simulation per iteration, on the one thread the engine runs on. Play starts as
// the title's touch button starts it, so the touch UI answers the player's queries; the HUD draws
// every frame, the statue's level-of-detail switcher measures, and the fire bolt is fired again
// each time it has gone out. The counter frames_per_second is simulated frames per second of wall
// time; bullet_us_per_frame and rest_us_per_frame split the physics step of a frame into Bullet's
// simulation and all the rest.
//
// The second run is the hall past the checkpoint with 50 more roaming creatures, copies of its
// ghoul set out over the floor, patrolling its waypoint loop on the mesh baked at load (across the
// link to the ledge and back) while the player stands in the passage, inside their trigger
// spheres: 10,000 frames, frames_per_second as above.

#include "creatures/RoamingCreatureAI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/Rigidbody.h"
#include "lantern/PhysicsSettings.h"
#include "progress/menus/ScreenButton.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

constexpr int kProps = 100;
constexpr int kFrames = 10000;
constexpr const char* kTouchPlayText = "Play with touch controls";
constexpr int kExtraCreatures = 50;
// Where the player waits while the creatures patrol: in the passage, within every trigger sphere.
const engine::Vector3 kPassage{-0.2f, 0.1f, 42.5f};

// What the button on `owner` shows (and, with a target, sends), as a click on it would.
engine::GameObject* Press(const char* owner, std::string_view text) {
  engine::GameObject* object = engine::GameObject::Find(owner);
  if (object == nullptr) return nullptr;
  for (progress::ScreenButton* button : object->GetComponents<progress::ScreenButton>()) {
    if (button->text != text || !button->show) continue;
    button->show->SetActive(true);
    if (button->target) button->target->SendMessage(button->message);
    return button->show.get();
  }
  return nullptr;
}

// The fire bolt, or nullptr when the demo could not be loaded and played with the touch UI.
engine::GameObject* LoadDemoWithProps() {
  engine::Statics::ResetAll();
  engine::PlayerPrefs::SetPath("");  // memory only: a run must not leave a checkpoint behind
  if (!engine::SceneManager::LoadSceneImmediate(engine::SceneManager::GetBuildIndex("demo"))) return nullptr;
  if (Press("Game", kTouchPlayText) == nullptr) return nullptr;
  // A grid of five by twenty over the corridor ahead of the player, dropped from up to 3 m.
  for (int i = 0; i < kProps; ++i) {
    engine::GameObject* crate = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    crate->SetName("Crate");
    const float column = static_cast<float>(i % 5);
    const float row = static_cast<float>(i / 5);
    crate->transform()->SetPosition({-3.0f + 1.5f * column, 1.0f + static_cast<float>(i % 3), 2.0f + 1.8f * row});
    crate->AddComponent<engine::Rigidbody>();
  }
  return Press("Launcher", "Fire");
}

void BM_DemoLevelWith100Props(benchmark::State& state) {
  double bullet = 0, rest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* bolt = LoadDemoWithProps();
    if (bolt == nullptr) {
      state.SkipWithError("the demo scene could not be loaded, or lacks its touch button or its fire bolt");
      return;
    }
    engine::PhysicsWorld::Get().ResetStepTimes();
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) {
      engine::Application::Step();
      if (!bolt->activeSelf()) bolt->SetActive(true);
    }
    const engine::PhysicsWorld::StepTimes& times = engine::PhysicsWorld::Get().stepTimes();
    bullet += times.bullet_seconds;
    rest += times.rest_seconds;
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["frames_per_second"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bullet_us_per_frame"] = bullet / frames * 1e6;
  state.counters["rest_us_per_frame"] = rest / frames * 1e6;
  engine::Statics::ResetAll();
}
BENCHMARK(BM_DemoLevelWith100Props)->Unit(benchmark::kMillisecond)->Iterations(3);

// The demo as the command line loads it, with the extra creatures in the hall; false when the
// scene or its ghoul is missing.
bool LoadDemoWithCreatures() {
  engine::Statics::ResetAll();
  engine::PlayerPrefs::SetPath("");
  lantern_app::ApplyPhysicsSettings();
  if (!engine::SceneManager::LoadSceneImmediate(engine::SceneManager::GetBuildIndex("demo"))) return false;
  engine::GameObject* ghoul = engine::GameObject::Find("Ghoul");
  engine::GameObject* player = engine::GameObject::Find("Player");
  if (ghoul == nullptr || player == nullptr) return false;
  player->transform()->SetPosition(kPassage);
  // Ten by five over the open floor between the crates, a metre and more apart.
  for (int i = 0; i < kExtraCreatures; ++i) {
    const float column = static_cast<float>(i % 10);
    const float row = static_cast<float>(i / 10);
    engine::Object::Instantiate(ghoul, {-5.0f + 1.1f * column, 0, 47.5f + 1.8f * row}, ghoul->transform()->rotation());
  }
  return true;
}

void BM_DemoHallWith50MoreCreatures(benchmark::State& state) {
  int moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!LoadDemoWithCreatures()) {
      state.SkipWithError("the demo scene could not be loaded, or lacks its player or its ghoul");
      return;
    }
    std::vector<std::pair<engine::Ref<creatures::RoamingCreatureAI>, engine::Vector3>> starts;
    for (creatures::RoamingCreatureAI* creature : engine::Object::FindObjectsOfType<creatures::RoamingCreatureAI>())
      starts.emplace_back(creature, creature->transform()->position());
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) engine::Application::Step();
    state.PauseTiming();
    moved = 0;
    for (const auto& [creature, start] : starts)
      if (creature && engine::Vector3::Distance(creature->transform()->position(), start) > 1) ++moved;
    state.ResumeTiming();
  }
  state.counters["frames_per_second"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
  // How many of the creatures ended the run away from where they started: the patrol ran.
  state.counters["creatures_moved"] = moved;
  engine::Statics::ResetAll();
}
BENCHMARK(BM_DemoHallWith50MoreCreatures)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
