/*
 * Checks the screen fade through its static opacity, direction and speed, and through the texture
 * draws recorded in the last GUI pass. The state belongs to the class rather than to a fader:
 * starting a fade only sets direction and speed, and each fader in the scene moves the opacity
 * when it draws. Without a fader nothing moves, and with two the fade runs at double speed.
 */
#include "engine/gui/GUI.h"
#include "engine/gui/GUIRecord.h"
#include "engine/render/Texture2D.h"
#include "FlowFixture.h"

#include <vector>

namespace fader_test {

using engine::Application;
using engine::GUICallKind;
using engine::GUIRecord;
using progress::FadeOutTrigger;
using progress::SceneTransitionFader;

// Paints GUI.color red before the fader draws (it keeps a higher depth, so its OnGUI runs first).
class FaderTinter : public engine::Behaviour {
  LANTERN_OBJECT(FaderTinter, engine::Behaviour)
  void OnGUI() override { engine::GUI::SetColor(engine::Color(1, 0, 0, 1)); }
};
LANTERN_REGISTER(FaderTinter) {}

class SceneTransitionFaderTest : public flow_test::FlowTest {
 protected:
  static SceneTransitionFader* Fader() { return Obj("Fader")->AddComponent<SceneTransitionFader>(); }
  static std::vector<const engine::GUICall*> Draws() { return GUIRecord::LastPass().OfKind(GUICallKind::DrawTexture); }
  // The opacity the fader must reach after one more pass, in the order of the platform's arithmetic.
  static float Next(float alpha) {
    // Kept in the fader's own order because the tests compare floats for exact equality. At 60
    // frames a second, an opacity of 1 fading in at 0.3 loses 0.005 and becomes 0.995; results
    // outside 0 to 1 are clamped.
    float a = alpha + static_cast<float>(SceneTransitionFader::fadeDirection) * SceneTransitionFader::fadeSpeed *
                          engine::Time::deltaTime();
    return a < 0 ? 0 : (a > 1 ? 1 : a);
  }
};

TEST_F(SceneTransitionFaderTest, OpensOpaqueAndClearsAtTheStoredSpeedDrawingEveryPass) {
  // Deliberately the opposite of a fresh start, so the checks below show that starting a fader
  // overwrites both values.
  SceneTransitionFader::alpha = 0.25f;
  SceneTransitionFader::fadeDirection = SceneTransitionFader::kFadeOut;
  auto* fader = Fader();
  fader->drawDepth = -7;
  Application::Step();
  ASSERT_EQ(SceneTransitionFader::fadeDirection, SceneTransitionFader::kFadeIn) << "start fades in";
  EXPECT_EQ(SceneTransitionFader::fadeSpeed, SceneTransitionFader::kInitialSpeed);

  float expected = 1.0f;
  bool reached_clear = false;
  for (int frame = 0; frame < 300; ++frame) {
    // Frame 0 is the step already taken above, in which the fader started and drew for the first
    // time.
    if (frame > 0) Application::Step();
    expected = Next(expected);
    ASSERT_EQ(SceneTransitionFader::alpha, expected) << "frame " << frame;
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u) << "drawn once per pass, also when clear";
    EXPECT_EQ(draws[0]->rect, engine::Rect(0, 0, 1280, 720));
    EXPECT_EQ(draws[0]->color.a, expected);
    EXPECT_EQ(draws[0]->depth, -7);
    reached_clear = reached_clear || expected == 0;
  }
  EXPECT_TRUE(reached_clear) << "0.3 a second clears within 300 frames";
  EXPECT_EQ(SceneTransitionFader::alpha, 0.0f) << "and stays clear";

  engine::Texture* texture = Draws()[0]->content.image.get();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name(), SceneTransitionFader::kPlainBlackName) << "no texture set: plain black";
  auto* own = new engine::Texture2D(4, 4);
  fader->fadeTexture = own;
  Application::Step();
  EXPECT_EQ(Draws()[0]->content.image.get(), own);
}

TEST_F(SceneTransitionFaderTest, AFadeOutReachesOpaqueAndStays) {
  Fader();
  Application::Step();
  // Set after the fader's first frame, because its start makes the screen opaque.
  SceneTransitionFader::alpha = 0;
  SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  EXPECT_EQ(SceneTransitionFader::fadeDirection, SceneTransitionFader::kFadeOut);
  EXPECT_EQ(SceneTransitionFader::fadeSpeed, 0.5f);
  Application::StepSeconds(1.0f);
  EXPECT_GT(SceneTransitionFader::alpha, 0.45f);
  EXPECT_LT(SceneTransitionFader::alpha, 0.55f);
  // Together 2.1 seconds at 0.5 would give 1.05, so the clamp at 1 is exercised too.
  Application::StepSeconds(1.1f);
  EXPECT_EQ(SceneTransitionFader::alpha, 1.0f) << "at most two seconds at 0.5";
  Application::Step();
  EXPECT_EQ(SceneTransitionFader::alpha, 1.0f);
}

TEST_F(SceneTransitionFaderTest, DirectionOnlyWritersKeepTheSpeedAndTheTriggerWritesThePair) {
  auto* fader = Fader();
  // A speed of 0.1 differs from both the initial and the flow speed, so a writer that also set the
  // speed would be noticed.
  SceneTransitionFader::StartFadeIn(0.1f);
  fader->FadeOut();
  EXPECT_EQ(SceneTransitionFader::fadeDirection, SceneTransitionFader::kFadeOut);
  EXPECT_EQ(SceneTransitionFader::fadeSpeed, 0.1f);
  fader->FadeIn();
  EXPECT_EQ(SceneTransitionFader::fadeDirection, SceneTransitionFader::kFadeIn);
  EXPECT_EQ(SceneTransitionFader::fadeSpeed, 0.1f);

  auto* trigger = Obj("Trigger")->AddComponent<FadeOutTrigger>();
  trigger->gameObject()->SendMessage("FadeOut");
  EXPECT_TRUE(FadingOutAt(0.5f));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SceneTransitionFaderTest, TwoFadersInOneSceneFadeTwiceAsFast) {
  Fader();
  Fader();
  Application::Step();
  float one_pass = Next(1.0f);
  // Nested because the second fader continues from the first one's result within the same pass: 1,
  // 0.995, then 0.99 at 60 frames a second.
  EXPECT_EQ(SceneTransitionFader::alpha, Next(one_pass)) << "each fader advances the shared opacity";
  EXPECT_EQ(Draws().size(), 2u);
}

TEST_F(SceneTransitionFaderTest, ATintSetEarlierInThePassCarriesIntoTheFade) {
  Obj("Tint")->AddComponent<FaderTinter>();
  Fader();
  Application::StepFrames(2);
  auto draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->color.r, 1.0f);
  EXPECT_EQ(draws[0]->color.g, 0.0f);
  EXPECT_EQ(draws[0]->color.b, 0.0f);
  // The fader replaces the alpha alone and leaves red, green and blue as it finds them.
  EXPECT_EQ(draws[0]->color.a, SceneTransitionFader::alpha);
}

TEST_F(SceneTransitionFaderTest, WithoutAFaderTheStateChangesButTheOpacityStandsStill) {
  SceneTransitionFader::alpha = 0.4f;
  SceneTransitionFader::StartFadeOut(0.5f);
  // Half a second at 0.5 would lift the opacity from 0.4 to 0.65 if a fader were present.
  Application::StepFrames(30);
  EXPECT_EQ(SceneTransitionFader::alpha, 0.4f);
  EXPECT_TRUE(FadingOutAt(0.5f));
}

}  // namespace fader_test
