/*
 * Checks three scene decorations: a blinking light, a hue tint spread over an effect's renderers,
 * projectors and lights, and a scrolling texture offset. Each test builds a small object, adds the
 * component, sets its fields before the first step and then compares colours or offsets frame by
 * frame. Components that lack what they work on are expected to warn a single time and stay idle.
 * Material ownership matters in the tint test, which tells a renderer's own copy from the shared
 * original.
 */
#include "effects/EffectScene.h"
#include "effects/decor/EffectTintChanger.h"
#include "effects/decor/LightColorBlinker.h"
#include "effects/decor/TextureOffsetScroller.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"

#include <vector>

namespace effects_test {

using namespace effects;
using engine::Application;
using engine::Color;
using engine::GameObject;

using DecorTest = EffectTest;

TEST_F(DecorTest, ABlinkerSwitchesFirstAfterOneIntervalThenWithinHalfToAWholeOne) {
  // Both registered names are created by string and handled as LightColorBlinker, so the two must
  // keep the same timing and fields.
  for (const char* name : {"LightColorBlinker", "LightColorBlinkerAlt"}) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->AddComponent<engine::Light>()->SetColor(Color(0, 0, 1, 1));
    auto* blinker = static_cast<LightColorBlinker*>(lamp->AddComponent(name));
    ASSERT_NE(blinker, nullptr) << name;
    blinker->colorA = Color(1, 0, 0, 1);
    std::vector<float> switches;
    Color seen = Color(0, 0, 1, 1);
    const float started = engine::Time::time();
    for (int frame = 0; frame < 400; ++frame) {
      Application::Step();
      const Color now = lamp->GetComponent<engine::Light>()->color();
      // A switch is noticed as a change of colour between two frames, so a recorded time can lag
      // the real one by up to a frame. The bounds below allow kFrame and a little rounding for
      // that.
      if (now != seen) switches.push_back(engine::Time::time() - started);
      seen = now;
    }
    // colorB is not set by the test; it ends up as the blue the light had at the start.
    EXPECT_EQ(blinker->colorB, Color(0, 0, 1, 1)) << name;
    // Guards the index below and makes sure the intervals are tested on more than a few switches.
    ASSERT_GT(switches.size(), 10u) << name;
    EXPECT_NEAR(switches[0], 1.0f, kFrame + 1e-4f) << name;
    for (size_t i = 1; i < switches.size(); ++i) {
      EXPECT_GE(switches[i] - switches[i - 1], 0.5f - kFrame - 1e-4f) << name << " switch " << i;
      EXPECT_LE(switches[i] - switches[i - 1], 1.0f + kFrame + 1e-4f) << name << " switch " << i;
    }
    GameObject::DestroyImmediate(lamp);
  }
}

TEST_F(DecorTest, ABlinkerWithoutALightWarnsOnceAndDoesNothing) {
  GameObject::Create("Dark")->AddComponent<LightColorBlinker>();
  // Many frames pass so that a warning repeated each frame would show in the count.
  Application::StepFrames(40);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(LightColorBlinker::kNoLight));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DecorTest, HsvConversionsFollowTheColourWheel) {
  struct Case {
    Color rgb;
    TintValue hsv;
  };
  // Hue is a fraction of the full circle, so blue at 240 degrees is 240/360. In the last row the
  // largest part is 0.5 and the smallest 0.25, giving a value of 0.5, a saturation of 0.25 / 0.5 =
  // 0.5 and a hue of 300 degrees. Black has neither hue nor saturation, and alpha passes through.
  const std::vector<Case> cases{
      {Color(1, 0, 0, 0.5f), {0, 1, 1, 0.5f}},
      {Color(0, 0, 1, 1), {240.0f / 360, 1, 1, 1}},
      {Color(0, 0, 0, 0.25f), {0, 0, 0, 0.25f}},
      {Color(1, 1, 0, 1), {60.0f / 360, 1, 1, 1}},  // green wins the tie with red
      {Color(1, 0, 1, 1), {300.0f / 360, 1, 1, 1}},  // blue wins the tie with red
      {Color(0.5f, 0.25f, 0.5f, 1), {300.0f / 360, 0.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    const TintValue v = EffectTintChanger::RgbToHsv(c.rgb);
    EXPECT_NEAR(v.h, c.hsv.h, 1e-5f) << c.rgb.r << c.rgb.g << c.rgb.b;
    EXPECT_NEAR(v.s, c.hsv.s, 1e-5f);
    EXPECT_NEAR(v.v, c.hsv.v, 1e-5f);
    EXPECT_FLOAT_EQ(v.a, c.hsv.a);
    if (c.rgb.r + c.rgb.g + c.rgb.b > 0) {
      EXPECT_EQ(EffectTintChanger::HsvToRgb(v), c.rgb);
    }
  }
  // With no saturation the hue of 0.3 has no effect: all three channels take the value, 0.4.
  EXPECT_EQ(EffectTintChanger::HsvToRgb(TintValue(0.3f, 0, 0.4f, 0.7f)), Color(0.4f, 0.4f, 0.4f, 0.7f));
}

TEST_F(DecorTest, TheTintChangesHuesOnlyKeepsWhiteAndColoursTheLight) {
  GameObject* root = GameObject::Create("Effect");
  auto* shared = new engine::Material();
  shared->SetColor(EffectTintChanger::kMainColor, Color(1, 0, 0, 0.5f));  // red, half see-through
  shared->SetColor(EffectTintChanger::kSecondColor, Color::white());
  GameObject* body = Child("Body", root);
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(shared);
  GameObject* hidden = Child("Hidden", root);
  // The inactive renderer gets a separate copy of the material. If it shared the first one, its
  // unchanged red would not show that the renderer itself was passed over.
  hidden->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material(*shared));
  hidden->SetActive(false);
  GameObject* decal = Child("Decal", root);
  auto* projector = decal->AddComponent<engine::Projector>();
  projector->SetMaterial(new engine::Material());
  projector->material()->SetColor(EffectTintChanger::kMainColor, Color(0, 0.5f, 0, 1));
  auto* light = Child("Glow", root)->AddComponent<engine::Light>();
  auto* changer = root->AddComponent<EffectTintChanger>();
  Application::Step();
  EXPECT_EQ(renderer->sharedMaterial(), shared) << "an all-zero tint is not applied";

  changer->tint = Color(0, 0, 1, 1);
  Application::Step();
  engine::Material* own = renderer->material();
  EXPECT_NE(own, shared);
  // The hue turns from red to blue while saturation, value and the alpha of 0.5 stay. White has no
  // saturation, so the second colour is unchanged, and the shared original keeps its red.
  EXPECT_EQ(own->GetColor(EffectTintChanger::kMainColor), Color(0, 0, 1, 0.5f));
  EXPECT_EQ(own->GetColor(EffectTintChanger::kSecondColor), Color::white());
  EXPECT_EQ(shared->GetColor(EffectTintChanger::kMainColor), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(hidden->GetComponent<engine::Renderer>()->sharedMaterial()->GetColor(EffectTintChanger::kMainColor),
            Color(1, 0, 0, 0.5f));
  // Half-bright green becomes half-bright blue, as the value is kept. The light below ends with
  // this colour and not with the body's full blue.
  EXPECT_EQ(projector->material()->GetColor(EffectTintChanger::kMainColor), Color(0, 0, 0.5f, 1));
  EXPECT_EQ(light->color(), Color(0, 0, 0.5f, 1)) << "the colour written last";

  // The tint now goes to the shared material. The body's copy is still the one in use, so it is
  // written again, from blue to green with the same alpha.
  changer->useInstanceMaterial = false;
  changer->tint = Color(0, 1, 0, 1);
  Application::Step();
  // The renderer's shared material is its own copy now, as on the platform.
  EXPECT_EQ(renderer->sharedMaterial(), own);
  EXPECT_EQ(own->GetColor(EffectTintChanger::kMainColor), Color(0, 1, 0, 0.5f));
}

TEST_F(DecorTest, TheScrollerWrapsAtBothEnds) {
  struct Case {
    bool reverse;
    std::vector<float> offsets;
  };
  // Steps of 0.3 run 0.3, 0.6, 0.9, and the next would be 1.2: it restarts at exactly 0 and does
  // not carry the 0.2 over. In reverse the value after 0.1 would be -0.2 and restarts at 1, which
  // is also the first value shown.
  const std::vector<Case> cases{{false, {0.3f, 0.6f, 0.9f, 0}}, {true, {1, 0.7f, 0.4f, 0.1f, 1}}};
  Application::SetFrameDelta(0.3f);
  for (const Case& c : cases) {
    GameObject* strip = GameObject::Create("Strip");
    auto* renderer = strip->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({new engine::Material(), new engine::Material()});
    auto* scroller = strip->AddComponent<TextureOffsetScroller>();
    scroller->reverse = c.reverse;
    // The second of two materials is chosen, so a scroller that ignored the index would fail the
    // checks below.
    scroller->materialIndex = 1;
    for (float expected : c.offsets) {
      Application::Step();
      EXPECT_NEAR(scroller->offset(), expected, 1e-5f) << (c.reverse ? "reversed" : "forward");
      engine::Material* m = renderer->materials()[1];
      EXPECT_EQ(m, scroller->scrollMaterial());
      // The offset reaches the material twice: as the y part of the texture offset and as a plain
      // float.
      EXPECT_NEAR(m->GetTextureOffset(TextureOffsetScroller::kScrolledTexture).y, expected, 1e-5f);
      EXPECT_NEAR(m->GetFloat(TextureOffsetScroller::kOffsetFloat), expected, 1e-5f);
    }
    GameObject::DestroyImmediate(strip);
  }
}

TEST_F(DecorTest, AScrollerWithoutItsMaterialEntryWarnsOnceAndDoesNothing) {
  GameObject::Create("Bare")->AddComponent<TextureOffsetScroller>();
  auto* strip = GameObject::Create("Strip")->AddComponent<engine::MeshRenderer>();
  strip->SetSharedMaterial(new engine::Material());
  auto* scroller = strip->gameObject()->AddComponent<TextureOffsetScroller>();
  scroller->materialIndex = 3;
  Application::StepFrames(10);
  // One warning from each scroller over ten frames: the first has no renderer, the second asks for
  // entry 3 of a single material.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_FLOAT_EQ(scroller->offset(), 0);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace effects_test
