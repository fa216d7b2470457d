/*
 * Runs audio tweens frame by frame and compares the source's volume and pitch, the log and the
 * registry with values worked out by hand. A level tween moves a source towards given levels or
 * back from them, while a one-shot plays a clip and lasts as long as the clip sounds. A frame
 * lasts a quarter second and a tween's first frame only begins it, so a one-second tween is
 * halfway after three frames and done after five. Requests that cannot play have to log one error
 * and leave no tween registered.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "tween/TweenProbe.h"

namespace tween_test {
namespace {

using engine::Application;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Hashtable;
using tween::HashtableTween;
using tween::TweenEaseKind;

class TweenAudioTest : public TweenTest {
 protected:
  // A probe object with a source at these levels.
  GameObject* Sounding(float volume, float pitch) {
    // The object carries a probe as well, which records the callbacks. The source is kept in the
    // fixture, so a second call replaces the one the tests read.
    GameObject* object = MakeProbe("Speaker");
    source = object->AddComponent<AudioSource>();
    source->SetVolume(volume);
    source->SetPitch(pitch);
    return object;
  }
  // At 1000 samples a second on one channel, the sample count is the length in milliseconds: 3
  // seconds make 3000 samples.
  static AudioClip* Clip(float seconds) { return AudioClip::Create("Creak", static_cast<int>(seconds * 1000), 1, 1000); }

  AudioSource* source = nullptr;
};

TEST_F(TweenAudioTest, TowardsMovesOnlyTheLevelsGivenAndEndsOnThemExactly) {
  GameObject* object = Sounding(1, 1.2f);
  HashtableTween::AudioLevelsTowards(object, HashtableTween::PairsToTable("volume", 0.2f, "time", 1));
  // Three frames apply half a second: 1 + (0.2 - 1) * 0.5 = 0.6. The pitch is not in the table and
  // has to stay at 1.2.
  Application::StepFrames(3);
  EXPECT_NEAR(source->volume(), 0.6f, 1e-5f);  // linear unless told otherwise
  EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
  Application::StepFrames(2);
  EXPECT_EQ(source->volume(), 0.2f);
  EXPECT_EQ(source->pitch(), 1.2f);
  EXPECT_EQ(TweenOf(object), nullptr);

  // A curve that overshoots still lands on the levels, here through a source named in the table.
  GameObject* other = MakeProbe("Other");
  // The tweened object has no source of its own, so the levels can only change if the source in
  // the table is used.
  Hashtable t = HashtableTween::PairsToTable("volume", 0.7f, "pitch", 0.35f, "time", 1, "soundsource", source);
  t.Set("ease", TweenEaseKind::ElasticOut);
  HashtableTween::AudioLevelsTowards(other, t);
  Application::StepFrames(5);
  EXPECT_EQ(source->volume(), 0.7f);
  EXPECT_EQ(source->pitch(), 0.35f);
}

TEST_F(TweenAudioTest, FromJumpsAtTheCallAndReturnsToThePresentLevels) {
  GameObject* object = Sounding(0.8f, 1);
  // The arguments are volume 0, pitch 2 and one second. Both levels are written before any frame
  // runs, and the levels held at the call, 0.8 and 1, become the goal.
  HashtableTween::AudioLevelsFrom(object, 0, 2, 1);
  EXPECT_EQ(source->volume(), 0.0f);
  EXPECT_EQ(source->pitch(), 2.0f);
  Application::StepFrames(3);
  EXPECT_NEAR(source->volume(), 0.4f, 1e-5f);
  EXPECT_NEAR(source->pitch(), 1.5f, 1e-5f);
  Application::StepFrames(2);
  EXPECT_EQ(source->volume(), 0.8f);
  EXPECT_EQ(source->pitch(), 1.0f);
}

TEST_F(TweenAudioTest, WithoutASourceNothingStartsOrTheTweenRetiresAsItBegins) {
  GameObject* object = MakeProbe("Mute");
  // Starting from given levels needs the source during the call, so the error comes at once and
  // nothing is registered.
  HashtableTween::AudioLevelsFrom(object, 0, 1, 1);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(Registered(), 0);

  // Moving towards levels looks for the source when the tween begins. It is registered first, then
  // fails and retires in its first frame; the error count includes the one above.
  HashtableTween::AudioLevelsTowards(object, 0, 1, 1);
  EXPECT_EQ(Registered(), 1);
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_EQ(Registered(), 0);
  EXPECT_EQ(TweenOf(object), nullptr);
}

TEST_F(TweenAudioTest, AOneShotLastsAsLongAsItsSound) {
  struct Case {
    float pitch, seconds;
  };
  // Backwards a clip lasts as long as forwards.
  const Case cases[] = {{1.5f, 2}, {1, 3}, {-1.5f, 2}};
  // The length is the clip's 3 seconds divided by the size of the pitch: 3 / 1.5 = 2, with the
  // sign ignored. Twenty frames cover the longest case, which completes 3.25 seconds after its
  // call.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    GameObject* object = Sounding(1, 1);
    const float called = engine::Time::time();
    HashtableTween::PlaySoundOnce(object, HashtableTween::PairsToTable("soundclip", Clip(3), "pitch", c.pitch,
                                                                       "completecall", TweenProbe::kComplete));
    Application::StepFrames(20);
    const auto completes = ProbeOf(object)->Of("complete");
    ASSERT_EQ(completes.size(), 1u);
    // Counted from the tween's first frame, a quarter second after the call.
    EXPECT_NEAR(completes[0]->time - called, c.seconds + 0.25f, 1e-4f);
    // One entry means the sound was triggered once, not again on later frames of the tween.
    EXPECT_EQ(source->oneShotHistory().size(), 1u);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenAudioTest, AOneShotOnAnObjectWithoutASourceLeavesOneThereAndSoundsAfterItsDelay) {
  GameObject* object = MakeProbe("Bare");
  AudioClip* clip = Clip(0.5f);
  HashtableTween::PlaySoundOnce(object, HashtableTween::PairsToTable("soundclip", clip, "delay", 1, "volume", 0.3f,
                                                                     "pitch", 0.5f));
  // The wait begins in the tween's first frame and ends a second later, in the fifth; the source
  // is found (here, made) as the tween begins.
  Application::StepFrames(4);
  EXPECT_EQ(object->GetComponent<AudioSource>(), nullptr);
  Application::Step();
  const AudioSource* added = object->GetComponent<AudioSource>();
  ASSERT_NE(added, nullptr);
  ASSERT_EQ(added->oneShotHistory().size(), 1u);
  EXPECT_EQ(added->oneShotHistory()[0].get(), clip);
  EXPECT_FALSE(added->playOnAwake());
  EXPECT_EQ(added->clip(), clip);
  EXPECT_EQ(added->volume(), 0.3f);
  EXPECT_EQ(added->pitch(), 0.5f);
  // Half a second of sound at pitch 0.5 lasts 0.5 / 0.5 = 1 second.
  EXPECT_FLOAT_EQ(TweenOf(object)->duration, 1);
  // Eight more frames are two seconds, past the end of the sound. The source made for it stays on
  // the object after the tween has ended.
  Application::StepFrames(8);
  EXPECT_NE(object->GetComponent<AudioSource>(), nullptr);
}

TEST_F(TweenAudioTest, AOneShotWithoutAClipOrAtPitchZeroPlaysNothingAndRetires) {
  struct Case {
    const char* what;
    Hashtable table;
  };
  // Pitch 0 would give the sound no finite length, so it is refused just like a missing clip.
  const Case cases[] = {
      {"no clip", HashtableTween::PairsToTable("volume", 1)},
      {"pitch 0", HashtableTween::PairsToTable("soundclip", Clip(1), "pitch", 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    GameObject* object = MakeProbe("Bare");
    HashtableTween::PlaySoundOnce(object, c.table);
    Application::StepFrames(3);
    EXPECT_EQ(log.ErrorCount(), 1);
    // The refusal comes before a source is added, so the bare object is left without one.
    EXPECT_EQ(object->GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(TweenOf(object), nullptr);
    GameObject::DestroyImmediate(object);
  }
  // A source of its own at pitch 0 refuses as well, and is left as it was.
  GameObject* object = Sounding(1, 0);
  HashtableTween::PlaySoundOnce(object, Clip(1), 0);
  Application::StepFrames(3);
  // The log was not cleared after the loop, so this is the last case's error plus one for this
  // call.
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_TRUE(source->oneShotHistory().empty());
  EXPECT_EQ(source->clip(), nullptr);
}

}  // namespace
}  // namespace tween_test
