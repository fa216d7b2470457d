/*
 * Checks scripts that start sounds by animator state, and scripts that run clips, sounds and
 * objects on timers. For the first kind MakeMachine builds one object with a source, an animator
 * and the script, and Listen steps through frames and adds each clip start to a list of names and
 * times. Listen remembers the last frame between calls, so several calls in one test make a single
 * record. The later tests use props and RunTo, and count sounds or read the playing clip.
 */
#include "SceneScriptFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "interaction/events/AnimatorSounds.h"
#include "interaction/events/ClipLoops.h"

#include <string>
#include <vector>

namespace animator_sounds_test {

using engine::Application;
using engine::AudioSource;
using engine::GameObject;
using namespace interaction;

// The controllers of the tests name the scripts' watched states.
constexpr const char* kController = R"({"defaultState": "Idle", "states": [
  {"name": "Idle", "length": 1, "loop": true}, {"name": "SoundFirst", "length": 1, "loop": true},
  {"name": "SoundSecond", "length": 1, "loop": true}, {"name": "EventFirst", "length": 1, "loop": true},
  {"name": "RandomSound", "length": 1, "loop": true}]})";

struct Start {
  // The clock of the frame in which the start was noticed, so it can lie up to one frame after the
  // real start.
  float time;
  std::string clip;
};

class AnimatorSoundsTest : public interaction_test::SceneScriptFixture {
 protected:
  // T needs a list named clips. The order of the argument matters, because the scripts choose
  // their clips by index.
  template <typename T>
  T* MakeMachine(std::vector<engine::AudioClip*> clips) {
    GameObject* go = Object("Machine");
    // Kept inactive until the controller and the clips are in place, since the script may look at
    // both as soon as it wakes.
    go->SetActive(false);
    source = go->AddComponent<AudioSource>();
    animator = go->AddComponent<engine::Animator>();
    std::string error;
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson(kController, "machine", error));
    EXPECT_EQ(error, "");
    auto* script = go->AddComponent<T>();
    for (engine::AudioClip* clip : clips) script->clips.emplace_back(clip);
    go->SetActive(true);
    return script;
  }
  // Steps until `until` seconds from now, noting every clip the source starts.
  void Listen(float seconds) {
    const float end = engine::Time::time() + seconds;
    // The small margin keeps rounding in the summed frame times from adding an extra step.
    while (engine::Time::time() < end - 1e-4f) {
      Application::Step();
      const bool playing = source->isPlaying();
      const engine::AudioClip* clip = source->clip();
      // A start is sound after silence, a change of clip, or a playback position that fell back.
      // The last case catches a clip restarted while it still plays, for example from 0.5 s back
      // to about 0. Two starts within one frame count as one.
      if (playing && (!wasPlaying || clip != lastClip || source->time() < lastTime))
        starts.push_back({engine::Time::time(), clip->name()});
      wasPlaying = playing;
      lastClip = clip;
      lastTime = source->time();
    }
  }
  std::vector<std::string> Clips() const {
    std::vector<std::string> names;
    for (const Start& s : starts) names.push_back(s.clip);
    return names;
  }

  AudioSource* source = nullptr;
  engine::Animator* animator = nullptr;
  std::vector<Start> starts;
  bool wasPlaying = false;
  const engine::AudioClip* lastClip = nullptr;
  float lastTime = 0;
};

TEST_F(AnimatorSoundsTest, StateSoundPlayerPlaysItsSequenceAndWatchesAgain) {
  MakeMachine<AnimatorStateSoundPlayer>({Sound("Hum", 1.0f), Sound("Click", 0.3f)});
  EXPECT_FLOAT_EQ(source->volume(), AnimatorStateSoundPlayer::kVolume);
  Listen(1.0f);
  EXPECT_TRUE(starts.empty()) << "idle state";
  animator->Play(AnimatorStateSoundPlayer::kFirstState);
  const float entered = engine::Time::time();
  Listen(2.0f);
  ASSERT_EQ(Clips(), (std::vector<std::string>{"Hum", "Click"}));
  EXPECT_NEAR(starts[0].time - entered, 0.0f, 0.05f);
  // The script looks again every 0.6 s. The 1 s hum is still on at 0.6 s and over at 1.2 s, when
  // the click follows.
  EXPECT_NEAR(starts[1].time - entered, 1.2f, 0.1f) << "the first 0.6 s wait found the hum still playing";
  animator->Play(AnimatorStateSoundPlayer::kSecondState);
  // Long enough to show that the second state's sequence stops after three hums, since a fourth
  // would appear in the list.
  Listen(6.0f);
  EXPECT_EQ(Clips(), (std::vector<std::string>{"Hum", "Click", "Hum", "Hum", "Hum"}));
  animator->Play(AnimatorStateSoundPlayer::kFirstState);
  Listen(0.5f);
  EXPECT_EQ(starts.size(), 6u) << "back to watching the first state";
}

TEST_F(AnimatorSoundsTest, ScriptedEventOutsideItsFirstStatePlaysClipOneAfterOneAndAHalfSecondsAndTwoFrames) {
  MakeMachine<ScriptedAnimatorEvent>({Sound("A"), Sound("B", 2.0f), Sound("C"), Sound("D")});
  // The script starts in this step, so its waits are measured from here.
  Application::Step();  // the start
  const float started = engine::Time::time();
  Listen(2.0f);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts[0].clip, "B");
  // The tolerance is half a frame, so a wait that is one frame longer or shorter fails.
  EXPECT_NEAR(starts[0].time - started, 1.5f + 2 * Application::frameDelta(), 0.5f * Application::frameDelta());
}

TEST_F(AnimatorSoundsTest, ScriptedEventsLastStepCutsTheClipTwice) {
  auto* script = MakeMachine<ScriptedAnimatorEvent>({Sound("A"), Sound("B", 2.0f), Sound("C"), Sound("D")});
  // Set before the first step, so the script starts at its last step instead of the first.
  script->step = 6;
  // In the first state, the watch that follows lets the clip play on.
  animator->Play(ScriptedAnimatorEvent::kFirstState);
  Application::Step();
  // B lasts 2 s but is cut after 0.5 s twice, so it starts at 0, 0.5 and 1 s and ends at about 3
  // s, where A follows. Listening for 3.15 s leaves just enough room for A to start.
  Listen(3.15f);
  ASSERT_EQ(Clips(), (std::vector<std::string>{"B", "B", "B", "A"}));
  EXPECT_NEAR(starts[1].time - starts[0].time, 0.5f, 0.05f);
  EXPECT_NEAR(starts[2].time - starts[1].time, 0.5f, 0.05f);
  EXPECT_GE(starts[3].time - starts[2].time, 2.0f) << "the third time to its end, then the watched state's clip";
  EXPECT_EQ(script->step, 0);
}

TEST_F(AnimatorSoundsTest, RandomSoundPlaysOneRandomClipPerVisitAfterClipZero) {
  // The random clips are short, so several would fit into the 3 s below if the script did not
  // limit itself to one per visit.
  MakeMachine<AnimatorStateRandomSound>({Sound("Loop", 1.0f), Sound("Growl", 0.3f), Sound("Snarl", 0.3f)});
  Listen(0.5f);
  ASSERT_EQ(Clips(), (std::vector<std::string>{"Loop"}));
  animator->Play(AnimatorStateRandomSound::kWatchedState);
  Listen(3.0f);
  ASSERT_EQ(starts.size(), 2u) << "one random clip per visit";
  // The choice is random, so either clip is right; clip zero is not.
  EXPECT_TRUE(starts[1].clip == "Growl" || starts[1].clip == "Snarl") << starts[1].clip;
  EXPECT_GE(starts[1].time - starts[0].time, 1.0f) << "only once the loop clip ended";
  // Leaving the watched state ends the visit. Coming back adds the loop clip and one random clip,
  // which makes 2 + 2 = 4 starts.
  animator->Play("Idle");
  Listen(0.2f);
  animator->Play(AnimatorStateRandomSound::kWatchedState);
  Listen(2.0f);
  EXPECT_EQ(starts.size(), 4u) << "the loop clip once, then one random clip on the new visit";
}

class ClipLoopsTest : public interaction_test::SceneScriptFixture {};

TEST_F(ClipLoopsTest, ActivateAfterDelayShowsAfterTheZeroWaitOnly) {
  auto* s = Script<ActivateAfterDelay>();
  s->target = Object("Target", false);
  Enter(s);
  EXPECT_FALSE(Shown(s->target));
  // Even a wait of zero lasts until the next frame, so the target is still hidden right after the
  // entry.
  Application::Step();
  EXPECT_TRUE(Shown(s->target));
}

TEST_F(ClipLoopsTest, ClipSoundLoopSoundsEveryFiveSecondsAndAQuarter) {
  auto* s = Script<ClipSoundLoop>();
  s->animated = Prop("Pump");
  s->soundSource = s->animated;
  s->firstClip = Clip("Down", 1.0f);
  s->secondClip = Clip("Up", 2.0f);
  s->sound = Sound("Hiss");
  Enter(s);
  // The first sound comes at 3 s and the others 5.18 s apart: 3 + 5.18 = 8.18 and 8.18 + 5.18 =
  // 13.36. The count is read again in each round, so a sound between two windows fails the next
  // check.
  for (float heard : {3.0f, 8.18f, 13.36f}) {
    SCOPED_TRACE(heard);
    const size_t before = SoundsHeard(s->soundSource);
    RunTo(heard - 0.05f);
    EXPECT_EQ(SoundsHeard(s->soundSource), before);
    RunTo(heard + 0.05f);
    EXPECT_EQ(SoundsHeard(s->soundSource), before + 1);
  }
}

TEST_F(ClipLoopsTest, ClipSoundSequenceSoundsWithTheSecondStage) {
  auto* s = Script<ClipSoundSequence>();
  s->animated = Prop("Crane");
  s->partner = Prop("Hook");
  s->soundSource = s->animated;
  s->firstClip = Clip("Lower", 2.0f);
  s->secondClip = Clip("Lift", 3.0f);
  s->partnerClip = Clip("Swing", 1.0f);
  s->sound = Sound("Clank");
  Enter(s);
  // The 2 s first clip ends between the two checks; the sound and the second clip start together
  // at that point.
  RunTo(1.95f);
  EXPECT_EQ(SoundsHeard(s->animated), 0u);
  RunTo(2.05f);
  EXPECT_EQ(SoundsHeard(s->animated), 1u);
  EXPECT_EQ(Playing(s->animated), s->secondClip.get());
  // The reference turns false when the object is destroyed. The hook is gone by 3.1 s, while the
  // crane's own second clip would last until 2 + 3 = 5 s.
  engine::Ref<GameObject> hook = s->partner;
  RunTo(3.1f);
  EXPECT_FALSE(hook);
}

TEST_F(ClipLoopsTest, TwoStageSequenceWithoutItsSecondExtraStopsAndStays) {
  auto* s = Script<TwoStageClipSequence>();
  s->leadObject = Prop("Lead");
  s->partnerObject = Prop("Partner");
  s->firstExtra = Prop("Extra");
  s->firstClip = Clip("One", 1.0f);
  s->secondClip = Clip("Two", 1.0f);
  s->firstExtraClip = Clip("Three", 1.0f);
  // The clip for the second extra is set but the object is not, so the sequence breaks off there
  // with one error. The removals that would follow do not happen, and both the first extra and the
  // script's object stay alive.
  s->secondExtraClip = Clip("Four", 1.0f);
  Enter(s);
  RunTo(5.0f);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(Playing(s->firstExtra), s->firstExtraClip.get()) << "the steps before the failure stay done";
  EXPECT_TRUE(s->firstExtra->IsAlive());
  EXPECT_TRUE(s->gameObject()->IsAlive());
}

}  // namespace animator_sounds_test
