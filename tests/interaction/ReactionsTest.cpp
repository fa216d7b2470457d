/*
 * Checks scene scripts that react to being entered or used: a prop with three stages of use, a
 * lever that advances it, a one-of-four selector and a tag-bound teleport. The staged prop keeps
 * its progress in a static counter, which the lever raises and a newly started prop resets. Its
 * tests run along a timeline, with checks just before and just after the moment something should
 * change. The other two scripts are called directly and judged by which objects are shown, where
 * they stand and whether a sound played.
 */
#include "SceneScriptFixture.h"

#include "interaction/events/Reactions.h"

namespace reactions_test {

using engine::Application;
using engine::GameObject;
using namespace interaction;

class StagedUseTest : public interaction_test::SceneScriptFixture {
 protected:
  void SetUp() override {
    SceneScriptFixture::SetUp();
    staged = Script<StagedUse>("Altar");
    staged->usable = usable = Prop("AltarTop");
    staged->secondUsable = Prop("Drawer");
    // Starts disabled so that the first use can be seen to switch it on.
    staged->secondUsable->GetComponent<engine::Collider>()->SetEnabled(false);
    staged->objectB = Object("Candle");
    // These objects start hidden because the uses reveal them. objectB is left out on purpose: it
    // starts visible, and the final use hides it.
    for (auto* field : {&staged->objectA, &staged->objectC, &staged->objectD, &staged->objectE, &staged->objectF,
                        &staged->objectG, &staged->objectH, &staged->objectI, &staged->objectJ,
                        &staged->stageOneHint})
      *field = Object("Later", false);
    advance = Script<StageAdvance>("Lever");
    advance->shown = Object("LeverDown", false);
    advance->hiddenFirst = Object("LeverUp");
    advance->hiddenSecond = Object("Glow");
    Application::Step();  // the starts
  }
  StagedUse* staged = nullptr;
  StageAdvance* advance = nullptr;
  GameObject* usable = nullptr;
};

// A use switches the collider off, and it comes back 6 seconds later: the first use at 0 reopens
// at 6, the second at 7 reopens at 13. The first use also raises the stage by itself after about a
// second, while the step from 1 to 2 needs the lever. RunTo takes points on the timeline, not
// durations, so 5.95 and 6.05 close in on the switch from both sides.
TEST_F(StagedUseTest, UsesGoThroughTheThreeStagesBehindTheColliderGuard) {
  Enter(staged);
  for (GameObject* go : {staged->objectC.get(), staged->objectE.get(), staged->objectF.get(), staged->objectA.get()})
    EXPECT_TRUE(Shown(go));
  EXPECT_FALSE(ColliderOn(usable));
  EXPECT_TRUE(ColliderOn(staged->secondUsable));
  EXPECT_EQ(StagedUse::stage, 0);
  RunTo(1.05f);
  EXPECT_EQ(StagedUse::stage, 1);
  RunTo(5.95f);
  EXPECT_FALSE(ColliderOn(usable));
  RunTo(6.05f);
  EXPECT_TRUE(ColliderOn(usable));

  RunTo(7.0f);
  Send(staged, InteractionVocabulary::kUse);
  EXPECT_TRUE(Shown(staged->stageOneHint));
  EXPECT_FALSE(ColliderOn(usable));
  // The hint from the use at 7 stays for 4 seconds, so it is still up at 10.95 and gone at 11.05,
  // two seconds before the collider returns.
  RunTo(10.95f);
  EXPECT_TRUE(Shown(staged->stageOneHint));
  RunTo(11.05f);
  EXPECT_FALSE(Shown(staged->stageOneHint));
  EXPECT_EQ(StagedUse::stage, 1) << "stage 1 does not advance by itself";
  RunTo(13.05f);
  EXPECT_TRUE(ColliderOn(usable));

  Enter(advance);
  EXPECT_EQ(StagedUse::stage, 2);
  EXPECT_TRUE(Shown(advance->shown));
  EXPECT_FALSE(Shown(advance->hiddenSecond));
  Enter(staged);
  for (GameObject* go : {staged->objectI.get(), staged->objectJ.get(), staged->objectG.get(), staged->objectH.get(),
                         staged->objectD.get()})
    EXPECT_TRUE(Shown(go));
  EXPECT_FALSE(Shown(staged->objectB));
  RunTo(30.0f);
  EXPECT_FALSE(ColliderOn(usable)) << "the final use keeps it unusable";
}

TEST_F(StagedUseTest, PastTheLastStageUsesDoNothingAndAReloadStartsAgain) {
  Enter(staged);
  // At 6.5 the first use has finished: the stage is 1 and the collider is on again. Two pulls of
  // the lever then give 3, and a collider that is still on after the next use shows that this use
  // did nothing.
  RunTo(6.5f);
  Enter(advance);
  Enter(advance);
  EXPECT_EQ(StagedUse::stage, 3);
  Enter(staged);
  EXPECT_TRUE(ColliderOn(usable));
  EXPECT_FALSE(Shown(staged->objectD));
  EXPECT_FALSE(Shown(staged->stageOneHint));

  // The next level's staged object starts over; the static outlived the old one.
  GameObject::DestroyImmediate(staged->gameObject());
  Script<StagedUse>("NextAltar");
  Application::Step();
  EXPECT_EQ(StagedUse::stage, 0);
}

class ReactionsTest : public interaction_test::SceneScriptFixture {};

// Entering hides the four options without a sound. Each choice then plays one, so choosing the
// fourth and then the second gives two sounds, and the second choice must also hide what the first
// one showed.
TEST_F(ReactionsTest, OneOfFourShowsOnlyTheLastChoice) {
  auto* s = Script<OneOfFourSelector>();
  s->option1 = Object("One");
  s->option2 = Object("Two");
  s->option3 = Object("Three");
  s->option4 = Object("Four");
  s->sound = Sound("Click");
  GameObject* speaker = Prop("Speaker");
  s->soundSource = speaker->GetComponent<engine::AudioSource>();
  Enter(s);
  for (GameObject* go : {s->option1.get(), s->option2.get(), s->option3.get(), s->option4.get()})
    EXPECT_FALSE(Shown(go));
  EXPECT_EQ(SoundsHeard(speaker), 0u) << "clearing is silent";
  Send(s, OneOfFourSelector::kChooseFourth);
  Send(s, OneOfFourSelector::kChooseSecond);
  EXPECT_FALSE(Shown(s->option1));
  EXPECT_TRUE(Shown(s->option2));
  EXPECT_FALSE(Shown(s->option3));
  EXPECT_FALSE(Shown(s->option4));
  EXPECT_EQ(SoundsHeard(speaker), 2u);
}

// The collider that enters only triggers the teleport; the object that travels is the separate one
// in moved. It is turned by 30 degrees while the destination is not, so the unchanged rotation at
// the end shows that position alone is copied.
TEST_F(ReactionsTest, TagTeleportMovesOnlyForItsTag) {
  auto* s = Script<TagTeleport>("Portal");
  GameObject* there = Object("There");
  there->transform()->SetPosition(engine::Vector3(5, 0, 5));
  s->destination = there->transform();
  s->moved = Object("Player");
  s->moved->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
  s->sound = Sound("Whoosh");
  GameObject* speaker = Prop("Speaker");
  s->soundSource = speaker->GetComponent<engine::AudioSource>();

  engine::Collider* stranger = Prop("Stranger")->GetComponent<engine::Collider>();
  s->OnTriggerEnter(stranger);
  EXPECT_EQ(s->moved->transform()->position(), engine::Vector3(0, 0, 0));
  EXPECT_FALSE(speaker->GetComponent<engine::AudioSource>()->isPlaying());

  GameObject* walker = Prop("Walker");
  walker->SetTag(TagTeleport::kTeleportTag);
  s->OnTriggerEnter(walker->GetComponent<engine::Collider>());
  EXPECT_EQ(s->moved->transform()->position(), engine::Vector3(5, 0, 5));
  EXPECT_EQ(s->moved->transform()->rotation(), engine::Quaternion::Euler(0, 30, 0));
  EXPECT_TRUE(speaker->GetComponent<engine::AudioSource>()->isPlaying());
}

}  // namespace reactions_test
