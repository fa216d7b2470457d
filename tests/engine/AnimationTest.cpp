/*
 * Plays short clips on an Animation component and counts frames to see when they end, queue, fade
 * or stop. Make() supplies an object with three clips that differ in wrap mode. The tests start
 * them by name, advance the application by whole frames at 1/60 s and ask IsPlaying or the
 * per-clip state for the result. Frame counts stop just short of an end or go just past it, so
 * that float rounding cannot decide the outcome.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace animation_test {

using engine::AnimationClip;
using engine::Application;
using engine::WrapMode;

class AnimationTest : public lantern_test::EngineTest {
 protected:
  // Clips of 0.5 s (30 frames at 1/60): "switch" Once, "idle" Loop, "hold" ClampForever.
  engine::Animation* Make() {
    auto* go = engine::GameObject::Create("hand");
    // Inactive while the clips are added, so the component becomes active with its full set of
    // clips. No default clip is set, so a test has to start one itself.
    go->SetActive(false);
    auto* a = go->AddComponent<engine::Animation>();
    a->AddClip(AnimationClip::Create("switch", 0.5f, WrapMode::Once), "switch");
    a->AddClip(AnimationClip::Create("idle", 0.5f, WrapMode::Loop), "idle");
    a->AddClip(AnimationClip::Create("hold", 0.5f, WrapMode::ClampForever), "hold");
    go->SetActive(true);
    return a;
  }
};

TEST_F(AnimationTest, OnceEndsByItsClockAndAQueuedClipStartsAfterIt) {
  engine::Animation* a = Make();
  ASSERT_TRUE(a->Play("switch"));
  // The state is returned at once although the clip is still waiting its turn.
  engine::AnimationState* queued = a->PlayQueued("idle");
  ASSERT_NE(queued, nullptr);
  EXPECT_FALSE(a->IsPlaying("idle")) << "waits for the others to complete";
  Application::StepFrames(29);
  EXPECT_TRUE(a->IsPlaying("switch"));
  EXPECT_NEAR((*a)["switch"]->normalizedTime(), 29.0f / 30, 1e-4);
  // Frame 30 is the clip's end; the 31st makes sure it has passed and that the queued clip has
  // taken over.
  Application::StepFrames(2);
  EXPECT_FALSE(a->IsPlaying("switch"));
  EXPECT_EQ((*a)["switch"]->time(), 0.0f) << "rewound";
  EXPECT_TRUE(a->IsPlaying("idle"));
  EXPECT_TRUE(a->isPlaying());
  Application::StepFrames(300);
  EXPECT_TRUE(a->IsPlaying("idle")) << "a loop never ends";
}

TEST_F(AnimationTest, SpeedClampForeverAndStop) {
  engine::Animation* a = Make();
  a->Play("switch");
  a->Play("hold", engine::PlayMode::StopAll);
  EXPECT_FALSE(a->IsPlaying("switch"));
  a->Play("switch");  // same layer as "hold": stops it
  EXPECT_FALSE(a->IsPlaying("hold"));
  (*a)["switch"]->SetSpeed(2);
  // At speed 2 the 0.5 s clip lasts 0.25 s, which is 15 frames; the 16th is slack.
  Application::StepFrames(16);
  EXPECT_FALSE(a->IsPlaying("switch")) << "twice as fast: over after 15 frames";
  a->Play("hold");
  // A full second, twice the clip's length: ClampForever keeps the state playing at its end until
  // Stop.
  Application::StepFrames(60);
  EXPECT_TRUE(a->IsPlaying("hold"));
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(a->Play("missing"));
  // The missing name is the only call here that warns; stopping and replacing clips log no
  // warning.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(AnimationTest, CrossFadeMovesWeightsOverTheFadeAndStopsTheFadedState) {
  engine::Animation* a = Make();
  a->Play("idle");
  a->CrossFade("hold");  // the default fade of 0.3 s: 18 frames
  EXPECT_TRUE(a->IsPlaying("idle")) << "still fading out";
  // Nine of 18 frames puts both weights at a half. The ten that follow pass the end of the fade,
  // where the old state is stopped and not merely left at weight 0.
  Application::StepFrames(9);
  EXPECT_NEAR((*a)["hold"]->weight(), 0.5f, 1e-4);
  EXPECT_NEAR((*a)["idle"]->weight(), 0.5f, 1e-4);
  Application::StepFrames(10);
  EXPECT_FALSE(a->IsPlaying("idle"));
  EXPECT_FLOAT_EQ((*a)["hold"]->weight(), 1.0f);
}

TEST_F(AnimationTest, PlayAutomaticallyAndDeactivation) {
  auto* go = engine::GameObject::Create("door");
  go->SetActive(false);
  auto* a = go->AddComponent<engine::Animation>();
  // Set before activation, because activation is what starts the default clip without a Play call.
  a->SetClip(AnimationClip::Create("open", 1.0f, WrapMode::Loop));
  go->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("open"));
  go->SetActive(false);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, ClipDescriptions) {
  std::string error;
  AnimationClip* clip = AnimationClip::FromDescription(R"({"length": 0.8, "wrapMode": "Loop"})", "walk", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_FLOAT_EQ(clip->length(), 0.8f);
  EXPECT_EQ(clip->wrapMode(), WrapMode::Loop);
  // In turn: broken JSON, no length, a negative length and an unknown wrap mode. Each must give
  // null together with an error text.
  for (const char* text : {"{", R"({"wrapMode": "Loop"})", R"({"length": -1})", R"({"length": 1, "wrapMode": "Bounce"})"}) {
    error.clear();
    EXPECT_EQ(AnimationClip::FromDescription(text, "x", error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace animation_test
