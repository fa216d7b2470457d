/*
 * Drives the animated toggles with short clips and checks which clip plays, when the collider
 * comes back and which way the next use goes. MakeToggle gives any of them the same lid, a 1 s
 * forward clip and a 2 s back clip. Enter starts a run, and RunTo moves to a time counted from the
 * latest Enter. The last test applies the same method to a timeline with two actors and two leads.
 */
#include "SceneScriptFixture.h"

#include "interaction/events/AnimatedToggles.h"

namespace animated_toggles_test {

using engine::Application;
using engine::GameObject;
using namespace interaction;

class AnimatedTogglesTest : public interaction_test::SceneScriptFixture {
 protected:
  // A lid that opens in 1 s and closes in 2 s; the clips and sounds of any toggle.
  template <typename T>
  T* MakeToggle() {
    auto* toggle = Script<T>();
    toggle->animated = lid = Prop("Lid");
    // The lid is both the animated object and the collider's, so ColliderOn(lid) reads the
    // collider that the toggle switches.
    toggle->colliderObject = lid;
    toggle->forwardClip = open = Clip("Open", 1.0f);
    toggle->backClip = close = Clip("Close", 2.0f);
    toggle->forwardSound = Sound("Creak");
    toggle->backSound = Sound("Thud");
    return toggle;
  }
  GameObject* lid = nullptr;
  engine::AnimationClip* open = nullptr;
  engine::AnimationClip* close = nullptr;
};

TEST_F(AnimatedTogglesTest, TheColliderIsOffForExactlyTheClipThenBackThenForwardAgain) {
  auto* toggle = MakeToggle<AnimatedToggle>();
  Enter(toggle);
  EXPECT_EQ(Playing(lid), open);
  EXPECT_EQ(SoundsHeard(lid), 1u);
  EXPECT_FALSE(ColliderOn(lid));
  // The checks at 0.98 and 1.02 s bracket the end of the 1 s clip: the collider and the flag both
  // change there, not at the entry.
  RunTo(0.98f);
  EXPECT_FALSE(ColliderOn(lid));
  EXPECT_TRUE(toggle->forwardNext);
  RunTo(1.02f);
  EXPECT_TRUE(ColliderOn(lid));
  EXPECT_FALSE(toggle->forwardNext);

  // forwardNext is false now, so the same entry plays the 2 s back clip and the bracket moves to
  // 1.98 and 2.02 s.
  Enter(toggle);
  EXPECT_EQ(Playing(lid), close);
  RunTo(1.98f);
  EXPECT_FALSE(ColliderOn(lid));
  RunTo(2.02f);
  EXPECT_TRUE(ColliderOn(lid));
  Enter(toggle);
  EXPECT_EQ(Playing(lid), open);
}

TEST_F(AnimatedTogglesTest, ALatchLeavesTheColliderOffForGood) {
  auto* latch = MakeToggle<AnimatedToggleLatch>();
  Enter(latch);
  RunTo(1.1f);
  // The direction flips as in the plain toggle; only the return of the collider is left out, after
  // the forward clip and after the back clip.
  EXPECT_FALSE(latch->forwardNext);
  EXPECT_FALSE(ColliderOn(lid));
  Enter(latch);  // another sender: the raycaster could no longer hit it
  EXPECT_EQ(Playing(lid), close);
  RunTo(2.1f);
  EXPECT_TRUE(latch->forwardNext);
  EXPECT_FALSE(ColliderOn(lid));
}

TEST_F(AnimatedTogglesTest, RelockBringsTheColliderBackTwentySecondsAfterTheBackClip) {
  auto* relock = MakeToggle<AnimatedToggleRelock>();
  Enter(relock, AnimatedToggleRelock::kThirdEntry);
  EXPECT_EQ(Playing(lid), close);
  // The back clip ends at 2 s and 20 s more have to pass, so the collider returns at 22 s. The
  // direction is already set while the collider is still off.
  RunTo(21.95f);
  EXPECT_FALSE(ColliderOn(lid));
  EXPECT_TRUE(relock->forwardNext);
  RunTo(22.05f);
  EXPECT_TRUE(ColliderOn(lid));
}

TEST_F(AnimatedTogglesTest, SwapsThirdClipSetsTheNextUseForward) {
  auto* swap = MakeToggle<AnimatedToggleSwap>();
  swap->thirdClip = Clip("Jam", 1.5f);
  swap->thirdSound = Sound("Rattle");
  swap->thirdHidden = Object("Intact");
  swap->forwardHidden = Object("Broken", false);
  // Starts false so that the true expected below can only come from the third clip's run.
  // forwardHidden likewise starts hidden, so its appearance can be seen.
  swap->forwardNext = false;
  Enter(swap, AnimatedToggleSwap::kSecondEntry);
  // Just past the 1.5 s third clip.
  RunTo(1.6f);
  EXPECT_TRUE(swap->forwardNext);
  EXPECT_FALSE(Shown(swap->thirdHidden));
  EXPECT_TRUE(Shown(swap->forwardHidden));
  EXPECT_FALSE(ColliderOn(lid)) << "back only 20 s later";
  // The forward run hides again what the third clip's run had brought into view.
  Enter(swap);
  EXPECT_EQ(Playing(lid), open);
  EXPECT_FALSE(Shown(swap->forwardHidden));
}

TEST_F(AnimatedTogglesTest, AFailingStepLeavesTheColliderOffAndTheFlagAsItWas) {
  auto* toggle = MakeToggle<AnimatedToggle>();
  // The missing sound breaks the run off with one error, after the collider has been turned off
  // but before the steps that would restore it and flip the flag.
  toggle->forwardSound = nullptr;
  Enter(toggle);
  EXPECT_EQ(log.ErrorCount(), 1);
  // Well past both clips, so a delayed restore would have shown by now.
  RunTo(3.0f);
  EXPECT_FALSE(ColliderOn(lid));
  EXPECT_TRUE(toggle->forwardNext);
  EXPECT_EQ(Playing(lid), nullptr);
}

TEST_F(AnimatedTogglesTest, DualTimelineFollowsEachLeadsClip) {
  auto* timeline = Script<DualAnimationTimeline>();
  timeline->firstActor = Prop("First");
  timeline->secondActor = Prop("Second");
  timeline->firstLead = Prop("FirstLead");
  timeline->secondLead = Prop("SecondLead");
  timeline->sharedClip = Clip("Dance", 10.0f);
  timeline->firstFollowUp = Clip("Bow", 1.0f);
  timeline->secondFollowUp = Clip("Wave", 1.0f);
  // The lead clips set the length of each actor's shared clip. The first actor starts it at 5 s
  // and bows at 5 + 3 = 8 s; the second has started by 6.05 s and waves by 7.05 s. Neither waits
  // for the 10 s of the shared clip itself.
  timeline->firstLeadClip = Clip("Lead", 3.0f);
  timeline->secondLeadClip = Clip("LeadToo", 1.0f);
  Enter(timeline);
  RunTo(4.95f);
  EXPECT_EQ(Playing(timeline->firstActor), nullptr);
  RunTo(5.05f);
  EXPECT_EQ(Playing(timeline->firstActor), timeline->sharedClip.get());
  EXPECT_EQ(Playing(timeline->secondActor), nullptr);
  RunTo(6.05f);
  EXPECT_EQ(Playing(timeline->secondActor), timeline->sharedClip.get());
  RunTo(7.05f);
  EXPECT_EQ(Playing(timeline->secondActor), timeline->secondFollowUp.get());
  RunTo(7.95f);
  EXPECT_EQ(Playing(timeline->firstActor), timeline->sharedClip.get());
  RunTo(8.05f);
  EXPECT_EQ(Playing(timeline->firstActor), timeline->firstFollowUp.get());
}

}  // namespace animated_toggles_test
