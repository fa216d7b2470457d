/*
 * Runs the delayed loaders, the four cutscenes and the exit door on the engine's stepped clock and
 * measures when each fade, reveal and load happens. A test builds its component on an inactive
 * object, fills in the fields, then activates it through Start, whose returned time is the zero
 * point for later measurements. The static fade state and the captured log are shared by
 * everything that runs in a test, so both must be reset before a second loader is measured.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "FlowFixture.h"
#include "progress/levels/CutsceneLoader.h"
#include "progress/levels/ExitDoor.h"
#include "progress/levels/LookControl.h"
#include "progress/levels/SceneLoadAfterDelay.h"

#include <string>
#include <vector>

namespace scene_loaders_test {

using engine::Application;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using progress::SceneTransitionFader;

class SceneLoadersTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // Runs after the base set-up, since it replaces whatever scene that leaves current.
    LeaveForPlainScene();
  }
  // Starts from a scene without flow scripts, so that any scene the loaders ask for is a change.
  static void LeaveForPlainScene() {
    engine::SceneManager::LoadScene("scene_j");
    Application::Step();
    // Puts the static fade state back to fading in at 0.3, a speed and direction no test here
    // waits for, so a fade-out left by an earlier loader cannot be taken for a new one.
    SceneTransitionFader::StartFadeIn(0.3f);
  }
  template <typename T>
  static T* Inactive(const std::string& name = "Loader") {
    // The object is inactive so that the component does not start before the test has set its
    // variant and references.
    return Obj(name, false)->AddComponent<T>();
  }
  // Activates the component's object and runs the frame of its start; the time of that frame.
  static float Start(engine::Component* c) {
    c->gameObject()->SetActive(true);
    Application::Step();
    return engine::Time::time();
  }
  static GameObject* Lasting(const std::string& name, bool active = true) {
    auto* o = Obj(name, active);
    engine::Object::DontDestroyOnLoad(o);
    return o;
  }
  // Result is counted from `start`, but `seconds` limits the stepping from this call on. Cutscene
  // A asks with a limit of 7 about 9.45 seconds in and still finds the load at 15.45. Empty when
  // the log line does not appear in time.
  std::optional<float> LoadAskedAfter(float start, const std::string& scene, float seconds) {
    auto at = StepUntil([&] { return Logged("starts loading " + scene); }, seconds);
    if (!at) return at;
    return *at - start;
  }
  static std::optional<float> FadeAfter(float start, float speed, float seconds) {
    auto at = StepUntil([&] { return FadingOutAt(speed); }, seconds);
    if (!at) return at;
    return *at - start;
  }
};

// One frame at sixty a second. A wait can end only on a frame, so the tolerances below widen as
// waits are chained.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(SceneLoadersTest, EveryDelayedLoadWaitsFadesAndLoadsItsScene) {
  enum Fade { kNone, kBefore, kAfter };
  struct Case {
    int variant;
    float loadAt;
    Fade fade;
    std::string scene;
  };
  std::vector<Case> cases = {{1, 9, kBefore, "menu"}, {2, 1, kAfter, "menu"}, {3, 15, kAfter, "menu"}};
  // Levels 3 to 12 belong to variants 4 to 13: k = 3 gives variant 4 and "level03", k = 10 gives
  // variant 11 and "level10". The next loop adds variants 14 to 16, so the table covers 1 to 16
  // without a gap.
  for (int k = 3; k <= 12; ++k) cases.push_back({k + 1, 1, kNone, k < 10 ? "level0" + std::to_string(k) : "level" + std::to_string(k)});
  for (int g = 1; g <= 3; ++g) cases.push_back({13 + g, 1, kNone, "scene_g" + std::to_string(g)});

  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant));
    LeaveForPlainScene();
    // Cleared after the plain scene is loaded, so the log holds only this case's requests.
    // Variants 1, 2 and 3 all load "menu", and a line left by one would satisfy the next at once.
    log.Clear();
    auto* loader = Inactive<progress::SceneLoadAfterDelay>();
    loader->variant = c.variant;
    float start = Start(loader);
    if (c.fade == kBefore) {
      auto fade_at = FadeAfter(start, 0.5f, 10);
      ASSERT_TRUE(fade_at);
      EXPECT_NEAR(*fade_at, 8, kFrame) << "unfaded for the first wait";
      EXPECT_FALSE(Logged("starts loading")) << "the load waits a second behind the fade";
    }
    // Sixteen seconds outlast the longest wait in the table, the 15 of variant 3.
    auto asked = LoadAskedAfter(start, c.scene, 16);
    ASSERT_TRUE(asked);
    EXPECT_NEAR(*asked, c.loadAt, kFrame);
    // Checked in the frame in which the load was asked for, so a fade that came later would fail
    // here. For kNone it relies on the fade-in set before the case.
    EXPECT_EQ(FadingOutAt(0.5f), c.fade != kNone) << "a fade after the load starts with it";
    ASSERT_TRUE(StepUntilScene(c.scene, 1));
    EXPECT_EQ(log.ErrorCount(), 0);
  }
}

TEST_F(SceneLoadersTest, OnlyTheLastDelayedLoadFadesOutByMessage) {
  auto* last = Inactive<progress::SceneLoadAfterDelay>();
  last->variant = 16;
  Start(last);
  // Variant 16 has no fade of its own in the table above, so the fade seen next comes from the
  // message.
  last->gameObject()->SendMessage("FadeOut");
  EXPECT_TRUE(FadingOutAt(0.5f));

  SceneTransitionFader::StartFadeIn(0.3f);
  auto* other = Inactive<progress::SceneLoadAfterDelay>();
  other->variant = 2;
  Start(other);
  other->gameObject()->SendMessage("FadeOut");
  // Variant 2 does fade out at 0.5, but after a one-second wait. This check comes right after its
  // first frame, when only the message could have caused a fade.
  EXPECT_FALSE(FadingOutAt(0.5f));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);

  log.Clear();
  auto* unknown = Inactive<progress::SceneLoadAfterDelay>();
  // One past the last variant of the table: starting it must log exactly one error.
  unknown->variant = 17;
  Start(unknown);
  EXPECT_EQ(log.ErrorCount(), 1);
}

// The expected times are running sums of the waits 3, 2, 1.45, 3, 5 and 1: the clip plays at 3,
// the reveal comes at 6.45, the fade at 9.45 and the load at 15.45. The last two waits have
// nothing observable between them and are measured as one.
TEST_F(SceneLoadersTest, CutsceneAPlaysItsClipRevealsAndLoadsTheMenuAfterItsSixWaits) {
  auto* loader = Inactive<progress::CutsceneLoader>();
  loader->variant = progress::Cutscene::A;
  loader->animatedObject = Obj("Animated");
  auto* animation = loader->animatedObject->AddComponent<engine::Animation>();
  loader->cutsceneClip = engine::AnimationClip::Create("opening", 2.0f);
  loader->revealObject = Obj("Reveal", false);
  float start = Start(loader);

  auto played = StepUntil([&] { return animation->isPlaying(); }, 4);
  ASSERT_TRUE(played);
  EXPECT_NEAR(*played - start, 3, kFrame);
  // The test hands the clip to the loader alone, so finding it on the animation shows that the
  // loader put it there.
  EXPECT_EQ(animation->clip(), loader->cutsceneClip.get());
  auto revealed = StepUntil([&] { return loader->revealObject->activeSelf(); }, 4);
  ASSERT_TRUE(revealed);
  EXPECT_NEAR(*revealed - start, 3 + 2 + 1.45f, 2 * kFrame);
  auto faded = FadeAfter(start, 0.1f, 4);
  ASSERT_TRUE(faded);
  EXPECT_NEAR(*faded, 3 + 2 + 1.45f + 3, 3 * kFrame);
  auto asked = LoadAskedAfter(start, "menu", 7);
  ASSERT_TRUE(asked);
  EXPECT_NEAR(*asked, 3 + 2 + 1.45f + 3 + 5 + 1, 4 * kFrame);
  EXPECT_TRUE(StepUntilScene("menu", 1));
}

TEST_F(SceneLoadersTest, CutsceneBRevealsFadesAndRemovesAsItStartsLoading) {
  auto* loader = Inactive<progress::CutsceneLoader>();
  loader->variant = progress::Cutscene::B;
  loader->firstReveal = Obj("First", false);
  loader->secondReveal = Obj("Second", false);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. The
  // objects also outlast scene changes, so their end is the loader's doing.
  Ref<GameObject> remove_first = Lasting("RemoveFirst");
  Ref<GameObject> remove_second = Lasting("RemoveSecond");
  loader->removeFirst = remove_first;
  loader->removeSecond = remove_second;
  float start = Start(loader);
  EXPECT_TRUE(loader->firstReveal->activeSelf());
  auto faded = FadeAfter(start, 0.3f, 9);
  ASSERT_TRUE(faded);
  EXPECT_NEAR(*faded, 8, kFrame);
  EXPECT_TRUE(loader->secondReveal->activeSelf());
  auto asked = LoadAskedAfter(start, "scene_h", 3);
  ASSERT_TRUE(asked);
  EXPECT_NEAR(*asked, 10, 2 * kFrame);
  // Still the frame of the request, before the new scene is awaited: the removal may not wait for
  // the scene change.
  EXPECT_FALSE(remove_first);
  EXPECT_FALSE(remove_second);
  EXPECT_TRUE(StepUntilScene("scene_h", 1));
}

TEST_F(SceneLoadersTest, CutsceneCShowsAndHidesOnItsLongClock) {
  auto* loader = Inactive<progress::CutsceneLoader>();
  loader->variant = progress::Cutscene::C;
  // The second object starts shown because this cutscene hides it; the other three start hidden
  // and are revealed.
  GameObject* reveals[] = {Obj("First", false), Obj("Second"), Obj("Third", false), Obj("Fourth", false)};
  loader->firstReveal = reveals[0], loader->secondReveal = reveals[1];
  loader->thirdReveal = reveals[2], loader->fourthReveal = reveals[3];
  float start = Start(loader);
  auto first = StepUntil([&] { return reveals[0]->activeSelf(); }, 36);
  ASSERT_TRUE(first);
  EXPECT_NEAR(*first - start, 35, kFrame);
  auto third = StepUntil([&] { return reveals[2]->activeSelf(); }, 15);
  ASSERT_TRUE(third);
  // At 49 seconds the third object replaces the first two. The fourth must still be hidden here,
  // as it arrives with the fade a quarter of a second later, and the load follows 3 seconds after
  // that, at 52.25.
  EXPECT_NEAR(*third - start, 49, 2 * kFrame);
  EXPECT_FALSE(reveals[0]->activeSelf());
  EXPECT_FALSE(reveals[1]->activeSelf());
  EXPECT_FALSE(reveals[3]->activeSelf());
  auto faded = FadeAfter(start, 0.3f, 1);
  ASSERT_TRUE(faded);
  EXPECT_NEAR(*faded, 49.25f, 3 * kFrame);
  EXPECT_TRUE(reveals[3]->activeSelf());
  auto asked = LoadAskedAfter(start, "menu", 4);
  ASSERT_TRUE(asked);
  EXPECT_NEAR(*asked, 52.25f, 4 * kFrame);
}

TEST_F(SceneLoadersTest, CutsceneDSwitchesItsLightOnAndLeavesForSceneI) {
  auto* loader = Inactive<progress::CutsceneLoader>();
  loader->variant = progress::Cutscene::D;
  loader->hideFirst = Obj("HideFirst");
  loader->hideSecond = Obj("HideSecond");
  loader->showAtStart = Obj("ShowAtStart", false);
  auto* holder = Obj("Lamp");
  // The lamp's object stays active and only its light is off, so the loader has to enable the
  // component itself.
  holder->AddComponent<engine::Light>()->SetEnabled(false);
  loader->behaviourHolder = holder->transform();
  loader->revealObject = Obj("Reveal", false);
  float start = Start(loader);
  EXPECT_FALSE(loader->hideFirst->activeSelf());
  EXPECT_FALSE(loader->hideSecond->activeSelf());
  EXPECT_TRUE(loader->showAtStart->activeSelf());
  auto lit = StepUntil([&] { return holder->GetComponent<engine::Light>()->enabled(); }, 2);
  ASSERT_TRUE(lit);
  EXPECT_NEAR(*lit - start, 1, kFrame);
  EXPECT_TRUE(loader->revealObject->activeSelf());
  // Light, reveal and fade share the one-second mark; the load comes five seconds later.
  EXPECT_TRUE(FadingOutAt(0.1f));
  auto asked = LoadAskedAfter(start, "scene_i", 6);
  ASSERT_TRUE(asked);
  EXPECT_NEAR(*asked, 6, 2 * kFrame);
}

// Builds a fully wired door that is still inactive, so each test can place the player before the
// door's first frame.
class ExitDoorTest : public SceneLoadersTest {
 protected:
  void SetUp() override {
    SceneLoadersTest::SetUp();
    engine::SceneManager::LoadScene("scene_a");  // the door leads to scene J
    Application::Step();
    door = Inactive<progress::ExitDoor>("Door");
    door->player = Obj("Player")->transform();
    door->lookTarget = Obj("Target")->transform();
    // Straight ahead along z, so a door at the origin that turns to its target has the forward
    // vector (0, 0, 1).
    door->lookTarget->SetPosition(Vector3(0, 0, 10));
    door->viewPoint = Obj("ViewPoint")->transform();
    door->viewPoint->SetPosition(Vector3(1, 2, 0));
    auto* player_look = Obj("PlayerLook");
    off = player_look->AddComponent<progress::LookControl>();
    door->controlOffHolder = player_look->transform();
    auto* door_look = Obj("DoorLook");
    on = door_look->AddComponent<progress::LookControl>();
    on->SetEnabled(false);
    door->controlOnHolder = door_look->transform();
    auto* camera_object = Obj("PlayerCamera");
    camera = camera_object->AddComponent<engine::Camera>();
    door->playerCamera = camera_object->transform();
    door->sequenceCamera = Obj("SequenceCamera", false);
    door->firstShown = Obj("FirstShown", false);
    door->promptFirst = Obj("PromptFirst");
    door->promptSecond = Obj("PromptSecond");
    remove_first = Lasting("RemoveFirst");
    remove_second = Lasting("RemoveSecond");
    door->removeFirst = remove_first;
    door->removeSecond = remove_second;
    door->endShownFirst = Obj("EndFirst", false);
    door->endShownSecond = Obj("EndSecond", false);
    door->soundSource = ClickSource();
    door->doorSound = Clip("door");
  }
  // Moves the player along x from the origin, so the argument is the distance to a door that has
  // not yet moved.
  void PlaceAt(float distance) { door->player->SetPosition(Vector3(distance, 0, 0)); }

  progress::ExitDoor* door = nullptr;
  // The player's look control, enabled at first; the sequence switches it off, and distance forces
  // it back on.
  progress::LookControl* off = nullptr;
  // The look control that takes over during the sequence, disabled until then.
  progress::LookControl* on = nullptr;
  engine::Camera* camera = nullptr;
  Ref<GameObject> remove_first;
  Ref<GameObject> remove_second;
};

// Five is excluded on both sides: 5.01 forces the control on and 4.99 starts the sequence, while 5
// does neither.
TEST_F(ExitDoorTest, AtExactlyFiveUnitsNeitherForcesTheControlNorStarts) {
  PlaceAt(5);
  Start(door);
  EXPECT_FALSE(door->promptFirst->activeSelf()) << "prompts hidden at start";
  EXPECT_FALSE(door->promptSecond->activeSelf());
  // Switched off by hand so that forcing would show: the control would be on again after the next
  // frames.
  off->SetEnabled(false);
  Application::StepFrames(3);
  EXPECT_FALSE(off->enabled());
  EXPECT_TRUE(door->armed);
  EXPECT_TRUE(camera->enabled());
  EXPECT_EQ(door->transform()->forward(), Vector3(0, 0, 1)) << "faces its target";
}

TEST_F(ExitDoorTest, FartherAwayTheControlIsForcedOnEveryFrame) {
  PlaceAt(5.01f);
  Start(door);
  for (int frame = 0; frame < 3; ++frame) {
    off->SetEnabled(false);
    Application::Step();
    EXPECT_TRUE(off->enabled());
  }
  EXPECT_TRUE(door->armed);
}

TEST_F(ExitDoorTest, CloseByTheSequenceHandsOverTheViewFadesAndLoadsOnce) {
  PlaceAt(10);
  Start(door);
  PlaceAt(4.99f);
  Application::Step();
  // The sequence's clock starts in the frame the player comes close, not when the door started.
  // From here the fade is due at 4 seconds, the ending at 6 and the scene at 7.
  float start = engine::Time::time();
  EXPECT_FALSE(off->enabled());
  EXPECT_TRUE(door->promptFirst->activeSelf());
  EXPECT_TRUE(door->promptSecond->activeSelf());
  EXPECT_TRUE(door->firstShown->activeSelf());
  EXPECT_FALSE(camera->enabled());
  EXPECT_TRUE(door->sequenceCamera->activeSelf());
  EXPECT_FALSE(door->armed);
  EXPECT_TRUE(on->enabled());
  EXPECT_EQ(on->sensitivityX, 0.5f);
  EXPECT_EQ(on->sensitivityY, 1.0f);
  EXPECT_EQ(door->soundSource->clip(), door->doorSound.get());
  ASSERT_EQ(door->soundSource->oneShotHistory().size(), 1u);
  EXPECT_EQ(door->transform()->position(), Vector3(1, 2, 0));

  Application::Step();
  EXPECT_EQ(door->soundSource->oneShotHistory().size(), 1u) << "disarmed: no second sequence";
  auto faded = FadeAfter(start, 0.5f, 5);
  ASSERT_TRUE(faded);
  EXPECT_NEAR(*faded, 4, kFrame);
  // The door now stands at (1, 2, 0), so the player is about 19.1 units away, well beyond five.
  PlaceAt(20);  // walking away still forces the player's control on
  off->SetEnabled(false);
  Application::Step();
  EXPECT_TRUE(off->enabled());

  auto ending = StepUntil([&] { return door->endShownSecond->activeSelf(); }, 3);
  ASSERT_TRUE(ending);
  EXPECT_NEAR(*ending - start, 6, 2 * kFrame);
  EXPECT_TRUE(door->endShownFirst->activeSelf());
  EXPECT_FALSE(door->promptFirst->activeSelf());
  // Both removals belong to the last second: the object still exists at the ending and is gone
  // once the scene has loaded.
  EXPECT_TRUE(remove_first);
  auto loaded = StepUntilScene("scene_j", 2);
  ASSERT_TRUE(loaded);
  EXPECT_NEAR(*loaded - start, 7, 2 * kFrame);
  EXPECT_FALSE(remove_first);
  EXPECT_FALSE(remove_second);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace scene_loaders_test
