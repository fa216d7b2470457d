/*
 * Renders frames through a camera that carries a full-screen scan line effect and checks which
 * material and which image come out. The evidence is the record of the last blit, a global that
 * the next blit overwrites, and the content marker of a render texture, which shows whether
 * something was drawn or copied into it. The fixture builds camera, target and effect but leaves
 * the shader unset, so each test decides whether and when the effect gets one. The last test takes
 * its camera from a scene file instead.
 */
#include "effects/EffectScene.h"
#include "effects/screen/CameraCopyRenderTexture.h"
#include "effects/screen/TintedScanlineNoiseEffect.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"

#include <set>

namespace effects_test {

using effects::TintedScanlineNoiseEffect;
using engine::Application;
using engine::GameObject;
using engine::Graphics;

// Register and Find must use the same name, and registration has to come first.
constexpr const char* kShaderName = "Lantern/TintedScanlines";

class ScanlineEffectTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    engine::Shader::Register(kShaderName);
    camera_ = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // An off-screen target gives the tests an image whose marker they can read after the frame.
    target_ = new engine::RenderTexture(64, 32, 16);
    camera_->SetTargetTexture(target_);
    effect_ = camera_->gameObject()->AddComponent<TintedScanlineNoiseEffect>();
  }

  // Null when the last blit was a plain copy. Read it right after the frame in question.
  engine::Material* Delivered() const { return Graphics::lastBlit().material.get(); }

  engine::Camera* camera_ = nullptr;
  engine::RenderTexture* target_ = nullptr;
  TintedScanlineNoiseEffect* effect_ = nullptr;
};

TEST_F(ScanlineEffectTest, OutOfRangeSettingsAreClampedBeforeTheyReachTheShader) {
  effect_->shader = engine::Shader::Find(kShaderName);
  effect_->contrast = 7;
  effect_->distortion = -3;
  effect_->brightness = 5;
  effect_->scale = -1;
  // The frame writes the limits back into the public fields before passing them on: contrast 7
  // becomes 4, distortion -3 becomes -1, brightness 5 becomes 2 and scale -1 becomes 0.
  Application::Step();
  EXPECT_FLOAT_EQ(effect_->contrast, 4);
  EXPECT_FLOAT_EQ(effect_->distortion, -1);
  EXPECT_FLOAT_EQ(effect_->brightness, 2);
  EXPECT_FLOAT_EQ(effect_->scale, 0);
  engine::Material* m = Delivered();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m, effect_->EffectMaterial());
  // A material flagged like this is kept apart from the scene's own objects, so the effect has to
  // destroy it itself when it is disabled.
  EXPECT_EQ(m->hideFlags(), engine::HideFlags::HideAndDontSave);
  EXPECT_FLOAT_EQ(m->GetFloat(TintedScanlineNoiseEffect::kContrast), 4);
  EXPECT_FLOAT_EQ(m->GetFloat(TintedScanlineNoiseEffect::kDistortion), -1);
  EXPECT_EQ(m->GetColor(TintedScanlineNoiseEffect::kTint), engine::Color::white());
  EXPECT_NE(target_->contentMarker(), 0u);
}

TEST_F(ScanlineEffectTest, WithoutAShaderTheImagePassesThroughAndTheEffectSwitchesItselfOff) {
  Application::Step();
  EXPECT_FALSE(effect_->enabled());
  EXPECT_EQ(Delivered(), nullptr);
  // Even in the frame in which the effect gives up, the camera's image has to arrive at its
  // target.
  EXPECT_NE(target_->contentMarker(), 0u);

  // The effect is disabled by now, so the render hook is called by hand. A fresh marker on the
  // source makes equality afterwards proof of a copy.
  engine::RenderTexture source(8, 8, 0), destination(8, 8, 0);
  source.SetContentMarker(engine::RenderTexture::NewContentMarker());
  effect_->OnRenderImage(&source, &destination);
  EXPECT_EQ(destination.contentMarker(), source.contentMarker());
  EXPECT_EQ(Delivered(), nullptr);
}

TEST_F(ScanlineEffectTest, AnUnsupportedDeviceOrShaderSwitchesTheEffectOff) {
  for (bool deviceLacksEffects : {true, false}) {
    // Each round takes away one kind of support and leaves the other, so the switch-off has a
    // single cause. The order also leaves the device flag on at the end.
    engine::SystemInfo::SetSupportsImageEffects(!deviceLacksEffects);
    engine::Shader* shader = engine::Shader::Find(kShaderName);
    shader->SetIsSupported(deviceLacksEffects);
    // This object has no camera, so the check cannot wait for a render call.
    auto* effect = GameObject::Create("Other")->AddComponent<TintedScanlineNoiseEffect>();
    effect->shader = shader;
    Application::Step();
    EXPECT_FALSE(effect->enabled()) << (deviceLacksEffects ? "device" : "shader");
    // The shader is shared through the registry, so the flag is put back for whoever finds it
    // next.
    shader->SetIsSupported(true);
  }
}

TEST_F(ScanlineEffectTest, OnlyTheTexturesThatAreSetAreHandedOver) {
  effect_->shader = engine::Shader::Find(kShaderName);
  effect_->noiseTexture = new engine::Texture2D(4, 4);
  Application::Step();
  engine::Material* m = Delivered();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetTexture(TintedScanlineNoiseEffect::kNoiseTexture), effect_->noiseTexture.get());
  // The speeds go over together with the noise texture, here with their default of 100. The tiling
  // belongs to the scan line texture and stays away with it.
  EXPECT_FLOAT_EQ(m->GetFloat(TintedScanlineNoiseEffect::kNoiseSpeedX), 100);
  EXPECT_FLOAT_EQ(m->GetFloat(TintedScanlineNoiseEffect::kNoiseSpeedY), 100);
  for (const char* absent : {TintedScanlineNoiseEffect::kVignetteTexture, TintedScanlineNoiseEffect::kScanLineTexture,
                             TintedScanlineNoiseEffect::kScanLineTiling})
    EXPECT_FALSE(m->HasProperty(absent)) << absent;
}

TEST_F(ScanlineEffectTest, TheRandomValueChangesEveryFrameWithinItsRange) {
  effect_->shader = engine::Shader::Find(kShaderName);
  std::set<float> seen;
  for (int frame = 0; frame < 200; ++frame) {
    Application::Step();
    EXPECT_GE(effect_->randomValue(), -1);
    EXPECT_LE(effect_->randomValue(), 1);
    seen.insert(effect_->randomValue());
  }
  // Ten repeats are allowed for, since random values may coincide now and then.
  EXPECT_GT(seen.size(), 190u);
}

TEST_F(ScanlineEffectTest, DisablingDestroysTheMaterialAndTheNextRenderMakesANewOne) {
  effect_->shader = engine::Shader::Find(kShaderName);
  Application::Step();
  engine::Ref<engine::Material> first = effect_->EffectMaterial();
  effect_->SetEnabled(false);
  // The material is gone as soon as SetEnabled returns, with no frame in between.
  EXPECT_FALSE(first);
  effect_->SetEnabled(true);
  Application::Step();
  ASSERT_NE(Delivered(), nullptr);
  EXPECT_NE(Delivered(), first.get());
}

// Uses the plain base fixture because the file brings its own camera, so the shader has to be
// registered here.
TEST_F(EffectTest, ACameraWithTheScanLinesAndTheCopyRunsFromASceneFileWithoutAnErrorLine) {
  engine::Shader::Register(kShaderName);
  ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "effects" / "data" / "camera_effects.json"));
  GameObject* eye = GameObject::Find("Eye");
  ASSERT_NE(eye, nullptr);
  auto* effect = eye->GetComponent<TintedScanlineNoiseEffect>();
  auto* copy = eye->GetComponent<effects::CameraCopyRenderTexture>();
  ASSERT_TRUE(effect != nullptr && copy != nullptr);
  // Scenes cannot name a shader asset yet; the game hands it over as it would from its settings.
  effect->shader = engine::Shader::Find(kShaderName);
  for (int frame = 0; frame < 60; ++frame) {
    // One degree a frame for 30 frames, then 30 frames at rest, so both a turning and a still
    // camera are rendered.
    eye->transform()->Rotate(engine::Vector3(0, frame < 30 ? 1.0f : 0.0f, 0));
    Application::Step();
  }
  EXPECT_TRUE(effect->enabled());
  EXPECT_FLOAT_EQ(effect->contrast, 4);
  EXPECT_FLOAT_EQ(effect->distortion, -1);
  ASSERT_NE(copy->renderTexture(), nullptr);
  EXPECT_EQ(copy->renderTexture()->width(), engine::Screen::width() / 2);
  EXPECT_EQ(copy->renderTexture()->filterMode(), engine::FilterMode::Bilinear);
  // Two components draw on this camera; the last blit has to be the effect's and not the copy's.
  EXPECT_EQ(Graphics::lastBlit().material.get(), effect->EffectMaterial());
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

}  // namespace effects_test
