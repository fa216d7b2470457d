// 500 projectile effects flying across the benchmarks' field of 1,000 boxes, each with a light
// fader, a particle switch and a trail that its collision switches off. Every effect deactivates
// itself 0.2 s after its first report and is activated again at once from a new start, so the
// field always has 500 in flight. "in flight" times whole frames (counter: per effect per frame);
// "report" times one collision report on a dressed effect with its reuse (deactivation and
// activation again), which is what a hit costs beyond the flight.

#include "BoxField.h"
#include "effects/config/ProjectileEffectConfig.h"
#include "effects/faders/LightFader.h"
#include "effects/faders/ParticleEmissionFader.h"
#include "effects/movers/EffectProjectileMover.h"
#include "effects/reporters/CollisionActivatedEffect.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace effect_bench {

using effects::ProjectileEffectConfig;
using engine::GameObject;
using engine::Vector3;

constexpr int kEffects = 500;

engine::GameObject* Part(const char* name, GameObject* parent) {
  auto* g = GameObject::Create(name);
  g->transform()->SetParent(parent->transform(), false);
  return g;
}

Vector3 RandomStart() {
  return {engine::Random::Range(-45.0f, 45.0f), engine::Random::Range(0.5f, 2.5f), engine::Random::Range(-45.0f, 45.0f)};
}

ProjectileEffectConfig* MakeEffect() {
  auto* root = GameObject::Create("Bolt");
  root->transform()->SetPosition(RandomStart());
  auto* config = root->AddComponent<ProjectileEffectConfig>();
  config->useMotionVector = true;
  const float angle = engine::Random::Range(0.0f, 6.2831853f);
  config->motionVector = Vector3(std::cos(angle), 0, std::sin(angle));
  config->speed = 10;
  config->flightDistance = 20;
  config->afterCollision = 0;
  config->deactivateDelay = 0.2f;
  Part("Mover", root)->AddComponent<effects::EffectProjectileMover>();
  GameObject* glow = Part("Glow", root);
  glow->AddComponent<engine::Light>();
  auto* fader = glow->AddComponent<effects::LightFader>();
  fader->fadeInTime = 0.1f;
  fader->fadeOutTime = 0.2f;
  fader->fadeOutAfterCollision = true;
  GameObject* sparks = Part("Sparks", root);
  sparks->AddComponent<engine::ParticleSystem>();
  sparks->AddComponent<effects::ParticleEmissionFader>();
  GameObject* trail = Part("Trail", root);
  trail->AddComponent<engine::ParticleSystem>();
  trail->AddComponent<effects::CollisionActivatedEffect>()->switchDelay = 0.1f;
  return config;
}

// Activates each effect again the frame after its config switched it off, from a new start.
class Respawner : public engine::Behaviour {
  LANTERN_OBJECT(Respawner, engine::Behaviour)

 public:
  std::vector<engine::Ref<GameObject>> effects;
  long reports = 0;

  void Update() override {
    for (auto& e : effects) {
      GameObject* g = e.get();
      if (g == nullptr || g->activeSelf()) continue;
      g->transform()->SetPosition(RandomStart());
      g->SetActive(true);
    }
  }
};
LANTERN_REGISTER(Respawner) {}

Respawner* BuildField() {
  bench_support::BuildBoxField();
  auto* respawner = GameObject::Create("Respawner")->AddComponent<Respawner>();
  for (int i = 0; i < kEffects; ++i) {
    ProjectileEffectConfig* config = MakeEffect();
    config->Collided += effects::EffectCollisionHandler::Lambda(
        [respawner](engine::Object*, const effects::EffectCollisionInfo&) { ++respawner->reports; });
    respawner->effects.emplace_back(config->gameObject());
  }
  // Start everything and let the first flights spread out.
  engine::Application::StepFrames(60);
  return respawner;
}

void BM_EffectsInFlight(benchmark::State& state) {
  Respawner* respawner = BuildField();
  const long reports_before = respawner->reports;
  for (auto _ : state) engine::Application::Step();
  state.counters["per_effect_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kEffects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["reports_per_frame"] =
      static_cast<double>(respawner->reports - reports_before) / static_cast<double>(state.iterations());
  engine::Statics::ResetAll();
}
BENCHMARK(BM_EffectsInFlight)->Unit(benchmark::kMicrosecond);

void BM_CollisionReportAndReuse(benchmark::State& state) {
  engine::Statics::ResetAll();
  ProjectileEffectConfig* config = MakeEffect();
  engine::Application::Step();
  const effects::EffectCollisionInfo empty;
  long reports = 0;
  for (auto _ : state) {
    config->OnCollision(empty);
    config->Deactivate();
    config->gameObject()->SetActive(true);
    // Cancelled delayed calls leave the engine's queue at the next frame, as they would in play.
    if (++reports % 64 == 0) {
      state.PauseTiming();
      engine::Application::Step();
      state.ResumeTiming();
    }
  }
  engine::Statics::ResetAll();
}
BENCHMARK(BM_CollisionReportAndReuse);

}  // namespace effect_bench
