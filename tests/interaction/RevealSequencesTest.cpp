/*
 * Runs scripted reveal sequences frame by frame and checks which objects are active at chosen
 * moments after an entry message. A test puts a script on its own object, fills its object fields
 * and sends the message through Enter, which also restarts the clock. It then steps to moments
 * just before or after an expected change, since the change may fall a frame away from its nominal
 * time.
 */
#include "SceneScriptFixture.h"

#include "interaction/events/RevealSequences.h"

namespace reveal_sequences_test {

using engine::Application;
using engine::GameObject;
using namespace interaction;

class RevealSequencesTest : public interaction_test::SceneScriptFixture {};

TEST_F(RevealSequencesTest, ZeroDelaysActOneFrameAfterTheEntryShowingFirst) {
  auto* pair = Script<TimedShowHide>();
  pair->shown = Object("Shown", false);
  pair->hidden = Object("Hidden");
  auto* single = Script<TimedShow>();
  single->target = Object("Target", false);
  Enter(pair);
  Enter(single);
  // Still the frame of the entry: neither script has acted, and the single Step below is all they
  // need.
  EXPECT_FALSE(Shown(pair->shown));
  EXPECT_TRUE(Shown(pair->hidden));
  EXPECT_FALSE(Shown(single->target)) << "a zero wait still yields";
  Application::Step();
  EXPECT_TRUE(Shown(pair->shown));
  EXPECT_FALSE(Shown(pair->hidden));
  EXPECT_TRUE(Shown(single->target));

  // One object both shown and hidden: it ends hidden only when the show ran first.
  GameObject* both = Object("Both");
  pair->shown = both;
  pair->hidden = both;
  // The same script is entered a second time, so a finished run does not block a new one.
  Enter(pair);
  Application::Step();
  EXPECT_FALSE(Shown(both));
}

TEST_F(RevealSequencesTest, StaggeredRevealLongShowsItsTwelfthAndGoesAtSixAndAHalf) {
  auto* s = Script<StaggeredRevealLong>();
  std::initializer_list<steps::ObjectField*> items = {&s->item1, &s->item2, &s->item3, &s->item4,  &s->item5,  &s->item6,
                           &s->item7, &s->item8, &s->item9, &s->item10, &s->item11, &s->item12};
  for (auto* item : items) *item = Object("Item", false);
  // A Ref turns false once its object is destroyed, so it can be tested after the script has
  // removed itself. The script's fields should not be read by then, which is why items seven and
  // twelve are fetched first.
  engine::Ref<GameObject> holder = s->gameObject();
  GameObject* twelfth = s->item12;
  GameObject* seventh = s->item7;
  Enter(s);
  RunTo(3.45f);
  EXPECT_FALSE(Shown(seventh)) << "a second's pause after the sixth";
  RunTo(3.55f);
  EXPECT_TRUE(Shown(seventh));
  RunTo(6.45f);
  EXPECT_FALSE(Shown(twelfth));
  EXPECT_TRUE(holder);
  RunTo(6.55f);
  EXPECT_TRUE(Shown(twelfth));
  EXPECT_FALSE(holder);
}

TEST_F(RevealSequencesTest, CaptionSequenceShortLeavesItsThirdShown) {
  auto* s = Script<CaptionSequenceShort>();
  s->item1 = Object("One", false);
  s->item2 = Object("Two", false);
  s->item3 = Object("Three", false);
  Enter(s);
  EXPECT_TRUE(Shown(s->item1));
  RunTo(5.05f);
  EXPECT_FALSE(Shown(s->item1));
  EXPECT_TRUE(Shown(s->item2));
  RunTo(8.05f);
  EXPECT_FALSE(Shown(s->item2));
  EXPECT_TRUE(Shown(s->item3));
  // Twelve more seconds pass to show that no later step hides the third caption.
  RunTo(20.0f);
  EXPECT_TRUE(Shown(s->item3));
}

TEST_F(RevealSequencesTest, SwitchAndFinishsSecondEntryAloneFinishesAndDestroys) {
  auto* s = Script<SwitchAndFinish>();
  // Objects to be hidden start active and objects to be shown start inactive, so a step that ran
  // can be told from one that did not.
  for (auto* field : {&s->objectA, &s->objectB, &s->objectD, &s->objectE, &s->objectK}) *field = Object("Hidden");
  for (auto* field : {&s->objectC, &s->objectF, &s->objectG, &s->objectH, &s->objectI, &s->objectJ, &s->objectL,
                      &s->objectM})
    *field = Object("Shown", false);
  s->soundSource = Prop("Speaker");
  s->sound = Sound("Chime");
  engine::Ref<GameObject> holder = s->gameObject();
  Enter(s, SwitchAndFinish::kSecondEntry);
  EXPECT_EQ(SoundsHeard(s->soundSource), 1u);
  EXPECT_FALSE(Shown(s->objectB));
  EXPECT_TRUE(Shown(s->objectF));
  RunTo(1.05f);
  for (GameObject* go : {s->objectG.get(), s->objectH.get(), s->objectI.get(), s->objectJ.get()}) EXPECT_TRUE(Shown(go));
  EXPECT_FALSE(Shown(s->objectK));
  EXPECT_FALSE(Shown(s->objectC)) << "E1's steps never ran";
  RunTo(1.55f);
  EXPECT_FALSE(holder);
}

TEST_F(RevealSequencesTest, SpawnThenHideCopiesThePrefabUnrotatedAndFailsWithoutOne) {
  auto* s = Script<SpawnThenHide>();
  GameObject* point = Object("Point");
  point->transform()->SetPosition(engine::Vector3(1, 2, 3));
  // The point is turned by 90 degrees so that a copied rotation would differ from the identity
  // expected below.
  point->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  s->spawnPoint = point->transform();
  GameObject* crate = Object("Crate");
  s->prefab = crate;
  s->hidden = Object("Hidden");
  Enter(s);
  GameObject* copy = GameObject::Find("Crate (Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform()->rotation(), engine::Quaternion::identity());
  RunTo(0.55f);
  EXPECT_FALSE(Shown(s->hidden));

  // Without a prefab the entry logs one error and stops there. The object is made active again
  // first, and it is still active after a full second, although the earlier run had hidden it by
  // 0.55.
  s->prefab = nullptr;
  s->hidden->SetActive(true);
  Enter(s);
  EXPECT_EQ(log.ErrorCount(), 1);
  RunTo(1.0f);
  EXPECT_TRUE(Shown(s->hidden));
}

}  // namespace reveal_sequences_test
