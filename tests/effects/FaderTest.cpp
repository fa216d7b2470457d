#include "effects/EffectScene.h"
#include "effects/faders/LightFader.h"
#include "effects/faders/MaterialFaders.h"
#include "effects/faders/ParticleEmissionFader.h"
#include "effects/faders/ScaleFader.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <functional>

namespace effects_test {

using effects::LightFader;
using effects::MaterialColorFader;
using effects::MaterialFloatFader;
using effects::ProjectileEffectConfig;
using effects::ScaleFader;
using engine::Application;
using engine::GameObject;

class FaderTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    config_ = Effect("Glow");
    part_ = Child("Part", config_->gameObject());
  }

  LightFader* MakeLightFader(const std::function<void(LightFader&)>& configure) {
    light_ = part_->AddComponent<engine::Light>();
    light_->SetIntensity(2);
    auto* fader = part_->AddComponent<LightFader>();
    configure(*fader);
    Application::Step();
    return fader;
  }

  // A part drawn with its own material, whose colour has alpha 0.5.
  engine::Material* GiveMaterial() {
    auto* renderer = part_->AddComponent<engine::MeshRenderer>();
    auto* shared = new engine::Material();
    shared->SetColor(MaterialColorFader::kDefaultColorProperty, engine::Color(1, 0.5f, 0, 0.5f));
    renderer->SetSharedMaterial(shared);
    return renderer->material();
  }

  ProjectileEffectConfig* config_ = nullptr;
  GameObject* part_ = nullptr;
  engine::Light* light_ = nullptr;
};

TEST_F(FaderTest, WithoutAFadeInTheLightIsFullAtOnce) {
  // 0.001 is no fade-in: the test is strictly above it. Without a fade-out it never goes out.
  for (float fade_in : {0.0f, 0.001f}) {
    SCOPED_TRACE(fade_in);
    LightFader* fader = MakeLightFader([&](LightFader& f) { f.fadeInTime = fade_in; });
    EXPECT_FLOAT_EQ(light_->intensity(), 2);
    Run(3);
    EXPECT_FLOAT_EQ(light_->intensity(), 2);
    GameObject::DestroyImmediate(fader);
    GameObject::DestroyImmediate(light_);
  }
}

TEST_F(FaderTest, FadesRunAtTheFullValuePerFadeTimeAndTheColourAtOneAlphaPerFadeTime) {
  // Alpha 0.5 over a fade-in of 2 s is reached after 1 s; a float of 0.5 takes the whole 2 s.
  engine::Material* material = GiveMaterial();
  auto* color = part_->AddComponent<MaterialColorFader>();
  color->fadeInTime = 2;
  auto* value = part_->AddComponent<MaterialFloatFader>();
  value->fadeInTime = 2;
  value->maxValue = 0.5f;
  // The first frame starts the faders and takes the first step: 0.5 s after it, 11 steps are done.
  Application::Step();
  Run(0.5f);
  EXPECT_NEAR(material->GetColor(MaterialColorFader::kDefaultColorProperty).a, 11 * kFrame / 2, 1e-4f);
  EXPECT_NEAR(material->GetFloat(MaterialFloatFader::kDefaultFloatProperty), 11 * kFrame / 4, 1e-4f);
  Run(0.45f);
  EXPECT_FLOAT_EQ(material->GetColor(MaterialColorFader::kDefaultColorProperty).a, 0.5f);
  EXPECT_FLOAT_EQ(material->GetColor(MaterialColorFader::kDefaultColorProperty).g, 0.5f);
  Run(0.9f);
  EXPECT_LT(material->GetFloat(MaterialFloatFader::kDefaultFloatProperty), 0.5f);
  Run(0.15f);
  EXPECT_FLOAT_EQ(material->GetFloat(MaterialFloatFader::kDefaultFloatProperty), 0.5f);
}

TEST_F(FaderTest, TheSwitchFadesAMaterialOutAndInFromWhereItStands) {
  engine::Material* material = GiveMaterial();
  auto* fader = part_->AddComponent<MaterialFloatFader>();
  fader->fadeInTime = 1;
  fader->fadeOutTime = 1;
  fader->followEffectActive = true;
  Application::Step();
  Run(0.45f);
  const float half = material->GetFloat(MaterialFloatFader::kDefaultFloatProperty);
  EXPECT_NEAR(half, 0.5f, 1e-4f);

  config_->effectActive = false;
  Application::Step();
  EXPECT_NEAR(material->GetFloat(MaterialFloatFader::kDefaultFloatProperty), half - kFrame, 1e-4f);
  Run(0.2f);
  const float lower = material->GetFloat(MaterialFloatFader::kDefaultFloatProperty);
  config_->effectActive = true;
  Application::Step();
  EXPECT_NEAR(material->GetFloat(MaterialFloatFader::kDefaultFloatProperty), lower + kFrame, 1e-4f);
  Run(1);
  EXPECT_FLOAT_EQ(material->GetFloat(MaterialFloatFader::kDefaultFloatProperty), 1);
  config_->effectActive = false;
  Run(1.1f);
  EXPECT_FLOAT_EQ(material->GetFloat(MaterialFloatFader::kDefaultFloatProperty), 0);
}

TEST_F(FaderTest, AFollowingLightRunsItsWholeTimelineAgainWhenTheSwitchReturns) {
  MakeLightFader([](LightFader& f) {
    f.fadeInTime = 0.5f;
    f.fadeOutTime = 0.5f;
    f.followEffectActive = true;
  });
  Run(0.6f);
  EXPECT_FLOAT_EQ(light_->intensity(), 2);
  // Held at full while the switch is on: it fades out only after a collision when told to.
  Run(1);
  EXPECT_FLOAT_EQ(light_->intensity(), 2);
  config_->effectActive = false;
  Run(0.6f);
  EXPECT_FLOAT_EQ(light_->intensity(), 0);
  // The frame the switch comes back restarts the timeline and takes its first step.
  config_->effectActive = true;
  Application::Step();
  EXPECT_NEAR(light_->intensity(), 0.2f, 1e-4f);
  Run(0.45f);
  EXPECT_FLOAT_EQ(light_->intensity(), 2);
}

TEST_F(FaderTest, AReusedEffectRunsItsTimelineFromTheStart) {
  // Full for 1 s, then out over 1 s. Switched off and on at 0.5 s, the fade-out that the first
  // run scheduled for 1 s must not reach the second run.
  MakeLightFader([](LightFader& f) {
    f.lifetime = 1;
    f.fadeOutTime = 1;
  });
  Run(0.5f);
  config_->gameObject()->SetActive(false);
  config_->gameObject()->SetActive(true);
  Run(0.9f);
  EXPECT_FLOAT_EQ(light_->intensity(), 2);
  Run(0.35f);
  EXPECT_LT(light_->intensity(), 2);
  EXPECT_GT(light_->intensity(), 1);
}

TEST_F(FaderTest, AFadeOutAfterCollisionCountsTheLifetimeFromTheReport) {
  MakeLightFader([](LightFader& f) {
    f.lifetime = 0.5f;
    f.fadeOutTime = 0.5f;
    f.fadeOutAfterCollision = true;
  });
  Run(2);
  EXPECT_FLOAT_EQ(light_->intensity(), 2);
  config_->OnCollision({});
  Run(0.5f);
  EXPECT_FLOAT_EQ(light_->intensity(), 2);
  Run(0.6f);
  EXPECT_FLOAT_EQ(light_->intensity(), 0);
}

TEST_F(FaderTest, ParticlesFollowTheSwitch) {
  auto* sparks = part_->AddComponent<engine::ParticleSystem>();
  part_->AddComponent<effects::ParticleEmissionFader>();
  Application::Step();
  EXPECT_TRUE(sparks->isPlaying());
  config_->effectActive = false;
  Application::Step();
  EXPECT_FALSE(sparks->isPlaying());
  EXPECT_FALSE(sparks->emission().enabled());
  config_->effectActive = true;
  Application::Step();
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_TRUE(sparks->emission().enabled());
}

TEST_F(FaderTest, AScalePulseGrowsToFullSizeInAQuarterSineAndAgainWhenReused) {
  part_->transform()->SetLocalScale(engine::Vector3(1, 2, 1));
  auto* fader = part_->AddComponent<ScaleFader>();
  fader->period = 1;
  Application::Step();
  Run(0.75f);
  EXPECT_LT(part_->transform()->localScale().y, 4);
  Run(0.85f);
  // Past π / 2 ≈ 1.57 s the pulse is over, at maxScale on every axis.
  EXPECT_FALSE(fader->active());
  EXPECT_EQ(part_->transform()->localScale(), engine::Vector3(2, 2, 2));
  Run(1);
  EXPECT_EQ(part_->transform()->localScale(), engine::Vector3(2, 2, 2));

  config_->gameObject()->SetActive(false);
  config_->gameObject()->SetActive(true);
  EXPECT_EQ(part_->transform()->localScale(), engine::Vector3::zero());
  Run(0.5f);
  EXPECT_TRUE(fader->active());
  EXPECT_GT(part_->transform()->localScale().y, 0);
  EXPECT_LT(part_->transform()->localScale().y, 4);
}

}  // namespace effects_test
