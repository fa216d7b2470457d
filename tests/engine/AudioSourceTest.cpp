/*
 * Plays clips of exact length on audio sources and counts frames to see when they stop, pause,
 * loop or go away. Clip() and Source() build the material, and FramesUntilStopped() steps the
 * application until playback ends. Playback follows scaled game time, so pitch, time scale,
 * pausing and the listener's pause all show up in the source's time or in the number of frames.
 * One-shots are tracked apart from the source's own clip.
 */
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <cmath>
#include <string>

namespace audio_test {

using engine::Application;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public lantern_test::EngineTest {
 protected:
  // A clip of `seconds` at 1000 samples per second, so lengths are exact.
  static AudioClip* Clip(float seconds, const char* name = "clip") {
    // Rounded and not cut, so a product that falls a hair below a whole number does not lose a
    // sample.
    return AudioClip::Create(name, static_cast<int>(std::lround(seconds * 1000)), 1, 1000);
  }
  static AudioSource* Source(AudioClip* clip) {
    // The object is active before it has a clip, so nothing starts on its own and a test decides
    // when to call Play.
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(clip);
    return s;
  }
  // Frames until the source stops, at most `limit`.
  static int FramesUntilStopped(AudioSource* s, int limit = 1000) {
    // The limit keeps a source that never stops from hanging the run; the count returned is then
    // the limit itself.
    int frames = 0;
    while (s->isPlaying() && frames < limit) {
      Application::Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverTheAbsolutePitchOfScaledTime) {
  struct Case {
    float length, pitch, time_scale;
    int frames;  // at 1/60 s per frame
  };
  // Frames are length / (|pitch| * time scale) * 60. A length of 0.25 at pitch 3 gives 5, and
  // pitch -2 takes as long as pitch 2.
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 60}, {1.0f, 2.0f, 1.0f, 30}, {1.0f, 0.5f, 1.0f, 120},
      {1.0f, -2.0f, 1.0f, 30}, {0.5f, 1.0f, 0.5f, 60}, {0.25f, 3.0f, 1.0f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length) + " pitch " + std::to_string(c.pitch));
    engine::Time::SetTimeScale(c.time_scale);
    AudioSource* s = Source(Clip(c.length));
    s->SetPitch(c.pitch);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Float steps may land a hair either side of the exact end: one frame of slack.
    EXPECT_NEAR(FramesUntilStopped(s), c.frames, 1);
    EXPECT_EQ(s->time(), 0.0f) << "a stopped source rewinds";
  }
}

TEST_F(AudioSourceTest, LoopingPauseAndTimeScaleZeroKeepItGoing) {
  AudioSource* looping = Source(Clip(0.5f));
  looping->SetLoop(true);
  looping->Play();
  Application::StepFrames(100);
  EXPECT_TRUE(looping->isPlaying());
  // 100 frames are about 1.667 s, which is three full passes of 0.5 s and 0.167 s into the fourth.
  EXPECT_NEAR(looping->time(), std::fmod(100 * kFrame, 0.5f), 1e-4);

  AudioSource* paused = Source(Clip(0.5f));
  paused->Play();
  // Six frames put the clip at 0.1 s, the value both later time checks expect to find unchanged.
  Application::StepFrames(6);
  paused->Pause();
  EXPECT_FALSE(paused->isPlaying());
  Application::StepFrames(100);
  paused->UnPause();
  EXPECT_TRUE(paused->isPlaying());
  EXPECT_NEAR(paused->time(), 0.1f, 1e-4) << "no time passed while paused";

  engine::Time::SetTimeScale(0);
  Application::StepFrames(100);
  EXPECT_TRUE(paused->isPlaying());
  // Time runs again before the listener is paused, so that the listener alone can be what holds
  // the source.
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(true);
  Application::StepFrames(100);
  EXPECT_NEAR(paused->time(), 0.1f, 1e-4) << "a paused listener holds every source";
}

TEST_F(AudioSourceTest, OneShotsRunBesideThePlayingClip) {
  AudioClip* step = Clip(0.1f, "step");
  AudioSource* s = Source(Clip(1.0f));
  s->PlayOneShot(step);
  EXPECT_FALSE(s->isPlaying()) << "a one-shot is not the source's clip";
  ASSERT_EQ(s->oneShots().size(), 1u);
  s->Play();
  s->PlayOneShot(step, 0.5f);
  EXPECT_EQ(s->oneShots().size(), 2u);
  // The one-shots last 0.1 s, which is six frames, plus one for rounding. The source's own clip
  // has most of its second left, and the history still lists both shots after they end.
  Application::StepFrames(7);
  EXPECT_TRUE(s->oneShots().empty()) << "each ended by its own clock";
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->oneShotHistory().size(), 2u);
  s->PlayOneShot(nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(AudioSourceTest, DeactivatingStopsAndPlayOnAwakeStartsAgainOnActivation) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  s->PlayOneShot(Clip(1.0f, "shot"));
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->oneShots().empty());
  s->Play();
  // The call is refused with a warning and not remembered: the start after reactivation comes from
  // playOnAwake.
  EXPECT_FALSE(s->isPlaying()) << "an inactive source does not play";
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
  // Disabling the component alone stops playback too, with the object still active.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysOnATemporaryObjectThatGoesWhenTheClipEnds) {
  AudioSource::PlayClipAtPoint(Clip(0.5f), engine::Vector3(1, 2, 3), 0.7f);
  GameObject* go = GameObject::Find(AudioSource::kOneShotObjectName);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform()->position(), engine::Vector3(1, 2, 3));
  auto* s = go->GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume(), 0.7f);
  // Turns false once the object is destroyed, which the plain pointer could not show.
  engine::Ref<GameObject> ref(go);
  // The clip lasts 30 frames: after 29 the object must still be there, and after 31 it must be
  // gone.
  Application::StepFrames(29);
  EXPECT_TRUE(ref);
  Application::StepFrames(2);
  EXPECT_FALSE(ref);
}

TEST_F(AudioSourceTest, ClipDescriptions) {
  std::string error;
  AudioClip* clip = AudioClip::FromDescription(R"({"length": 1.5, "frequency": 22050, "channels": 2})", "door", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->name(), "door");
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  EXPECT_EQ(clip->channels(), 2);

  // Length is required and must be a number above zero, not text. Frequency must be above zero and
  // channels a whole number. 1e300 is valid JSON but far beyond the range of a float.
  const char* bad[] = {"", "[1]", "{}", R"({"length": 0})", R"({"length": "1"})", R"({"length": 1, "frequency": 0})",
                       R"({"length": 1, "channels": 1.5})", R"({"length": 1e300})"};
  for (const char* text : bad) {
    error.clear();
    EXPECT_EQ(AudioClip::FromDescription(text, "x", error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(AudioSourceTest, DistanceSettingsAreKeptAsSet) {
  AudioSource* s = Source(Clip(1));
  EXPECT_EQ(s->rolloffMode(), engine::AudioRolloffMode::Logarithmic);
  EXPECT_FLOAT_EQ(s->minDistance(), 1);
  EXPECT_FLOAT_EQ(s->maxDistance(), 500);
  s->SetRolloffMode(engine::AudioRolloffMode::Linear);
  s->SetMaxDistance(30);
  // Negative on purpose: the setter raises it to 0, while the other two settings come back as
  // given.
  s->SetMinDistance(-2);
  EXPECT_EQ(s->rolloffMode(), engine::AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(s->maxDistance(), 30);
  EXPECT_FLOAT_EQ(s->minDistance(), 0) << "no distance below 0";
}

}  // namespace audio_test
