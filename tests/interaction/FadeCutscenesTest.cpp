/*
 * Steps scripted cutscenes through their timelines and checks the fader's cover, cameras, sound
 * and objects at set moments. A test fills a script's fields with made objects, starts it with
 * Enter and moves on with RunTo, which takes a time since the entry and not a duration, so times
 * must rise within a test. The cover is a static value shared by all scripts. Switches are checked
 * shortly before and after their moment, so both an early and a late one fail.
 */
#include "SceneScriptFixture.h"

#include "interaction/events/FadeCutscenes.h"

#include <utility>
#include <vector>

namespace fade_cutscenes_test {

using engine::Application;
using engine::GameObject;
using namespace interaction;

class FadeCutscenesTest : public interaction_test::SceneScriptFixture {};

struct FadeTimeline {
  const char* name;
  // A plain function pointer, so the lambdas capture nothing; each script is made only when its
  // turn comes.
  engine::Component* (*make)();
  // Seconds after the entry and the fader's cover then.
  std::vector<std::pair<float, float>> cover;
};

TEST_F(FadeCutscenesTest, TimelinesCoverTheScreenAtTheirTimes) {
  const FadeTimeline timelines[] = {
      {"SoundCutscene",
       []() -> engine::Component* {
         auto* s = Script<SoundCutscene>();
         s->firstCamera = CameraOn("FirstCamera");
         s->secondCamera = CameraOn("SecondCamera");
         // Objects that the scene hides start visible and those it shows start hidden, so each
         // switch has something to change.
         for (auto* field : {&s->suspendedFirst, &s->suspendedSecond, &s->hiddenAtEnd}) *field = Object("Kept");
         for (auto* field : {&s->finalFirst, &s->cutsceneGroup, &s->entryObject, &s->finalSecond, &s->finalThird})
           *field = Object("Later", false);
         s->sceneSound = Sound("Storm", 20.0f);
         s->soundSource = Prop("Speaker")->GetComponent<engine::AudioSource>();
         return s;
       },
       {{14.5f, 0.4f}, {15.49f, 0.8f}, {17.1f, 0.0f}}},
      {"FadeRevealQuick",
       []() -> engine::Component* {
         // The cover is expected to double from 0.45 to 0.9 in about half a second; the
         // SoundCutscene above takes about a second to go from 0.4 to 0.8.
         auto* s = Script<FadeRevealQuick>();
         s->shownObject = Object("Shown", false);
         s->startObject = Object("Start", false);
         return s;
       },
       {{1.5f, 0.45f}, {1.99f, 0.9f}, {3.8f, 0.0f}}},
      {"FadeAnimationScene",
       []() -> engine::Component* {
         // Two short fades are gone again at 4.5 s and 7 s. The last one reaches full cover by 23
         // s and is expected to stay, so this scene ends covered.
         auto* s = Script<FadeAnimationScene>();
         for (auto* field : {&s->shownFirst, &s->shownSecond, &s->shownThird}) *field = Object("Later", false);
         s->hiddenLate = Object("Late");
         s->hiddenEarly = Object("Early");
         s->animated = Prop("Machine");
         s->sceneClip = Clip("Run", 5.0f);
         return s;
       },
       {{4.0f, 0.25f}, {4.5f, 0.0f}, {6.5f, 0.25f}, {7.0f, 0.0f}, {21.0f, 0.0f}, {23.0f, 1.0f}, {30.0f, 1.0f}}},
  };
  for (const FadeTimeline& timeline : timelines) {
    SCOPED_TRACE(timeline.name);
    // The cover outlives the script that set it, so each timeline has to start from a clear
    // screen.
    progress::SceneTransitionFader::alpha = 0;
    engine::Component* script = timeline.make();
    Enter(script);
    for (const auto& [seconds, cover] : timeline.cover) {
      RunTo(seconds);
      EXPECT_NEAR(Alpha(), cover, 2 * kNear) << "at " << seconds << " s";
    }
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FadeCutscenesTest, SoundCutsceneTurnsTheCamerasOffAndPlaysItsSoundAfterHalfASecond) {
  auto* s = Script<SoundCutscene>();
  engine::Camera* first = CameraOn("FirstCamera");
  s->firstCamera = first;
  s->secondCamera = CameraOn("SecondCamera");
  for (auto* field : {&s->suspendedFirst, &s->suspendedSecond, &s->hiddenAtEnd}) *field = Object("Kept");
  for (auto* field : {&s->finalFirst, &s->cutsceneGroup, &s->entryObject, &s->finalSecond, &s->finalThird})
    *field = Object("Later", false);
  s->sceneSound = Sound("Storm", 20.0f);
  auto* speaker = Prop("Speaker")->GetComponent<engine::AudioSource>();
  s->soundSource = speaker;
  Enter(s);
  EXPECT_TRUE(Shown(s->entryObject));
  // Checks 0.05 s to each side of the half second after which the camera goes off and the sound
  // starts.
  RunTo(0.45f);
  EXPECT_TRUE(first->enabled());
  RunTo(0.55f);
  EXPECT_FALSE(first->enabled());
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(speaker->clip(), s->sceneSound.get());
  // The camera is back on and the group hidden while the screen is partly covered; the third final
  // object follows a second later, at about 15.5 s.
  RunTo(14.55f);
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(Shown(s->cutsceneGroup));
  EXPECT_FALSE(Shown(s->finalThird));
  RunTo(15.55f);
  EXPECT_TRUE(Shown(s->finalThird));
}

TEST_F(FadeCutscenesTest, LateFadeSwapFollowUpEnteredTwiceShowsItsFollowUpTwice) {
  auto* s = Script<LateFadeSwapFollowUp>();
  s->hiddenFirst = Object("HiddenFirst");
  s->hiddenSecond = Object("HiddenSecond");
  s->shownFirst = Object("ShownFirst", false);
  s->shownSecond = Object("ShownSecond", false);
  s->followUp = Object("FollowUp", false);
  Enter(s);
  RunTo(10.0f);
  // A second entry 10 s after the first. The follow-up comes 25 s after an entry, so it is due at
  // 25 s and again at 35 s.
  Send(s, InteractionVocabulary::kUse);
  RunTo(19.05f);
  EXPECT_TRUE(Shown(s->shownFirst));
  EXPECT_FALSE(Shown(s->hiddenFirst));
  RunTo(24.95f);
  EXPECT_FALSE(Shown(s->followUp));
  RunTo(25.05f);
  EXPECT_TRUE(Shown(s->followUp));
  // Hidden by hand, since the second showing could not be seen on an object that is still on.
  s->followUp->SetActive(false);
  RunTo(34.95f);
  EXPECT_FALSE(Shown(s->followUp));
  RunTo(35.05f);
  EXPECT_TRUE(Shown(s->followUp));
}

TEST_F(FadeCutscenesTest, FadeOutSwapWithoutItsShownObjectFadesAndSwitchesNothing) {
  // shownObject stays unset on purpose: one error is logged and the hidden object stays on, yet
  // the fade goes ahead and reaches half cover after one second.
  auto* s = Script<FadeOutSwap>();
  s->hiddenObject = Object("Hidden");
  Enter(s);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(Shown(s->hiddenObject));
  RunTo(1.0f);
  EXPECT_NEAR(Alpha(), 0.5f, kNear);
}

}  // namespace fade_cutscenes_test
