/*
 * Plays random clips as one-shots on a source and checks the pitch they leave behind. The pitch is
 * drawn from a range and multiplied by the time scale, so slowed time lowers the sound. The
 * source's one-shot history tells which clip was chosen, and the last test makes sure that a call
 * with nothing to play changes nothing.
 */
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/AudioUtility.h"
#include "support/EngineTest.h"

#include <vector>

namespace audio_utility_test {

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;
using engine::Time;
using engine::Vector2;
using framework::AudioUtility;

class AudioUtilityTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  // 500 samples at 1000 per second.
  static AudioClip* Clip(const char* name) { return AudioClip::Create(name, 500, 1, 1000); }  // half a second
  AudioSource* source = nullptr;
};

TEST_F(AudioUtilityTest, TheDefaultRangePlaysAtTheTimeScale) {
  // Set before playing, because the pitch is worked out at the call: 1 * 0.5 = 0.5.
  Time::SetTimeScale(0.5f);
  std::vector<Ref<AudioClip>> clips{Clip("step")};
  AudioUtility::PlayRandomSound(source, clips);
  EXPECT_EQ(source->pitch(), 0.5f);
  ASSERT_EQ(source->oneShotHistory().size(), 1u);
  EXPECT_EQ(source->oneShotHistory()[0].get(), clips[0].get());
  EXPECT_FALSE(source->isPlaying()) << "a one-shot beside the source's own clip";
  // The pitch stays at the last value after the clip has played.
  engine::Application::StepSeconds(3);
  // At half pitch the half-second clip lasts one second, so it is over by now.
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_EQ(source->pitch(), 0.5f);
}

TEST_F(AudioUtilityTest, ARangeDrawsAPitchScaledByTime) {
  std::vector<Ref<AudioClip>> clips{Clip("a"), Clip("b"), Clip("c")};
  bool sawEach[3] = {false, false, false};
  // With even draws, the chance that 60 rounds miss a given clip is (2/3)^60, about 3 in 10^11.
  for (int i = 0; i < 60; ++i) {
    AudioUtility::PlayRandomSound(source, clips, Vector2(0.9f, 1.1f));
    EXPECT_GE(source->pitch(), 0.9f);
    EXPECT_LE(source->pitch(), 1.1f);
    for (size_t c = 0; c < 3; ++c) sawEach[c] |= source->oneShotHistory().back().get() == clips[c].get();
  }
  EXPECT_TRUE(sawEach[0] && sawEach[1] && sawEach[2]);
  // A stopped clock multiplies any drawn pitch to exactly 0.
  Time::SetTimeScale(0);
  AudioUtility::PlayRandomSound(source, clips, Vector2(0.9f, 1.1f));
  EXPECT_EQ(source->pitch(), 0.0f);
}

TEST_F(AudioUtilityTest, NothingPlaysWithoutASourceAClipOrAnEntry) {
  // A value outside the range used below, so any write to the pitch would show.
  source->SetPitch(1.3f);
  AudioUtility::PlayRandomSound(source, {});
  AudioUtility::PlayRandomSound(nullptr, {Clip("a")});
  // The list is not empty, but its only entry refers to no clip.
  std::vector<Ref<AudioClip>> missing{Ref<AudioClip>()};
  AudioUtility::PlayRandomSound(source, missing, Vector2(0.5f, 0.6f));
  EXPECT_TRUE(source->oneShotHistory().empty());
  EXPECT_EQ(source->pitch(), 1.3f) << "no pitch change when nothing plays";
  // Destroyed last, since the checks above still read from the source.
  engine::Object::DestroyImmediate(source);
  AudioUtility::PlayRandomSound(source, {Clip("a")});  // destroyed: the engine's null test
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace audio_utility_test
