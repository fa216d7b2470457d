#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneLoader.h"
#include "interaction/zones/ZoneSwitch.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <set>

namespace ambience_scene_test {

using engine::Application;
using engine::GameObject;

// A cellar door zone the player walks into, a zone only a rat could reach, a flickering candle
// and a chimney that starts smoking after two seconds.
class AmbienceSceneTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "interaction/data/scenes/ambience.json"));
    Application::Step();
  }
  // Walks the object along z, 0.1 a frame, for the frames given.
  static void Walk(GameObject* walker, int frames) {
    for (int i = 0; i < frames; ++i) {
      walker->transform()->Translate({0, 0, 0.1f});
      Application::Step();
    }
  }
};

TEST_F(AmbienceSceneTest, TheDoorZoneAnswersThePlayerAndNotTheRat) {
  EXPECT_EQ(log.ErrorCount(), 0);
  // Find skips the lamp while it is off; the zone knows it.
  GameObject* lamp = GameObject::Find("CellarDoorZone")->GetComponent<interaction::ZoneSwitch>()->showObject.get();
  GameObject* cobwebs = GameObject::Find("Cobwebs");
  ASSERT_NE(cobwebs, nullptr);
  Walk(GameObject::Find("Rat"), 60);  // through its own zone: not the player
  EXPECT_NE(GameObject::Find("RatZone"), nullptr);
  Walk(GameObject::Find("Player"), 60);
  ASSERT_NE(lamp, nullptr);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(cobwebs->activeSelf());
}

TEST_F(AmbienceSceneTest, TheCandleFlickersAtItsOneIntensity) {
  auto* light = GameObject::Find("Candle")->GetComponent<engine::Light>();
  std::set<bool> states;
  for (int i = 0; i < 60; ++i) {
    Application::Step();
    states.insert(light->enabled());
    if (light->enabled()) {
      ASSERT_FLOAT_EQ(light->intensity(), 0.4f);
    }
  }
  EXPECT_EQ(states.size(), 2u);
}

TEST_F(AmbienceSceneTest, TheChimneySmokesFromTwoSecondsAndFadesOutAfterFive) {
  auto* emitter = GameObject::Find("Chimney")->GetComponent<engine::ParticleEmitter>();
  EXPECT_FALSE(emitter->emit());
  Application::StepSeconds(1.8f);
  EXPECT_FALSE(emitter->emit());
  Application::StepSeconds(0.4f);
  EXPECT_TRUE(emitter->emit());
  EXPECT_EQ(emitter->maxEmission(), 20.0f);
  Application::StepSeconds(4.0f);
  EXPECT_TRUE(emitter->emit());
  EXPECT_EQ(emitter->maxEmission(), 0.0f);
}

}  // namespace ambience_scene_test
