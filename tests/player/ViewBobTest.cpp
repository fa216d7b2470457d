/*
 * Checks the sounds and view motion that come from walking: the clip picker, the bob with its jump
 * and landing cues, and two separate footstep components. The fixtures move a body or controller
 * by hand, one frame at a time, then look at the audio source and the view. A sound counts as new
 * only when its source is playing at time zero, so the check belongs right after the frame.
 * Expected intervals are derived from speed and stride, with a frame or so of tolerance.
 */
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharacterMotionAnimator.h"
#include "player/FootstepPlayer.h"
#include "player/FootstepSounds.h"
#include "player/StrideSteps.h"
#include "player/ViewBob.h"
#include "support/EngineTest.h"

#include <cmath>
#include <set>

namespace view_bob_test {

using engine::Application;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using player::CharacterMotionAnimator;
using player::ViewBob;

// The length becomes a whole number of samples: 0.1 s at 22050 a second is 2205.
AudioClip* Clip(const char* name, float seconds = 0.1f) {
  return AudioClip::Create(name, static_cast<int>(seconds * 22050), 1, 22050);
}

// Started in this frame: a source that went on playing would have moved on at the frame's start.
bool StartedThisFrame(const AudioSource& audio) { return audio.isPlaying() && audio.time() == 0; }

class StepClipTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    audio_ = GameObject::Create("feet")->AddComponent<AudioSource>();
    a_ = Clip("A");
    b_ = Clip("B");
    c_ = Clip("C");
  }
  AudioSource* audio_ = nullptr;
  AudioClip *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

// The clip that sounds moves to entry zero, which the next draw leaves out, so no clip repeats at
// once. From {A, B, C}, playing C leaves {C, B, A} and playing B leaves {B, A, C}.
TEST_F(StepClipTest, PlaysAnyButEntryZeroAndSwapsThePlayedClipIntoIt) {
  std::set<AudioClip*> seen;
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    // The list is rebuilt for each seed because the call reorders it; otherwise A would not stay
    // the excluded entry.
    std::vector<Ref<AudioClip>> clips{a_, b_, c_};
    player::PlayNextStepClip(*audio_, clips);
    AudioClip* played = audio_->clip();
    seen.insert(played);
    ASSERT_TRUE(audio_->isPlaying());
    ASSERT_NE(played, a_);
    if (played == c_) EXPECT_EQ(clips, (std::vector<Ref<AudioClip>>{c_, b_, a_}));
    else EXPECT_EQ(clips, (std::vector<Ref<AudioClip>>{b_, a_, c_}));
  }
  // Twenty seeds must reach both remaining clips, so a picker that always took the same entry
  // would fail.
  EXPECT_EQ(seen, (std::set<AudioClip*>{b_, c_}));
}

TEST_F(StepClipTest, OneClipPlaysItselfAndNoClipsPlayNothing) {
  std::vector<Ref<AudioClip>> one{a_};
  player::PlayNextStepClip(*audio_, one);
  EXPECT_EQ(audio_->clip(), a_);
  EXPECT_TRUE(audio_->isPlaying());
  EXPECT_EQ(one, std::vector<Ref<AudioClip>>{a_});

  // Cleared so that the clip left from the first half cannot hide what the empty list does.
  audio_->Stop();
  audio_->SetClip(nullptr);
  std::vector<Ref<AudioClip>> none;
  player::PlayNextStepClip(*audio_, none);
  EXPECT_FALSE(audio_->isPlaying());
  EXPECT_EQ(audio_->clip(), nullptr);
}

// A body that the test moves by hand: its animator's mode moves nothing, the test sets its
// grounded flag. A frame is one fixed step, so the body's physics position follows every frame.
class ViewBobTest : public lantern_test::EngineTest {
 protected:
  // The bob's transform and clips are set before the first frame, which starts the component. The
  // audio source is fetched after that frame because the bob adds it at start.
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
    auto* go = GameObject::Create("body");
    rigidbody_ = go->AddComponent<engine::Rigidbody>();
    rigidbody_->SetIsKinematic(true);
    body_ = go->AddComponent<CharacterMotionAnimator>();
    body_->MotionMode = -1;
    body_->grounded = true;
    view_ = GameObject::Create("view")->transform();
    view_->SetParent(go->transform());
    // The rest height of 0.8 is what the tests subtract to get the bob alone.
    view_->SetLocalPosition({0, 0.8f, 0});
    bob_ = go->AddComponent<ViewBob>();
    bob_->BobTransform = view_;
    bob_->StepClips = {Clip("A"), Clip("B"), Clip("C")};
    bob_->JumpClip = Clip("jump");
    bob_->LandClip = Clip("land");
    Application::Step();
    audio_ = go->GetComponent<AudioSource>();
  }

  // One frame of walking along z at `speed`.
  void Walk(float speed) {
    rigidbody_->transform()->Translate(Vector3(0, 0, speed * engine::Time::deltaTime()));
    Application::Step();
  }
  // Jump and landing cues use the same source, so a start counts as a step only if its clip is in
  // the step list. The whole list is searched because playing reorders it.
  bool StepSounded() const {
    if (!StartedThisFrame(*audio_)) return false;
    for (const auto& clip : bob_->StepClips)
      if (clip.get() == audio_->clip()) return true;
    return false;
  }

  engine::Rigidbody* rigidbody_ = nullptr;
  CharacterMotionAnimator* body_ = nullptr;
  engine::Transform* view_ = nullptr;
  ViewBob* bob_ = nullptr;
  AudioSource* audio_ = nullptr;
};

TEST_F(ViewBobTest, WalkingSoundsADifferentStepEveryHalfStrideAndBobsTheView) {
  ASSERT_NE(audio_, nullptr) << "added at start";
  std::vector<int> step_frames;
  AudioClip* last = nullptr;
  float highest = 0;
  for (int frame = 0; frame < 240; ++frame) {
    Walk(3);
    highest = std::max(highest, view_->localPosition().y - 0.8f);
    if (!StepSounded()) continue;
    step_frames.push_back(frame);
    EXPECT_NE(audio_->clip(), last);
    // The played clip was swapped into entry zero, which is also why it differs from the one
    // before.
    EXPECT_EQ(bob_->StepClips[0].get(), audio_->clip());
    last = audio_->clip();
  }
  // At 3 units a second the cycle grows 3 / 1.9 / 1.5 a second: a step every 0.475 s.
  ASSERT_GE(step_frames.size(), 8u);
  // Steps fall on whole frames, so each gap may differ from this value by one.
  const float frames_per_step = 0.475f / engine::Time::deltaTime();
  for (size_t i = 1; i < step_frames.size(); ++i)
    EXPECT_NEAR(step_frames[i] - step_frames[i - 1], frames_per_step, 1);
  EXPECT_GT(highest, 0.05f);
  EXPECT_LE(highest, (3 * bob_->SpeedBobGain + 1) * 0.25f * bob_->BobHeight + 1e-4f);
}

TEST_F(ViewBobTest, JumpAndLandingPlayOnceAndTheNextStepFollowsHalfACycleLater) {
  for (int i = 0; i < 10; ++i) Walk(3);
  body_->grounded = false;
  Walk(3);
  EXPECT_TRUE(StartedThisFrame(*audio_));
  EXPECT_EQ(audio_->clip(), bob_->JumpClip.get());
  for (int i = 0; i < 20; ++i) {
    Walk(3);
    EXPECT_FALSE(StartedThisFrame(*audio_)) << "airborne frame " << i;
  }
  body_->grounded = true;
  Walk(3);
  EXPECT_TRUE(StartedThisFrame(*audio_));
  EXPECT_EQ(audio_->clip(), bob_->LandClip.get());
  const float landed = bob_->strideCycle;
  EXPECT_FLOAT_EQ(bob_->nextStep, landed + 0.5f);
  for (int i = 0; i < 60; ++i) {
    const float before = bob_->strideCycle;
    Walk(3);
    if (StepSounded()) {
      // The cycle before the frame is not past the mark and the cycle after it is, which pins the
      // sound to the frame that crosses it.
      EXPECT_LE(before, landed + 0.5f);
      EXPECT_GT(bob_->strideCycle, landed + 0.5f);
      return;
    }
  }
  FAIL() << "no step after landing";
}

// Sway follows the cycle alone, so it freezes with it. Bob and roll are also scaled by the walk
// blend, which falls every frame, so their limits shrink with it.
TEST_F(ViewBobTest, StandingKeepsTheCycleFadesBobAndRollButKeepsTheSway) {
  for (int i = 0; i < 40; ++i) Walk(3);
  const float cycle = bob_->strideCycle;
  const float sway = view_->localPosition().x;
  float blend = bob_->walkBlend;
  for (int i = 0; i < 120; ++i) {
    Walk(0);
    EXPECT_FLOAT_EQ(bob_->strideCycle, cycle);
    EXPECT_FLOAT_EQ(view_->localPosition().x, sway);
    EXPECT_LT(bob_->walkBlend, blend);
    blend = bob_->walkBlend;
    EXPECT_LE(view_->localPosition().y - 0.8f, 0.25f * bob_->BobHeight * blend + 1e-6f);
    // Euler angles run from 0 to 360, so a value above 180 is a small negative roll: 358 becomes
    // -2, and its size is 2.
    EXPECT_LE(std::abs(view_->localRotation().eulerAngles().z - 360 * (view_->localRotation().eulerAngles().z > 180)),
              bob_->BobRoll * blend + 1e-4f);
  }
  EXPECT_LT(blend, 0.2f);
}

TEST_F(ViewBobTest, ASharpRiseInVerticalVelocityDipsAndPitchesTheViewUntilTheSpringRests) {
  // The body does not move in the next frame, so its vertical velocity goes from -5 to 0, a rise
  // of 5 like that of a landing.
  bob_->previousVelocity = Vector3(0, -5, 0);  // falling until this frame
  Walk(0);
  const float dip = bob_->landingOffset;
  ASSERT_LT(dip, 0);
  // A negative offset lowers the view, and the negated offset tilts it by a positive angle about
  // x.
  EXPECT_NEAR(view_->localPosition().y, 0.8f + dip * bob_->LandingDipScale, 1e-5f);
  EXPECT_NEAR(view_->localRotation().eulerAngles().x, -dip * bob_->LandingPitchScale, 1e-3f);
  for (int i = 0; i < 600 && bob_->landingOffset != 0; ++i) {
    Walk(0);
    EXPECT_GE(bob_->landingOffset, -ViewBob::kLandingOffsetLimit);
  }
  // Exact zeros are required, so the spring has to snap to rest and not merely fade towards it.
  EXPECT_EQ(bob_->landingOffset, 0);
  EXPECT_EQ(bob_->landingVelocity, 0);
}

TEST_F(ViewBobTest, SilentAtRunSpeedTheViewDoesNotMoveAndSilentNeverPlays) {
  bob_->SilentBob = true;
  // The speed is set by hand because the animator's mode moves nothing. At run speed the silent
  // bob holds even the cycle at zero.
  body_->currentSpeed = body_->BodyRunSpeed;
  const Vector3 rest = view_->localPosition();
  for (int i = 0; i < 60; ++i) Walk(8);
  EXPECT_EQ(view_->localPosition(), rest);
  EXPECT_FLOAT_EQ(bob_->strideCycle, 0);

  body_->currentSpeed = body_->BodyWalkSpeed;
  for (int i = 0; i < 60; ++i) {
    // Every twentieth frame is airborne, so jumps and landings occur as well as steps, and none of
    // them may sound.
    body_->grounded = i % 20 != 0;
    Walk(3);
    EXPECT_FALSE(StartedThisFrame(*audio_));
  }
  EXPECT_GT(bob_->strideCycle, 0);
  EXPECT_NE(view_->localPosition(), rest);
}

TEST_F(ViewBobTest, SilentBobAddsNoAudioSource) {
  auto* go = GameObject::Create("quiet");
  go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  go->AddComponent<CharacterMotionAnimator>()->MotionMode = -1;
  // Set before the first frame, since the decision to add a source is made at start.
  go->AddComponent<ViewBob>()->SilentBob = true;
  Application::Step();
  EXPECT_EQ(go->GetComponent<AudioSource>(), nullptr);
}

// With a time scale of zero a velocity found by dividing by the frame time would not be finite.
// Ten more frames follow because a bad value kept in the spring's state would still show in the
// view.
TEST_F(ViewBobTest, AFrameWithoutTimeLeavesTheViewFinite) {
  for (int i = 0; i < 10; ++i) Walk(3);
  engine::Time::SetTimeScale(0);
  Application::Step();
  engine::Time::SetTimeScale(1);
  for (int i = 0; i < 10; ++i) Walk(3);
  EXPECT_TRUE(std::isfinite(view_->localPosition().y));
  EXPECT_TRUE(std::isfinite(bob_->landingOffset));
}

class FootstepTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    go_ = GameObject::Create("walker");
    go_->transform()->SetPosition({0, 5, 0});
    controller_ = go_->AddComponent<engine::CharacterController>();
    audio_ = go_->AddComponent<AudioSource>();
  }
  void TearDown() override {
    // The override sits in the shared input source and would leak into later tests if it were
    // left.
    engine::Input::source().ClearAxisOverride(player::FootstepSounds::kVerticalAxis);
    EngineTest::TearDown();
  }
  // One frame of the controller moving along z at `speed`.
  void Walk(float speed) {
    controller_->Move(Vector3(0, 0, speed * engine::Time::deltaTime()));
    Application::Step();
  }

  GameObject* go_ = nullptr;
  engine::CharacterController* controller_ = nullptr;
  AudioSource* audio_ = nullptr;
};

TEST_F(FootstepTest, StepsSoundTwicePerStrideOnlyUnderInput) {
  auto* steps = go_->AddComponent<player::FootstepSounds>();
  steps->StepClips = {Clip("A"), Clip("B")};
  Application::Step();
  // Moving is not enough: 90 frames of motion stay silent until the axis is held.
  for (int i = 0; i < 90; ++i) {
    Walk(3);
    EXPECT_FALSE(StartedThisFrame(*audio_)) << "moved without input";
  }
  engine::Input::source().SetAxisOverride(player::FootstepSounds::kVerticalAxis, 1);
  std::vector<int> frames;
  for (int frame = 0; frame < 200; ++frame) {
    Walk(3);
    if (StartedThisFrame(*audio_)) frames.push_back(frame);
  }
  // 3 / 1.9 / 2 of a cycle a second: half a cycle every 0.633 s.
  ASSERT_GE(frames.size(), 4u);
  // 0.633 s is 38 frames at 60 a second.
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 38, 1);
}

// The gap is the longer of one second and the clip: 0.3 s still waits a full second, while 1.5 s
// has to finish first.
TEST_F(FootstepTest, PlayerReplaysNoSoonerThanASecondAndNeverOverItself) {
  struct Case {
    float clipSeconds;
    float gap;
  };
  for (const Case& c : {Case{0.3f, 1}, Case{1.5f, 1.5f}}) {
    SCOPED_TRACE(testing::Message() << "clip of " << c.clipSeconds << " s");
    auto* player = go_->AddComponent<player::FootstepPlayer>();
    audio_->Stop();
    audio_->SetClip(Clip("step", c.clipSeconds));
    player->Audio = audio_;
    std::vector<float> starts;
    // Time runs on between the cases, so starts are measured from here. The first sound also waits
    // about a second.
    const float begin = engine::Time::time();
    for (int frame = 0; frame < 300; ++frame) {
      Walk(2);
      if (StartedThisFrame(*audio_)) starts.push_back(engine::Time::time() - begin);
    }
    // 300 frames at 60 a second last 5 s, so the long clip starts near 1, 2.5 and 4 s, just the
    // three needed.
    ASSERT_GE(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 1, 0.07f);
    for (size_t i = 1; i < starts.size(); ++i) {
      EXPECT_GE(starts[i] - starts[i - 1], c.gap - 0.02f);
      EXPECT_LE(starts[i] - starts[i - 1], c.gap + 0.05f);
    }
    // Removed so that the next case has a single player driving the shared source.
    engine::Object::DestroyImmediate(player);
  }
}

TEST_F(FootstepTest, PlayerStaysQuietWhileStanding) {
  auto* player = go_->AddComponent<player::FootstepPlayer>();
  audio_->SetClip(Clip("step"));
  player->Audio = audio_;
  for (int frame = 0; frame < 120; ++frame) {
    // The controller does move, but too slowly to count as walking, and for longer than the
    // one-second wait.
    Walk(0.1f);
    EXPECT_FALSE(audio_->isPlaying());
  }
}

}  // namespace view_bob_test
