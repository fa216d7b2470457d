/*
 * Plays scripted scenes against the clock and checks at chosen times the darkness of the fader,
 * the lights and cameras, and which objects are shown. A test fills the script's fields with
 * fixture objects, starts it with Enter and moves on with RunTo, whose times count from that
 * entry. The fader's values are static, so they outlive a single script. Two tests of the animator
 * cutscene share one larger setup and differ in the message they enter with.
 */
#include "SceneScriptFixture.h"

#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "interaction/events/CutsceneSequences.h"
#include "player/CharacterMotionAnimator.h"

namespace cutscene_sequences_test {

using engine::Application;
using engine::GameObject;
using namespace interaction;

class CutsceneSequencesTest : public interaction_test::SceneScriptFixture {
 protected:
  engine::Light* EffectLight() {
    engine::Light* light = Object("Lightning")->AddComponent<engine::Light>();
    // Starts disabled, so that the script turning it on can be seen.
    light->SetEnabled(false);
    return light;
  }
};

TEST_F(CutsceneSequencesTest, EffectBlackoutDipsAndClearsAgain) {
  auto* script = Script<EffectBlackoutSequence>();
  engine::Light* effect = EffectLight();
  script->effectObject = effect->gameObject();
  script->shownObject = Object("Flash", false);
  Enter(script);
  EXPECT_TRUE(effect->enabled());
  EXPECT_EQ(effect->intensity(), 0.5f);
  EXPECT_EQ(effect->range(), 1.0f);
  EXPECT_TRUE(Shown(script->shownObject));
  RunTo(3.0f);
  EXPECT_NEAR(Alpha(), 0.5f, kNear);
  EXPECT_FALSE(Shown(script->shownObject));
  // Alpha rises by 0.25 between 3 and 3.5 s, which is 0.5 per second.
  RunTo(3.5f);
  EXPECT_NEAR(Alpha(), 0.75f, kNear);
  EXPECT_FALSE(effect->enabled());
  RunTo(5.0f);
  EXPECT_NEAR(Alpha(), 0.0f, kNear);
  RunTo(5.1f);
  // Compared exactly: once the fade is over, alpha rests at 0 and not merely near it.
  EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(CutsceneSequencesTest, EffectBlackoutEndingStaysCovered) {
  auto* script = Script<EffectBlackoutEnding>();
  engine::Light* effect = EffectLight();
  script->effectObject = effect->gameObject();
  script->shownObject = Object("Flash", false);
  script->endObject = Object("End", false);
  Enter(script);
  RunTo(3.55f);
  EXPECT_TRUE(Shown(script->endObject));
  EXPECT_FALSE(effect->enabled());
  // At the 0.5 per second of the test above, 0.75 at 3.5 s becomes 1 at 4 s, between this check
  // and the next.
  RunTo(3.9f);
  EXPECT_LT(Alpha(), 1.0f);
  RunTo(4.05f);
  EXPECT_EQ(Alpha(), 1.0f);
  // Long after the other sequence would have cleared, so the cover is shown to be final.
  RunTo(10.0f);
  EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(CutsceneSequencesTest, CutawaysFadeSwitchTheCameraAndGoWhenDone) {
  struct Case {
    const char* name;
    // A plain function pointer, so a lambda has to return exactly this base pointer. The longer
    // variant names its return type for that reason; without it the lambda would return the
    // derived pointer and not convert.
    CutawaySequence* (*make)();
    float cameraBack;
    float destroyed;
  };
  const Case cases[] = {
      {"CutawaySequence", [] { return Script<CutawaySequence>(); }, 7.0f, 8.0f},
      {"CutawaySequenceLong",
       []() -> CutawaySequence* { return Script<CutawaySequenceLong>(); }, 8.0f, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The value is static and would otherwise carry over from the case before.
    progress::SceneTransitionFader::alpha = 0;
    CutawaySequence* script = c.make();
    engine::Camera* camera = CameraOn("PlayerCamera");
    script->switchedCamera = camera;
    script->keptObject = Object("Kept", false);
    script->cutawayObject = Object("Cutaway", false);
    script->startObject = Object("Start", false);
    script->endObject = Object("End", false);
    // Reads as false once the object is destroyed. The script goes with its object, so after that
    // time only this reference may be used.
    engine::Ref<GameObject> holder = script->gameObject();
    Enter(script);
    EXPECT_TRUE(Shown(script->startObject));
    RunTo(0.5f);
    // The fade runs at 0.7 per second: 0.35 at 0.5 s and about 0.69 at 0.99 s, hence the doubled
    // tolerance below.
    EXPECT_NEAR(Alpha(), 0.35f, kNear);
    EXPECT_FALSE(camera->enabled());
    RunTo(0.99f);
    EXPECT_NEAR(Alpha(), 0.7f, 2 * kNear) << "within a frame of the fade in";
    RunTo(1.01f);
    EXPECT_TRUE(Shown(script->cutawayObject));
    RunTo(2.4f);
    EXPECT_NEAR(Alpha(), 0.0f, kNear);
    RunTo(c.cameraBack - 0.05f);
    EXPECT_FALSE(camera->enabled());
    // The variants differ in when the camera returns, 7 or 8 s; in both the object is destroyed 1
    // s after that.
    RunTo(c.cameraBack + 0.05f);
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(Shown(script->cutawayObject));
    EXPECT_TRUE(Shown(script->endObject));
    EXPECT_TRUE(Shown(script->keptObject));
    RunTo(c.destroyed - 0.05f);
    EXPECT_TRUE(holder);
    RunTo(c.destroyed + 0.05f);
    EXPECT_FALSE(holder);
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

class AnimatorCutsceneTest : public CutsceneSequencesTest {
 protected:
  void SetUp() override {
    CutsceneSequencesTest::SetUp();
    script = Script<AnimatorCutscene>();
    script->firstCamera = first = CameraOn("FirstCamera");
    script->secondCamera = second = CameraOn("SecondCamera");
    script->cutsceneGroup = Object("Group", false);
    GameObject* actor = Object("Actor");
    // The animator and the motion script start disabled, and the group, the replacement and the
    // final object start hidden, so each change the cutscene makes is visible.
    actor->AddComponent<engine::Animator>()->SetEnabled(false);
    auto* motion = actor->AddComponent<player::CharacterMotionAnimator>();
    motion->MotionMode = player::CharacterMotionAnimator::kWalkerMode;
    motion->SetEnabled(false);
    script->actor = actor;
    script->actorReplacement = Object("Replacement", false);
    script->fadeObject = Object("FadeObject", false);
    script->suspendedObject = Object("Player");
    script->finalObject = Object("Final", false);
  }
  AnimatorCutscene* script = nullptr;
  engine::Camera* first = nullptr;
  engine::Camera* second = nullptr;
};

TEST_F(AnimatorCutsceneTest, WithoutItsEntryObjectTheUseDoesNothing) {
  // The plain use needs an object that SetUp leaves unset. It fails with one error before anything
  // is switched, and BeginCutscene in the next test works without that object.
  Enter(script);
  EXPECT_EQ(log.ErrorCount(), 1);
  // Past the end of the whole scene, which is over by 11.9 s, so a delayed start would show too.
  RunTo(12.0f);
  EXPECT_TRUE(first->enabled());
  EXPECT_TRUE(Shown(script->suspendedObject));
  EXPECT_FALSE(Shown(script->cutsceneGroup));
  EXPECT_FALSE(Shown(script->finalObject));
}

TEST_F(AnimatorCutsceneTest, BeginCutsceneRunsTheWholeScene) {
  Enter(script, "BeginCutscene");
  // Both cameras go off at the start, even though each of them is on again at the end.
  EXPECT_FALSE(first->enabled());
  EXPECT_FALSE(second->enabled());
  EXPECT_FALSE(Shown(script->suspendedObject));
  EXPECT_TRUE(Shown(script->cutsceneGroup));
  EXPECT_TRUE(script->actor->GetComponent<engine::Animator>()->enabled());
  RunTo(9.6f);
  EXPECT_FALSE(Shown(script->actor));
  EXPECT_TRUE(Shown(script->actorReplacement));
  RunTo(10.9f);
  EXPECT_TRUE(Shown(script->fadeObject));
  // The direction is checked and not alpha, so the test does not depend on how far the fade has
  // come.
  EXPECT_EQ(progress::SceneTransitionFader::fadeDirection, progress::SceneTransitionFader::kFadeOut);
  RunTo(11.9f);
  EXPECT_TRUE(first->enabled());
  EXPECT_TRUE(second->enabled());
  EXPECT_TRUE(Shown(script->suspendedObject));
  EXPECT_FALSE(Shown(script->cutsceneGroup));
  EXPECT_TRUE(Shown(script->finalObject));
  EXPECT_EQ(progress::SceneTransitionFader::fadeDirection, progress::SceneTransitionFader::kFadeIn);
  // Turns every logged line into a failure that shows its text, so the run has to be silent.
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
}

TEST_F(CutsceneSequencesTest, TwoFadeStateSwitchEntriesHalfASecondApartBothReveal) {
  auto* script = Script<FadeStateSwitch>();
  GameObject* source = Prop("Machine");
  script->soundSource = source;
  script->revealSound = Sound("Reveal");
  script->concealSound = Sound("Conceal");
  GameObject* group[] = {Object("G1", false), Object("G2", false), Object("G3", false), Object("G4", false),
                         Object("G5", false)};
  script->groupFirst = group[0];
  script->groupSecond = group[1];
  script->groupThird = group[2];
  script->groupFourth = group[3];
  script->groupFifth = group[4];
  GameObject* holder = Object("Holder");
  auto* light = holder->AddComponent<engine::Light>();
  auto* hum = holder->AddComponent<engine::AudioSource>();
  // The light off and the audio source on is the concealed state. Revealing swaps the two, and
  // concealing swaps them back.
  light->SetEnabled(false);
  script->behaviourHolder = light;
  script->revealedMarker = Object("Revealed", false);
  script->concealedMarker = Object("Concealed");

  Enter(script);
  RunTo(0.5f);
  // The flag flips only 1.5 s after an entry, so this use at 0.5 s still finds the group hidden
  // and reveals it again instead of concealing it.
  Send(script, InteractionVocabulary::kUse);
  RunTo(1.45f);
  for (GameObject* member : group) EXPECT_TRUE(Shown(member));
  EXPECT_TRUE(light->enabled());
  EXPECT_FALSE(hum->enabled());
  EXPECT_TRUE(script->groupHidden) << "the flag flips only after 1.5 s";
  // The second run flips the flag at 0.5 + 1.5 = 2 s. It is still false afterwards, so each run
  // sets the value and does not invert what it finds.
  RunTo(2.1f);
  EXPECT_FALSE(script->groupHidden);
  EXPECT_EQ(SoundsHeard(source), 2u) << "both entries revealed";
  RunTo(5.0f);
  Send(script, InteractionVocabulary::kUse);
  // Covers the 1.5 s until the flag changes, so the objects and the flag can be checked together.
  Application::StepSeconds(1.6f);
  for (GameObject* member : group) EXPECT_FALSE(Shown(member));
  EXPECT_TRUE(Shown(script->concealedMarker));
  EXPECT_FALSE(light->enabled());
  EXPECT_TRUE(hum->enabled());
  EXPECT_TRUE(script->groupHidden);
  EXPECT_EQ(source->GetComponent<engine::AudioSource>()->oneShotHistory().back()->name(), "Conceal");
}

}  // namespace cutscene_sequences_test
