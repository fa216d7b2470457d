/*
 * Steps simulated time past the moments at which small ambient components act and reads back the
 * emitters, spawned copies, shader globals and labels they change. Frame lengths are chosen so
 * that the sums fall on or safely around those moments. The components for emission and spawning
 * follow game time, while the colour pulse and the frame rate text follow real time and must go on
 * when the time scale is 0. The spawner tests share a fixture with three prefabs, and the others
 * build what they need.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIText.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Shader.h"
#include "interaction/ambient/FrameRateDisplays.h"
#include "interaction/ambient/ParticleHelpers.h"
#include "interaction/ambient/RandomChildSpawner.h"
#include "interaction/ambient/RenderSetup.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace particles_and_render_test {

using engine::Application;
using engine::GameObject;
using engine::ParticleEmitter;
using engine::Time;
using engine::Vector3;

using ParticlesAndRenderTest = lantern_test::EngineTest;

TEST_F(ParticlesAndRenderTest, ScalerScalesSizesAndVelocitiesOnce) {
  auto* emitter = GameObject::Create("Smoke")->AddComponent<ParticleEmitter>();
  emitter->SetMinSize(0.5f);
  emitter->SetMaxSize(1.5f);
  emitter->SetWorldVelocity({1, 2, 3});
  emitter->SetLocalVelocity({0, 1, 0});
  emitter->SetRndVelocity({0.5f, 0, 0});
  emitter->SetAngularVelocity(10);
  emitter->SetRndAngularVelocity(4);
  emitter->gameObject()->AddComponent<interaction::ParticleEmitterScaler>()->scale = 2;
  // Three frames show that the scale is applied once: doubled on each frame, the minimum size
  // would be 0.5 * 8 = 4 instead of 1.
  Application::StepFrames(3);
  EXPECT_EQ(emitter->minSize(), 1.0f);
  EXPECT_EQ(emitter->maxSize(), 3.0f);
  EXPECT_EQ(emitter->worldVelocity(), Vector3(2, 4, 6));
  EXPECT_EQ(emitter->localVelocity(), Vector3(0, 2, 0));
  EXPECT_EQ(emitter->rndVelocity(), Vector3(1, 0, 0));
  EXPECT_EQ(emitter->angularVelocity(), 20.0f);
  EXPECT_EQ(emitter->rndAngularVelocity(), 8.0f);
  // The test never sets this rate, so it is the emitter's own starting value.
  EXPECT_EQ(emitter->minEmission(), 50.0f) << "rates are not scaled";
}

// Emission is off for 2 s, runs at full rate for 3 s and then falls in a straight line. Half a
// second into the fall the maximum is 20 * 0.5 = 10. The emitter stays switched on at the end with
// both rates at 0.
TEST_F(ParticlesAndRenderTest, DelayedEmissionStartsAfterItsDelayAndFadesOverASecond) {
  auto* emitter = GameObject::Create("Steam")->AddComponent<ParticleEmitter>();
  emitter->SetMinEmission(10);
  emitter->SetMaxEmission(20);
  auto* fade = emitter->gameObject()->AddComponent<interaction::DelayedEmissionFade>();
  fade->delay = 2;
  fade->duration = 3;
  // An eighth of a second is exact in binary, so the summed time hits 2 and 5 without rounding and
  // each check lands on the intended frame.
  Application::SetFrameDelta(0.125f);
  struct Check {
    float at;
    bool emitting;
    float maxEmission;
  };
  // The frame that finds 5 s passed writes the full rates and starts the fall.
  const Check checks[] = {{1.875f, false, 20}, {2.0f, true, 20}, {4.875f, true, 20}, {5.0f, true, 20},
                          {5.5f, true, 10},    {6.0f, true, 0},  {6.5f, true, 0}};
  float now = 0;
  for (const Check& c : checks) {
    // Steps just the frames since the previous check, for example (2.0 - 1.875) / 0.125 = 1.
    Application::StepFrames(static_cast<int>((c.at - now) / 0.125f));
    now = c.at;
    SCOPED_TRACE(c.at);
    EXPECT_EQ(emitter->emit(), c.emitting);
    EXPECT_FLOAT_EQ(emitter->maxEmission(), c.maxEmission);
  }
  EXPECT_FLOAT_EQ(emitter->minEmission(), 0);
}

TEST_F(ParticlesAndRenderTest, StopTimerStopsEmissionAfterItsDelay) {
  auto* emitter = GameObject::Create("Sparks")->AddComponent<ParticleEmitter>();
  emitter->gameObject()->AddComponent<interaction::EmissionStopTimer>()->delay = 0.5f;
  // Looks 0.05 s on either side of the delay, which leaves room for the rounding of whole frames.
  Application::StepSeconds(0.45f);
  EXPECT_TRUE(emitter->emit());
  Application::StepSeconds(0.1f);
  EXPECT_FALSE(emitter->emit());
}

// Three prefabs and a spawner with its defaults.
class SpawnerTest : public ParticlesAndRenderTest {
 protected:
  void SetUp() override {
    ParticlesAndRenderTest::SetUp();
    for (const char* name : {"Leaf", "Twig", "Stone"}) {
      // Made as assets, so the originals are not part of the scene the spawner fills.
      prefabs.push_back(GameObject::CreateAsset(name));
    }
    spawner = GameObject::Create("Tree")->AddComponent<interaction::RandomChildSpawner>();
    spawner->transform()->SetPosition({1, 2, 3});
    for (GameObject* p : prefabs) spawner->prefabs.push_back(p);
  }
  // Finds the copies by the suffix that instantiating adds to a name, wherever they hang in the
  // hierarchy.
  static std::vector<GameObject*> Copies() {
    std::vector<GameObject*> copies;
    for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>())
      if (t->name().ends_with(" (Clone)")) copies.push_back(t->gameObject());
    return copies;
  }

  std::vector<GameObject*> prefabs;
  interaction::RandomChildSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, MakesAmountPlusOneCopiesAtTheThirdsOfASecond) {
  std::vector<int> spawnFrames;
  // Two seconds would have room for six spawns a third of a second apart, so stopping at four
  // shows that the amount limits them.
  for (int frame = 1; frame <= 120; ++frame) {
    const int before = spawner->count;
    Application::Step();
    if (spawner->count != before) spawnFrames.push_back(frame);
  }
  // Gathered time passes 1/3, 2/3, 1 and 4/3 s at about frames 20, 40, 60 and 80 (the sums of
  // 1/60 land a rounding either side of the thirds).
  ASSERT_EQ(spawnFrames.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(spawnFrames[i], 20 * (i + 1), 1);
  EXPECT_EQ(spawner->count, 4);
  std::set<float> yaws;
  for (GameObject* copy : Copies()) {
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    const Vector3 e = copy->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    yaws.insert(e.y);
    // By default a copy has no parent, so it would not move along with the spawner.
    EXPECT_EQ(copy->transform()->parent(), nullptr);
  }
  EXPECT_EQ(Copies().size(), 4u);
  EXPECT_EQ(yaws.size(), 4u) << "each copy has its own turn";
}

TEST_F(SpawnerTest, SameRotationSharesTheFirstTurnAndParentedCopiesFollow) {
  spawner->sameRotation = true;
  spawner->unparented = false;
  Application::StepSeconds(2.0f);
  std::set<float> yaws;
  for (GameObject* copy : Copies()) {
    // Rounded to hundredths of a degree, because turning a rotation into angles may give slightly
    // different floats for the same turn.
    yaws.insert(std::round(copy->transform()->eulerAngles().y * 100));
    EXPECT_EQ(copy->transform()->parent(), spawner->transform());
  }
  EXPECT_EQ(Copies().size(), 4u);
  EXPECT_EQ(yaws.size(), 1u);
}

TEST(RandomChildSpawnerPick, StaysInsideTheList) {
  struct Case {
    float r;
    size_t length;
    size_t index;
  };
  // The index is r times the length, rounded down and kept below the length: 0.5 * 3 = 1.5 gives
  // 1. An r of exactly 1 would give 3, one past the end, and is held at 2.
  for (const Case c : {Case{0, 3, 0}, Case{0.5f, 3, 1}, Case{0.999f, 3, 2}, Case{1.0f, 3, 2}, Case{1.0f, 1, 0}})
    EXPECT_EQ(interaction::RandomChildSpawner::PickIndex(c.r, c.length), c.index) << c.r << " of " << c.length;
}

TEST_F(SpawnerTest, AnEmptyListFailsAtTheFirstSpawnWithAnError) {
  spawner->prefabs.clear();
  // Long enough for the first spawn at a third of a second. The count is raised after a successful
  // copy only, so it stays at 0.
  Application::StepSeconds(0.5f);
  EXPECT_GE(log.ErrorCount(), 1);
  EXPECT_EQ(spawner->count, 0);
}

TEST_F(ParticlesAndRenderTest, RenderSetupSetsTheGlobalsAndPulsesWithRealTime) {
  auto* eye = GameObject::Create("Eye");
  eye->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = eye->AddComponent<engine::Camera>();
  auto* setup = GameObject::Create("Render")->AddComponent<interaction::RenderSetup>();
  // Called by hand so that the values can be checked before a frame runs and Update overwrites the
  // pulse colours.
  setup->Start();
  using engine::Shader;
  EXPECT_EQ(engine::Application::targetFrameRate(), 100);
  const std::vector<float> distances = camera->layerCullDistances();
  // One distance for each of the 32 layers. Layers 8 and 9 get their own, and layer 0 stands for
  // those left at 0.
  ASSERT_EQ(distances.size(), 32u);
  EXPECT_EQ(distances[8], 500.0f);
  EXPECT_EQ(distances[9], 5.0f);
  EXPECT_EQ(distances[0], 0.0f);
  EXPECT_EQ(Shader::GetGlobalColor("baseColor"), engine::Color(0.73f, 0.85f, 0.4f, 1.0f));
  EXPECT_EQ(Shader::GetGlobalColor("pulseColorFast"), engine::Color(0.85f, 0.075f, 0.4f, 0.5f));
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("globalValueA"), 0.65f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("globalValueB"), 0.8f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("globalValueC"), 1.0f);

  // The sine of 0 is 0, so both colours go black while alpha stays at 0.5. The fast colour drops
  // from the peak that Start had written.
  setup->Update();  // at real time 0
  EXPECT_EQ(Shader::GetGlobalColor("pulseColorSlow"), engine::Color(0, 0, 0, 0.5f));
  EXPECT_EQ(Shader::GetGlobalColor("pulseColorFast"), engine::Color(0, 0, 0, 0.5f));
  Time::SetTimeScale(0);  // real time goes on
  // At pi / 1.5 s, about 2.09 s, a sine at rate 1.5 is back at 0 while one at half that rate is at
  // its peak. One moment thus tells the two pulses apart.
  Application::StepSeconds(std::numbers::pi_v<float> / 1.5f);
  const float t = Time::realtimeSinceStartup();
  // Time advances in whole frames, so the target is met to within one frame. At rate 1.5 that
  // shifts the fast red by up to 0.85 * 1.5 / 60, about 0.02, hence the tolerance of 0.03 below.
  ASSERT_NEAR(t, std::numbers::pi_v<float> / 1.5f, 1.0f / 60);
  const engine::Color fast = Shader::GetGlobalColor("pulseColorFast");
  const engine::Color slow = Shader::GetGlobalColor("pulseColorSlow");
  EXPECT_NEAR(fast.r, 0, 0.03f);
  EXPECT_NEAR(slow.r, 0.85f * std::sin(t * 0.75f), 1e-5f);
  EXPECT_GT(slow.r, 0.8f);
  EXPECT_EQ(slow.a, 0.5f);
}

// With no text to write to, the component logs once and disables itself. Left enabled, it could
// repeat the message on each of the 60 frames.
TEST_F(ParticlesAndRenderTest, FpsLabelWithoutATextLogsOnceAndStops) {
  auto* fps = GameObject::Create("Fps")->AddComponent<interaction::FpsLabel>();
  Application::StepFrames(60);
  EXPECT_EQ(log.Count(engine::LogType::Log), 1);
  EXPECT_FALSE(fps->enabled());
  EXPECT_EQ(fps->frames, 0);
}

TEST_F(ParticlesAndRenderTest, FpsLabelAveragesAndStaysFiniteWhilePaused) {
  auto* text = GameObject::Create("Fps")->AddComponent<engine::GUIText>();
  text->gameObject()->AddComponent<interaction::FpsLabel>();
  Application::SetFrameDelta(0.02f);
  Application::StepSeconds(0.55f);
  EXPECT_EQ(text->text(), "50.00");
  // A paused frame has a delta of 0, and a rate divided by it would not be finite. Such a value in
  // the running sum would spoil the next average, so the text is read again after play resumes.
  Time::SetTimeScale(0);
  Application::StepSeconds(2.0f);
  Time::SetTimeScale(1);
  Application::StepSeconds(0.55f);
  EXPECT_EQ(text->text(), "50.00");
}

TEST_F(ParticlesAndRenderTest, FrameRateTextShowsTheRealRateOnceASecondAlsoPaused) {
  auto* rate = GameObject::Create("Rate")->AddComponent<interaction::FrameRateText>();
  Application::SetFrameDelta(0.02f);
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    Time::SetTimeScale(scale);
    int updates = 0;
    for (int frame = 0; frame < 150; ++frame) {
      Application::Step();
      // The counter is back at 0 just after an update, so this counts updates without looking at
      // the text.
      if (rate->frames == 0) ++updates;
    }
    // Three seconds of real time: an update after each whole second since the last one.
    EXPECT_GE(updates, 2);
    // If rounding makes each second take 51 frames, three updates need 153 frames and the loop of
    // 150 sees two.
    EXPECT_LE(updates, 3);
    ASSERT_TRUE(rate->label);
    // A frame of 0.02 s is 20 ms, and 1 / 0.02 = 50 frames a second, the same at both time scales.
    EXPECT_EQ(rate->label->text(), "20.0 ms (50.00 fps)");
    EXPECT_EQ(rate->label->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(rate->label->pixelOffset(), engine::Vector2(5, 55));
  }
  // Taken before the component is disabled. The reference turns false once its object is
  // destroyed, which shows that disabling removes the label's object at once.
  engine::Ref<GameObject> holder = rate->label->gameObject();
  rate->SetEnabled(false);
  EXPECT_FALSE(holder);
}

}  // namespace particles_and_render_test
