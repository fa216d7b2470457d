/*
 * Checks how named buttons and axes are turned into key state, both through the static facade and
 * on single components. A facade query goes to the current instance, which looks button and
 * key-axis names up in tables built from parallel name and key lists, so a direct edit of those
 * lists shows after RebuildTables. The tests also follow which instance is current: made on first
 * use, taken from a prefab, registered by hand or by a touch provider, destroyed, or kept across
 * scene loads. Keys are pressed on the input source and read after a step of the application.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "player/InputBindings.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace input_bindings_test {

using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::LogType;
using engine::SceneManager;
using player::InputBindings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// On-screen controls as the touch bindings answer them: buttons held on the screen and a stick,
// falling back to the keys for everything else. Copies the keyboard bindings and takes over the
// queries when it wakes, as the touch controls do.
class TouchProbeBindings : public InputBindings {
  LANTERN_OBJECT(TouchProbeBindings, InputBindings)

  void Awake() override {
    // Instance() has to be asked before Register(this) below: afterwards it would answer with this
    // very object, and the lists would be copied onto themselves.
    if (InputBindings* keys = Instance()) {
      buttonNames = keys->buttonNames;
      buttonKeys = keys->buttonKeys;
      axisNames = keys->axisNames;
      axisKeys = keys->axisKeys;
      engineAxisNames = keys->engineAxisNames;
    }
    // The inherited queries read the tables and not the lists, so without this the fallback to the
    // keys would know none of the copied names.
    RebuildTables();
    Register(this);
  }
  bool KeyHeld(std::string_view name) override {
    return onScreen.count(std::string(name)) > 0 || InputBindings::KeyHeld(name);
  }
  float AxisRaw(std::string_view name) override {
    // A stick at exactly 0 counts as untouched and leaves the axis to the keys. At -0.5 it wins
    // even while a key for the axis is held.
    if (name == kVertical && stick != 0) return stick;
    return InputBindings::AxisRaw(name);
  }

  std::set<std::string> onScreen;
  float stick = 0;
};
LANTERN_REGISTER(TouchProbeBindings) {}

std::filesystem::path DataDir() { return lantern_test::TestsDir() / "player/data"; }

// The assets folder is the test data (scenes, no resources) unless a test picks another root.
class InputBindingsTest : public lantern_test::EngineTest {
 protected:
  static void UseAssets(const std::filesystem::path& root) { lantern_test::ScopedAssetsFolder::Use(root); }

  static void Press(KeyCode key) { Input::source().PressKey(key); }
  static void Release(KeyCode key) { Input::source().ReleaseKey(key); }
  // A component of its own, outside the facade, with the lists given.
  static InputBindings* Bindings(std::vector<std::string> names = {}, std::vector<KeyCode> keys = {}) {
    // The lists are filled in after the component has been added, so its tables do not hold them
    // yet. A caller that wants to query the names must first call RebuildTables or
    // AddDefaultBindings.
    auto* b = GameObject::Create("Bindings")->AddComponent<InputBindings>();
    b->buttonNames = std::move(names);
    b->buttonKeys = std::move(keys);
    return b;
  }

 private:
  // Being a member, it is set up with the fixture object, before SetUp and the test body run. A
  // test that needs another root therefore calls UseAssets before its first use of InputBindings.
  lantern_test::ScopedAssetsFolder assets_{DataDir()};
};

// Plain integers let a whole key list be matched against numbers or letters in one expectation,
// and a mismatch prints as readable numbers.
std::vector<int> Codes(const std::vector<KeyCode>& keys) {
  std::vector<int> out;
  for (KeyCode k : keys) out.push_back(static_cast<int>(k));
  return out;
}

TEST_F(InputBindingsTest, TheFirstUseMakesBindingsWithTheDefaults) {
  InputBindings* bindings = InputBindings::Instance();
  ASSERT_NE(bindings, nullptr);
  EXPECT_EQ(bindings->gameObject()->name(), "InputBindings");
  // A second call hands back the same object, so the defaults are filled in once and the pointer
  // can be kept by the test.
  EXPECT_EQ(InputBindings::Instance(), bindings);
  EXPECT_THAT(bindings->buttonNames,
              ElementsAre("Attack", "NextWeapon", "PrevWeapon", "ClearWeapon", "Zoom", "Reload", "Jump", "Crouch",
                          "Run", "Interact", "Accept1", "Accept2", "Pause", "Menu"));
  // The codes stand in the order of the names above. Jump is the seventh name and its code is 32,
  // the space key; Attack is the first and its code is 323, which a press of mouse button 0
  // triggers.
  EXPECT_THAT(Codes(bindings->buttonKeys), ElementsAre(323, 101, 113, 8, 324, 114, 32, 99, 304, 102, 13, 271, 112, 27));
  EXPECT_THAT(bindings->axisNames, ElementsAre("Vertical", "Horizontal"));
  ASSERT_EQ(bindings->axisKeys.size(), 2u);
  EXPECT_EQ(bindings->axisKeys[0].positive, KeyCode::W);
  EXPECT_EQ(bindings->axisKeys[0].negative, KeyCode::S);
  EXPECT_EQ(bindings->axisKeys[1].positive, KeyCode::D);
  EXPECT_EQ(bindings->axisKeys[1].negative, KeyCode::A);
  EXPECT_THAT(bindings->engineAxisNames, ElementsAre("Mouse X", "Mouse Y"));
  EXPECT_EQ(bindings->axisMode, 0);
  EXPECT_EQ(log.lines().size(), 0u);
}

// Asking for the instance outside play uses up the one automatic initialisation without making
// anything. Returning to play is then not enough: Instance stays null until SetInitialised(true)
// opens the way again. In the meantime the queries answer false or 0 and log nothing.
TEST_F(InputBindingsTest, OutsidePlayThereIsNoInstanceUntilInitialisationIsAskedAgain) {
  Application::SetIsPlaying(false);
  EXPECT_EQ(InputBindings::Instance(), nullptr);
  EXPECT_FALSE(InputBindings::GetButton(InputBindings::kJump));
  EXPECT_FALSE(InputBindings::GetButtonInUse(InputBindings::kJump));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 0.0f);
  // With no instance to change, even a stored rebinding is dropped silently, without the warning
  // that an unbound name gets.
  InputBindings::SetButton(InputBindings::kJump, KeyCode::J, true);
  EXPECT_EQ(log.lines().size(), 0u);

  Application::SetIsPlaying(true);
  EXPECT_EQ(InputBindings::Instance(), nullptr);  // the one initialisation has passed
  InputBindings::SetInitialised(true);
  EXPECT_NE(InputBindings::Instance(), nullptr);
}

TEST_F(InputBindingsTest, OutsidePlayTheTablesAreNotBuilt) {
  InputBindings* b = Bindings({"Fire"}, {KeyCode::K});
  Application::SetIsPlaying(false);
  // Outside play this call leaves the tables as they were. Play is switched on again before the
  // query, so the one error comes from the missing table entry for "Fire" and not from the play
  // state.
  b->RebuildTables();
  Application::SetIsPlaying(true);
  EXPECT_FALSE(b->KeyHeld("Fire"));
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(InputBindingsTest, DefaultsFillOnlyTheEmptyListsOfTheCategory) {
  struct Case {
    const char* category;
    size_t buttons, axes, engineAxes;
  };
  // Each component starts with one button, so that list counts as filled and stays at 1 in every
  // row. The "KeyAxes" row, for example, gains the 2 key axes but no engine axes, and an unknown
  // category such as "Other" adds nothing.
  const Case cases[] = {
      {"", 1, 2, 2}, {"Buttons", 1, 0, 0}, {"KeyAxes", 1, 2, 0}, {"EngineAxes", 1, 0, 2}, {"Other", 1, 0, 0},
  };
  for (const Case& c : cases) {
    InputBindings* b = Bindings({"Fire"}, {KeyCode::K});
    b->AddDefaultBindings(c.category);
    EXPECT_THAT(b->buttonNames, ElementsAre("Fire")) << c.category;
    EXPECT_EQ(b->axisNames.size(), c.axes) << c.category;
    EXPECT_EQ(b->axisKeys.size(), c.axes) << c.category;
    EXPECT_EQ(b->engineAxisNames.size(), c.engineAxes) << c.category;
    // The tables are rebuilt whatever was added.
    log.Clear();
    // The key is not held, so the answer is false either way. What tells a known name from an
    // unknown one is the log: a name missing from the tables would leave an error.
    EXPECT_FALSE(b->KeyHeld("Fire"));
    EXPECT_EQ(log.Count(LogType::Error), 0) << c.category;
  }
  InputBindings* empty = Bindings();
  empty->AddDefaultBindings(InputBindings::kButtonsCategory);
  EXPECT_EQ(empty->buttonNames.size(), 14u);
  EXPECT_THAT(empty->axisNames, IsEmpty());
}

// A name already listed keeps its place and only its keys change. "Use" stays second while its key
// goes from U to F, and "Kick" is appended as third. The name and key lists therefore stay
// aligned, and a repeated engine axis is not added again.
TEST_F(InputBindingsTest, AddingAListedNameReplacesItsKeys) {
  InputBindings* b = Bindings({"Fire", "Use"}, {KeyCode::K, KeyCode::U});
  b->AddButton("Use", KeyCode::F);
  b->AddButton("Kick", KeyCode::G);
  EXPECT_THAT(b->buttonNames, ElementsAre("Fire", "Use", "Kick"));
  // The letter key codes equal the lower-case character codes, which is why plain characters can
  // be compared here.
  EXPECT_THAT(Codes(b->buttonKeys), ElementsAre('k', 'f', 'g'));
  b->AddAxis("Lean", KeyCode::E, KeyCode::Q);
  b->AddAxis("Lean", KeyCode::X, KeyCode::Z);
  ASSERT_EQ(b->axisKeys.size(), 1u);
  EXPECT_EQ(b->axisKeys[0].positive, KeyCode::X);
  EXPECT_EQ(b->axisKeys[0].negative, KeyCode::Z);
  b->AddEngineAxis("Mouse X");
  b->AddEngineAxis("Mouse X");
  EXPECT_THAT(b->engineAxisNames, ElementsAre("Mouse X"));
}

// "In use" covers more than "held": it is also true in the frame of the release, when held has
// already gone false and only up is set. Down and up each last a single frame.
TEST_F(InputBindingsTest, ButtonsFollowTheirKeyFrameByFrame) {
  struct Frame {
    void (*feed)();
    bool inUse, held, down, up;
  };
  // Press, keep holding, release, idle. In the second frame the key is still held but down is
  // false again; in the fourth, all four answers are false.
  const Frame frames[] = {
      {[] { Press(KeyCode::Space); }, true, true, true, false},
      {[] {}, true, true, false, false},
      {[] { Release(KeyCode::Space); }, true, false, false, true},
      {[] {}, false, false, false, false},
  };
  int n = 0;
  for (const Frame& f : frames) {
    // The key event is fed before the step, so that the step turns it into the state read below.
    f.feed();
    Application::Step();
    EXPECT_EQ(InputBindings::GetButtonInUse(InputBindings::kJump), f.inUse) << "frame " << n;
    EXPECT_EQ(InputBindings::GetButton(InputBindings::kJump), f.held) << "frame " << n;
    EXPECT_EQ(InputBindings::GetButtonDown(InputBindings::kJump), f.down) << "frame " << n;
    EXPECT_EQ(InputBindings::GetButtonUp(InputBindings::kJump), f.up) << "frame " << n;
    EXPECT_FALSE(InputBindings::GetButton(InputBindings::kCrouch)) << "frame " << n;
    ++n;
  }
  Input::source().PressMouseButton(0);
  Application::Step();
  EXPECT_TRUE(InputBindings::GetButtonDown(InputBindings::kAttack));
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Opposite keys do not cancel out: W and S together give -1 and not 0, and A with D gives -1 as
// well. The two axes are independent, so W with D reads 1 on both.
TEST_F(InputBindingsTest, KeyAxesReadTheirKeysAndTheNegativeKeyWins) {
  struct Case {
    std::vector<KeyCode> held;
    float vertical, horizontal;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{KeyCode::W}, 1, 0},
      {{KeyCode::S}, -1, 0},
      {{KeyCode::W, KeyCode::S}, -1, 0},
      {{KeyCode::D}, 0, 1},
      {{KeyCode::A, KeyCode::D}, 0, -1},
      {{KeyCode::W, KeyCode::D}, 1, 1},
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.held) Press(k);
    Application::Step();
    EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), c.vertical) << c.held.size();
    EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kHorizontal), c.horizontal) << c.held.size();
    // The keys are let go and one more step is run, so that no key of this case is still held in
    // the next one.
    for (KeyCode k : c.held) Release(k);
    Application::Step();
  }
}

TEST_F(InputBindingsTest, UnknownNamesLogEveryTimeTheyAreAsked) {
  // Makes the instance first, so that the log cleared next holds nothing but the answers to the
  // queries below.
  InputBindings::Instance();
  log.Clear();
  EXPECT_FALSE(InputBindings::GetButton("Fly"));
  EXPECT_FALSE(InputBindings::GetButtonDown("Fly"));
  EXPECT_FALSE(InputBindings::GetButtonUp("Fly"));
  EXPECT_FALSE(InputBindings::GetButtonInUse("Fly"));
  EXPECT_EQ(InputBindings::GetAxisRaw("Lean"), 0.0f);
  // Four button queries and one axis query give five errors. A name is not remembered as reported,
  // so a query made every frame with a wrong name logs every frame.
  EXPECT_THAT(log.Texts(LogType::Error),
              ElementsAre("InputBindings: no button named 'Fly' is bound", "InputBindings: no button named 'Fly' is bound",
                          "InputBindings: no button named 'Fly' is bound", "InputBindings: no button named 'Fly' is bound",
                          "InputBindings: no axis named 'Lean' is bound"));
}

TEST_F(InputBindingsTest, TheEngineAxesModeAsksTheEngineOnly) {
  InputBindings* bindings = InputBindings::Instance();
  Press(KeyCode::W);
  Application::Step();
  // In this mode the key axes are passed over. W is held and "Vertical" has keys, yet the query
  // gives 0 and an error, because the name is not in the engine axis list.
  bindings->axisMode = 1;
  log.Clear();
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 0.0f);
  EXPECT_THAT(log.Texts(LogType::Error), ElementsAre("InputBindings: no axis named 'Vertical' is bound"));
  // Listed as an engine axis, the name goes to the engine's own axis of that name.
  bindings->AddEngineAxis(InputBindings::kVertical);
  // W is still held from above. The first check ties the answer to the engine's axis, and the
  // second makes sure that they do not agree merely by both being 0.
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), Input::GetAxisRaw("Vertical"));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 1.0f);

  // The mouse axes are engine axes in either mode.
  bindings->axisMode = 0;
  Input::source().MoveMouse({12, -5});
  Application::Step();
  EXPECT_NE(InputBindings::GetAxisRaw(InputBindings::kMouseX), 0.0f);
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kMouseX), Input::GetAxisRaw("Mouse X"));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kMouseY), Input::GetAxisRaw("Mouse Y"));
  // Still the one error from the "Vertical" query: the log has not been cleared since, so none of
  // the later axis queries added another.
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

// The last argument decides how deep a rebinding goes. With false only the tables change, and the
// next rebuild brings back the keys in the lists; with true the lists change too, so the new keys
// outlive the rebuild.
TEST_F(InputBindingsTest, RebindingLastsUntilARebuildUnlessStored) {
  InputBindings* bindings = InputBindings::Instance();
  InputBindings::SetButton(InputBindings::kJump, KeyCode::J, false);
  InputBindings::SetAxis(InputBindings::kVertical, KeyCode::UpArrow, KeyCode::DownArrow, false);
  Press(KeyCode::J);
  Press(KeyCode::UpArrow);
  Application::Step();
  EXPECT_TRUE(InputBindings::GetButton(InputBindings::kJump));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 1.0f);
  // J and the up arrow stay held throughout. After this rebuild Jump answers to Space again and
  // Vertical to W and S, so the same held keys no longer count.
  bindings->RebuildTables();
  EXPECT_FALSE(InputBindings::GetButton(InputBindings::kJump));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 0.0f);

  InputBindings::SetButton(InputBindings::kJump, KeyCode::J, true);
  InputBindings::SetAxis(InputBindings::kVertical, KeyCode::UpArrow, KeyCode::DownArrow, true);
  bindings->RebuildTables();
  EXPECT_TRUE(InputBindings::GetButton(InputBindings::kJump));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 1.0f);
  // Index 6 is Jump, the seventh default name; the key is replaced in its own slot.
  EXPECT_EQ(bindings->buttonKeys[6], KeyCode::J);
  EXPECT_EQ(bindings->axisKeys[0].positive, KeyCode::UpArrow);

  // Rebinding does not create bindings: an unknown name gets a warning, and the lists keep their
  // 14 buttons and 2 axes even though storing was asked for.
  InputBindings::SetButton("Fly", KeyCode::K, true);
  InputBindings::SetAxis("Lean", KeyCode::E, KeyCode::Q, true);
  EXPECT_THAT(log.Texts(LogType::Warning), ElementsAre("InputBindings: cannot rebind the button 'Fly': it is not bound",
                                                       "InputBindings: cannot rebind the axis 'Lean': it is not bound"));
  EXPECT_EQ(bindings->buttonNames.size(), 14u);
  EXPECT_EQ(bindings->axisNames.size(), 2u);
}

TEST_F(InputBindingsTest, APrefabConfiguresTheBindingsAndBadListsAreReported) {
  // The root has to change before the first Instance call, since that is when the prefab is looked
  // for.
  UseAssets(DataDir() / "configured");
  InputBindings* bindings = InputBindings::Instance();
  auto* prefab = engine::Resources::Load<GameObject>(InputBindings::kPrefabPath);
  ASSERT_NE(prefab, nullptr);
  // The instance is the component on the loaded prefab itself and not one on a copy, so changes
  // made through the facade land on that shared object.
  EXPECT_EQ(bindings, prefab->GetComponent<InputBindings>());
  // Only the empty list got its defaults.
  EXPECT_THAT(bindings->buttonNames, ElementsAre("Jump", "Jump", "Fire", "Use"));
  EXPECT_THAT(bindings->axisNames, ElementsAre("Climb"));
  EXPECT_THAT(bindings->engineAxisNames, ElementsAre("Mouse X", "Mouse Y"));
  // Bad entries stay in the lists and are left out of the tables only. That is why all four names
  // are still found above while the second "Jump" and the keyless "Use" are each reported once.
  EXPECT_THAT(log.Texts(LogType::Error),
              ElementsAre("InputBindings: the button 'Jump' is listed twice; the first entry is kept",
                          "InputBindings: the button 'Use' has no key in the key list; skipped"));

  // J is the key of the first "Jump" entry, the one that is kept; the down arrow is the negative
  // key of "Climb", which gives the -1 below.
  Press(KeyCode::J);
  Press(KeyCode::DownArrow);
  Application::Step();
  EXPECT_TRUE(InputBindings::GetButton("Jump"));
  EXPECT_EQ(InputBindings::GetAxisRaw("Climb"), -1.0f);
  log.Clear();
  // Having been skipped when the tables were built, "Use" is treated like any unknown name and
  // logs an error when asked.
  EXPECT_FALSE(InputBindings::GetButton("Use"));
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(InputBindingsTest, APrefabWithoutBindingsGetsThemWithTheDefaults) {
  UseAssets(DataDir() / "bare");
  InputBindings* bindings = InputBindings::Instance();
  ASSERT_NE(bindings, nullptr);
  EXPECT_EQ(bindings->gameObject(), engine::Resources::Load<GameObject>(InputBindings::kPrefabPath));
  EXPECT_EQ(bindings->buttonNames.size(), 14u);
  // The component is added to the prefab's own object, so no separate object is made to hold the
  // bindings.
  EXPECT_EQ(GameObject::Find(InputBindings::kObjectName), nullptr);
}

TEST_F(InputBindingsTest, ARegisteredTouchProviderAnswersTheQueries) {
  InputBindings* keys = InputBindings::Instance();
  // Adding the component wakes the probe, which copies the lists from the keyboard bindings and
  // registers itself, so it is already current on the next line.
  auto* touch = GameObject::Create("TouchControls")->AddComponent<TouchProbeBindings>();
  EXPECT_EQ(InputBindings::Instance(), touch);
  EXPECT_EQ(touch->buttonNames, keys->buttonNames);

  touch->onScreen.insert(InputBindings::kJump);
  touch->stick = -0.5f;
  EXPECT_TRUE(InputBindings::GetButton(InputBindings::kJump));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), -0.5f);
  // What the provider does not answer falls through to the keys.
  Press(KeyCode::C);
  Press(KeyCode::D);
  Application::Step();
  EXPECT_TRUE(InputBindings::GetButton(InputBindings::kCrouch));
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kHorizontal), 1.0f);
  // The on-screen press lives in the provider alone; the keyboard bindings it was copied from
  // still see Jump as up.
  EXPECT_FALSE(keys->KeyHeld(InputBindings::kJump));

  // Gone, it gives the queries back to the keyboard bindings.
  engine::Object::DestroyImmediate(touch->gameObject());
  EXPECT_EQ(InputBindings::Instance(), keys);
  EXPECT_FALSE(InputBindings::GetButton(InputBindings::kJump));
}

TEST_F(InputBindingsTest, BindingsRegisteredBeforeFirstUseStandInForTheDefaults) {
  InputBindings* own = Bindings({"Fire"}, {KeyCode::K});
  // Needed because the helper sets the lists after the component exists; without it "Fire" would
  // be unknown to the tables.
  own->RebuildTables();
  InputBindings::Register(own);
  EXPECT_EQ(InputBindings::Instance(), own);
  // Finding no object of the default name shows that the registered component was used in place of
  // a made one, not beside it.
  EXPECT_EQ(GameObject::Find(InputBindings::kObjectName), nullptr);
  Press(KeyCode::K);
  Application::Step();
  EXPECT_TRUE(InputBindings::GetButton("Fire"));

  engine::Object::DestroyImmediate(own->gameObject());
  // Nothing to go back to: bindings are made, never a dead instance handed out.
  InputBindings* made = InputBindings::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsAlive());
  EXPECT_EQ(made->buttonNames.size(), 14u);
  EXPECT_NE(GameObject::Find(InputBindings::kObjectName), nullptr);
}

// Adds a build list to the fixture so that scenes can be loaded by index: 0 is first, 1 is second
// and 2 is the one with the touch provider.
class InputBindingsSceneTest : public InputBindingsTest {
 protected:
  void SetUp() override {
    InputBindingsTest::SetUp();
    SceneManager::SetBuildList({DataDir() / "scenes/first.json", DataDir() / "scenes/second.json",
                                DataDir() / "scenes/touch.json"});
  }
};

TEST_F(InputBindingsSceneTest, TheMadeInstanceSurvivesSceneLoads) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(0));
  Application::Step();
  InputBindings* bindings = InputBindings::Instance();
  ASSERT_NE(bindings, nullptr);
  // A Ref turns false once its object is destroyed, so it can tell survival from a new object,
  // which a raw pointer could not do reliably.
  engine::Ref<InputBindings> kept(bindings);

  // This load is carried out during the next step, unlike LoadSceneImmediate above, so the step
  // must come before any check on the new scene.
  SceneManager::LoadScene(1);
  Application::Step();
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "second");
  // An object of the first scene is gone, which shows that the scene was really unloaded and that
  // the bindings outlived it.
  EXPECT_EQ(GameObject::Find("Level1"), nullptr);
  EXPECT_TRUE(kept);
  EXPECT_EQ(InputBindings::Instance(), bindings);
  Press(KeyCode::Space);
  Application::Step();
  EXPECT_TRUE(InputBindings::GetButtonDown(InputBindings::kJump));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(InputBindingsSceneTest, ATouchProviderOfAScenePassesBackWhenTheSceneIsLeft) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(0));
  InputBindings* keys = InputBindings::Instance();
  SceneManager::LoadScene(2);
  Application::Step();
  // The cast tells the provider from the scene apart from the keyboard bindings, which would give
  // a null pointer here.
  auto* touch = dynamic_cast<TouchProbeBindings*>(InputBindings::Instance());
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->gameObject()->name(), "TouchControls");
  EXPECT_EQ(touch->buttonNames.size(), 14u);

  // The provider belongs to the scene and goes with it, while the keyboard bindings made earlier
  // survive both loads and take over again.
  SceneManager::LoadScene(1);
  Application::Step();
  EXPECT_EQ(InputBindings::Instance(), keys);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(InputBindingsSceneTest, ADestroyedInstanceIsMadeAgain) {
  InputBindings* first = InputBindings::Instance();
  engine::Ref<InputBindings> old(first);
  engine::Object::DestroyImmediate(first->gameObject());
  ASSERT_FALSE(old);
  InputBindings* again = InputBindings::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsAlive());
  EXPECT_EQ(again->buttonNames.size(), 14u);
  EXPECT_EQ(InputBindings::Instance(), again);
  // With a living instance in place this changes nothing; the pointer must still be the same
  // afterwards.
  InputBindings::EnsureInstance();
  EXPECT_EQ(InputBindings::Instance(), again);
}

}  // namespace input_bindings_test
