/*
 * Small boxes with a casing behaviour are dropped over floors, and a muzzle flash is fired by
 * message, while the application clock is stepped to chosen moments. Each test reads the state
 * left behind: settle action, constraints, scale, sounds, collider, renderer or light. The casing
 * tests think in seconds and run one frame per physics step; the flash tests think in frames of a
 * sixtieth. Both set up their object while it is inactive, so its components start with their
 * settings in place.
 */
#include "gameplay/weapons/FireFlash.h"
#include "gameplay/weapons/ShellCasing.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayScene.h"
#include "support/EngineTest.h"

namespace shell_casing_test {

using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using gameplay::FireFlash;
using gameplay::ShellCasing;
using gameplay_test::Box;

class ShellCasingTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With the frame as long as the fixed step, frame logic and physics advance together, and the
    // second counts below hold for both.
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  }
  // A small floating shell with a collider and an audio source.
  static ShellCasing* Shell(const Vector3& at, const Quaternion& rotation, float lifeTime) {
    GameObject* go = Box("Shell", at, {0.05f, 0.05f, 0.05f}, 29);
    go->transform()->SetRotation(rotation);
    go->SetActive(false);
    gameplay_test::Floating(go);
    go->AddComponent<engine::AudioSource>();
    auto* shell = go->AddComponent<ShellCasing>();
    shell->LifeTime = lifeTime;
    go->SetActive(true);
    return shell;
  }
};

// The settle check starts at a quarter of the life, 0.25 s for a life of 1, so 0.3 s is just past
// it. The ramp's top under x = 20 lies at about 0.03, so both casings have ground at nearly the
// same depth and only the 20 degree slope tells them apart.
TEST_F(ShellCasingTest, AFlatLandingFreezesTheTiltAndASlopeKeepsTesting) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ramp = Box("Ramp", {20, -0.5f, 0}, {10, 1, 10});
  ramp->transform()->SetRotation(Quaternion::Euler(0, 0, 20));
  ShellCasing* flat = Shell({0, 0.3f, 0}, Quaternion::Euler(-90, 0, 0), 1);
  ShellCasing* sloped = Shell({20, 0.3f, 0}, Quaternion::Euler(-90, 0, 0), 1);
  Application::StepSeconds(0.3f);
  EXPECT_EQ(flat->CurrentSettleAction(), ShellCasing::SettleAction::LevelOut);
  EXPECT_EQ(flat->GetComponent<engine::Rigidbody>()->constraints(),
            engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
  EXPECT_EQ(sloped->CurrentSettleAction(), ShellCasing::SettleAction::None);
  EXPECT_EQ(sloped->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::None);
}

// A life of 10 puts the first settle check at 2.5 s, the shrinking at 10 s and the end at 10.5 s.
// The steps add up to 2.4, 2.6, 9.9, 10.1, 10.4 and 10.6 s, one moment on each side of every
// threshold.
TEST_F(ShellCasingTest, ALifeOfTenChecksFromAQuarterShrinksFromTenAndGoesHalfASecondLater) {
  ShellCasing* shell = Shell({0, 5, 0}, Quaternion::identity(), 10);
  // The reference turns false once the casing is destroyed; the raw pointer cannot show that and
  // must not be used after the last step.
  const engine::Ref<ShellCasing> alive(shell);
  Application::StepSeconds(2.4f);
  EXPECT_EQ(shell->CurrentSettleAction(), ShellCasing::SettleAction::None);
  Application::StepSeconds(0.2f);
  EXPECT_EQ(shell->CurrentSettleAction(), ShellCasing::SettleAction::Stand) << "lying, so it stands up";
  Application::StepSeconds(7.3f);  // 9.9 s
  EXPECT_EQ(shell->transform()->localScale(), Vector3::one());
  Application::StepSeconds(0.2f);
  EXPECT_LT(shell->transform()->localScale().x, 1.0f);
  Application::StepSeconds(0.3f);  // 10.4 s
  EXPECT_TRUE(alive);
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(alive);
}

TEST_F(ShellCasingTest, LandingsByTheirSpeed) {
  struct Case {
    float speed;
    float keepChance;
    int sounds;
    bool fallsThrough;
  };
  const Case cases[] = {
      {5, 0, 1, false},  // hard: one clink, never through
      {1, 1, 0, false},  // soft, always kept
      {1, 0, 0, true},   // soft, never kept
  };
  // Half speed gives the pitch something to follow. Even the slow casing, at 1 unit a second,
  // closes its gap of 0.175 in 0.175 s of scaled time, well within the step below.
  engine::Time::SetTimeScale(0.5f);
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    SCOPED_TRACE(c.keepChance);
    Box("Floor", {x, -0.5f, 0}, {2, 1, 2});
    ShellCasing* shell = Shell({x, 0.2f, 0}, Quaternion::identity(), 10);
    shell->KeepChance = c.keepChance;
    shell->BounceSounds = {gameplay_test::Clip("Clink", 0.2f)};
    shell->GetComponent<engine::Rigidbody>()->SetVelocity({0, -c.speed, 0});
    Application::StepSeconds(0.5f);
    auto* audio = shell->GetComponent<engine::AudioSource>();
    EXPECT_EQ(static_cast<int>(audio->oneShotHistory().size()), c.sounds);
    if (c.sounds > 0) {
      EXPECT_EQ(audio->pitch(), 0.5f);
    }
    // Falling through shows as a disabled collider, whatever height the casing has reached.
    EXPECT_EQ(!shell->GetComponent<engine::Collider>()->enabled(), c.fallsThrough);
    // The floors are 2 wide, so a distance of 10 keeps each casing away from the earlier ones.
    x += 10;
  }
}

class FireFlashTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(1.0f / 60);
    GameObject* go = GameObject::Create("Flash");
    go->SetActive(false);
    renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(new engine::Material());
    light = go->AddComponent<engine::Light>();
    // This is the full brightness the tests expect back on a shot, although the light reads 0
    // after the first step.
    light->SetIntensity(2);
    flash = go->AddComponent<FireFlash>();
    go->SetActive(true);
    Application::Step();
  }
  engine::Renderer* renderer = nullptr;
  engine::Light* light = nullptr;
  FireFlash* flash = nullptr;
};

TEST_F(FireFlashTest, AShotLightsAndShowsTheFlashForAboutSevenFrames) {
  EXPECT_EQ(light->intensity(), 0.0f) << "dark until the first shot";
  flash->gameObject()->SendMessage("Shoot");
  EXPECT_TRUE(renderer->enabled());
  EXPECT_EQ(light->intensity(), 2.0f);
  // Six frames after the shot the mesh still shows; the seventh turns off both the mesh and the
  // light.
  Application::StepFrames(6);
  EXPECT_TRUE(renderer->enabled());
  Application::Step();
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(light->enabled());
}

TEST_F(FireFlashTest, LightOnlyLeavesTheMeshDarkAndHoldingKeepsItShown) {
  Application::StepFrames(10);
  flash->gameObject()->SendMessage("FlashLightOnly");
  EXPECT_FALSE(renderer->enabled());
  EXPECT_TRUE(light->enabled());
  EXPECT_EQ(light->intensity(), 2.0f);

  flash->HoldVisible = true;
  // Twenty frames are far beyond the usual seven, so only HoldVisible can account for a flash that
  // still shows.
  Application::StepFrames(20);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_EQ(light->intensity(), 2.0f);
  EXPECT_EQ(flash->Alpha(), 0.5f);
}

}  // namespace shell_casing_test
