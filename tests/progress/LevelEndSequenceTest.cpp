/*
 * Runs a LevelEndSequence in its configured variants and checks the order of its effects: stored
 * flags are cleared and objects hidden at the start, then come the fade out, the removal of two
 * objects and the scene load. The kCases table holds the expected outcome for variants 1 to 27,
 * and one test walks through it. Sequence creates the component inactive so that its fields can be
 * filled, and Start then activates it and steps once. Preferences, the fader and lasting objects
 * carry over between passes, so each pass sets up its own starting state and cleans up after
 * itself.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "FlowFixture.h"
#include "progress/levels/LevelEndSequence.h"
#include "progress/levels/LevelFlowKeys.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace level_end_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using progress::LevelEndSequence;
using progress::LevelFlowKeys;
using progress::SceneTransitionFader;
using ::testing::ElementsAreArray;

struct Case {
  int variant;
  std::vector<int> cleared;  // before and after the search together
  // When true, the sequence must find the two objects by their tags. Otherwise the test puts them
  // in its fields.
  bool search;
  // A count, not an index: 1 hides only the first object and 2 hides both.
  int hidden;
  bool fade;
  float fadeAt;  // seconds after start
  // Must stay below the limit of 4 that the test gives StepUntilScene, and the largest value in
  // the table is 3.
  float loadAt;
  bool destroys;
  const char* scene;
};

// The game's configurations, as the level designers listed them.
const std::vector<Case> kCases = {
    {1, {}, false, 0, true, 0, 1, false, "menu"},
    {2, {}, false, 0, true, 0, 1, false, "level01"},
    {3, {}, false, 2, true, 0, 1, false, "scene_e"},
    {4, {}, false, 0, true, 1, 2, false, "scene_f"},
    {5, {3, 4}, false, 0, true, 0, 2, false, "menu"},
    {6, {}, false, 0, true, 0, 1.5f, false, "scene_c"},
    {7, {1, 2}, true, 0, true, 0, 3, true, "scene_a"},
    {8, {3, 4}, true, 0, true, 0, 2, true, "scene_a"},
    {9, {}, true, 0, true, 0, 2, true, "scene_a"},
    {10, {5}, true, 0, true, 0, 2.5f, true, "scene_a"},
    {11, {6}, true, 0, true, 0, 2.5f, true, "scene_a"},
    {12, {}, true, 0, true, 0, 2.5f, true, "scene_b"},
    {13, {}, true, 0, true, 0, 2.5f, true, "scene_a"},
    {14, {}, false, 0, true, 0, 1.5f, true, "scene_c"},
    {15, {1, 2}, false, 0, true, 0, 3, true, "menu"},
    {16, {3, 4}, false, 0, true, 0, 2, true, "menu"},
    {17, {}, false, 0, true, 0, 2, true, "menu"},
    {18, {5}, false, 0, true, 0, 2, true, "menu"},
    {19, {6}, false, 0, true, 0, 2, true, "menu"},
    {20, {}, false, 1, true, 0, 2, true, "scene_d1"},
    {21, {}, false, 0, false, 0, 2, true, "scene_d2"},
    {22, {}, false, 0, true, 0, 2, true, "scene_d3"},
    {23, {}, false, 0, true, 0, 2, true, "scene_d4"},
    {24, {}, false, 0, false, 0, 2, true, "scene_d5"},
    {25, {}, false, 0, false, 0, 2, true, "scene_d6"},
    {26, {}, false, 0, false, 0, 2, true, "scene_d7"},
    {27, {}, false, 0, true, 0, 2, true, "level02"},
};

class LevelEndSequenceTest : public flow_test::FlowTest {
 protected:
  // Kept across the load, so that only the sequence's own removal takes them away.
  static GameObject* Lasting(const std::string& name, const char* tag = nullptr) {
    auto* o = Obj(name);
    if (tag) o->SetTag(tag);
    engine::Object::DontDestroyOnLoad(o);
    return o;
  }
  static std::vector<int> Flags() {
    std::vector<int> v;
    for (int n = 1; n <= 6; ++n) v.push_back(PlayerPrefs::GetInt(LevelFlowKeys::CollectibleFlagKey(n)));
    return v;
  }
  // Flag numbers start at 1 and vector positions at 0, hence n - 1. Clearing {3, 4} gives 1, 1, 0,
  // 0, 1, 1. A number outside 1 to 6 would write past the vector.
  static std::vector<int> FlagsAfterClearing(const std::vector<int>& cleared) {
    std::vector<int> v(6, 1);
    for (int n : cleared) v[n - 1] = 0;
    return v;
  }
  static void SetAllFlags() {
    for (int n = 1; n <= 6; ++n) PlayerPrefs::SetInt(LevelFlowKeys::CollectibleFlagKey(n), 1);
  }
  static LevelEndSequence* Sequence(int variant) {
    auto* s = Obj("End", false)->AddComponent<LevelEndSequence>();
    s->variant = variant;
    return s;
  }
  // The step lets the immediate effects happen, so callers can check flags, hidden objects and an
  // early fade as soon as this returns.
  static void Start(LevelEndSequence* s) {
    s->gameObject()->SetActive(true);
    Application::Step();
  }
};

TEST_F(LevelEndSequenceTest, EveryConfigurationClearsWaitsRemovesAndLoadsItsScene) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant));
    // No variant leads to scene_j, so waiting for the target scene cannot succeed on the scene
    // left by the pass before.
    engine::SceneManager::LoadScene("scene_j");
    Application::Step();
    SetAllFlags();
    // The fade direction outlives a scene load, so an earlier pass may have left it at fading out.
    // Turning it to fading in makes a later fade out the work of this sequence.
    SceneTransitionFader::StartFadeIn(0.3f);
    // Held as references, which turn false once the object is destroyed. The checks after the load
    // depend on that.
    Ref<GameObject> player = Lasting("Player", LevelEndSequence::kPlayerTag);
    Ref<GameObject> second = Lasting("Second", LevelEndSequence::kSecondTag);
    auto* sequence = Sequence(c.variant);
    sequence->hideFirst = Obj("HideFirst");
    sequence->hideSecond = Obj("HideSecond");
    if (!c.search) {
      sequence->destroyFirst = player;
      sequence->destroySecond = second;
    }
    Start(sequence);
    // Taken after the first step, so the fade and load times below are measured from the frame in
    // which the sequence began.
    float start = engine::Time::time();

    EXPECT_THAT(Flags(), ElementsAreArray(FlagsAfterClearing(c.cleared))) << "cleared at once";
    if (c.search) {
      EXPECT_EQ(sequence->destroyFirst.get(), player.get());
      EXPECT_EQ(sequence->destroySecond.get(), second.get());
    }
    // Variant 20 has hidden 1: the first object must be off (1 < 1 is false) and the second still
    // on (1 < 2 is true).
    EXPECT_EQ(sequence->hideFirst->activeSelf(), c.hidden < 1);
    EXPECT_EQ(sequence->hideSecond->activeSelf(), c.hidden < 2);
    EXPECT_EQ(FadingOutAt(0.5f), c.fade && c.fadeAt == 0);
    // Only variant 4 gets here. Its fade starts 1 second in, so the check above must find no fade
    // yet, and its load follows at 2 seconds.
    if (c.fade && c.fadeAt > 0) {
      EXPECT_TRUE(StepUntil([] { return FadingOutAt(0.5f); }, 2).has_value());
      EXPECT_NEAR(engine::Time::time() - start, c.fadeAt, 0.02f);
    }

    auto loaded = StepUntilScene(c.scene, 4);
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(*loaded - start, c.loadAt, 0.02f);
    EXPECT_EQ(FadingOutAt(0.5f), c.fade) << "the loaded scene's fader resets the direction only as it starts";
    EXPECT_EQ(!player, c.destroys);
    EXPECT_EQ(!second, c.destroys);
    EXPECT_EQ(log.ErrorCount(), 0);
    // Variants 1 to 6 leave both objects alive. Since they also survive scene loads, a later pass
    // that searches by tag could find these old ones instead of its own.
    engine::Object::DestroyImmediate(player);
    engine::Object::DestroyImmediate(second);
  }
}

TEST_F(LevelEndSequenceTest, AMissingTaggedObjectIsReportedAndTheSceneLoadsAllTheSame) {
  struct MissingCase {
    int variant;
    bool playerPresent;
    bool secondPresent;
    std::vector<int> cleared;  // only what comes before the search
    const char* scene;
  };
  // Variant 10 clears flag 5 before it searches, so that flag is cleared even here. Variant 7
  // normally clears flags 1 and 2 but does so after the search, and a failed search skips it.
  for (const MissingCase& c : {MissingCase{10, true, false, {5}, "scene_a"}, MissingCase{7, false, true, {}, "scene_a"},
                               MissingCase{12, false, false, {}, "scene_b"}}) {
    SCOPED_TRACE("variant " + std::to_string(c.variant));
    engine::SceneManager::LoadScene("scene_j");
    Application::Step();
    log.Clear();
    SetAllFlags();
    Ref<GameObject> player = c.playerPresent ? Lasting("Player", LevelEndSequence::kPlayerTag) : nullptr;
    Ref<GameObject> second = c.secondPresent ? Lasting("Second", LevelEndSequence::kSecondTag) : nullptr;
    auto* sequence = Sequence(c.variant);
    Start(sequence);
    EXPECT_THAT(Flags(), ElementsAreArray(FlagsAfterClearing(c.cleared)));
    // One error for each absent object, so variant 12 with neither present logs two. A missing
    // player does not stop the search for the second object.
    EXPECT_EQ(log.ErrorCount(), (c.playerPresent ? 0 : 1) + (c.secondPresent ? 0 : 1));
    EXPECT_TRUE(FadingOutAt(0.5f));
    ASSERT_TRUE(StepUntilScene(c.scene, 4));
    EXPECT_FALSE(player) << "what was found is removed";
    EXPECT_FALSE(second);
  }
}

TEST_F(LevelEndSequenceTest, MissingFieldsEndTheSequenceWhereTheyAreUsed) {
  // Variant 3 hides two objects but is given only the first. That one is hidden, then the empty
  // second field ends the sequence with an error.
  auto* hiding = Sequence(3);
  hiding->hideFirst = Obj("HideFirst");
  Start(hiding);
  EXPECT_FALSE(hiding->hideFirst->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_FALSE(FadingOutAt(0.5f)) << "the fade comes after the hiding";

  log.Clear();
  Ref<GameObject> kept = Lasting("Kept");
  // Variant 17 takes its objects from the fields and does not search, so the unset destroyFirst is
  // noticed only when the removal begins, after the fade has started.
  auto* removing = Sequence(17);
  removing->destroySecond = kept;
  Start(removing);
  EXPECT_TRUE(FadingOutAt(0.5f));
  // Three seconds is well past the 2 seconds at which variant 17 would load its scene.
  Application::StepSeconds(3);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(kept) << "the removal stopped at the first, missing object";
  EXPECT_EQ(SceneName(), "") << "no load";

  log.Clear();
  // These are the numbers just outside the valid range of 1 to 27, and each logs one error.
  for (int variant : {0, 28}) Start(Sequence(variant));
  EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace level_end_test
