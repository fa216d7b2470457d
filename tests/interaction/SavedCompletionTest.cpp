/*
 * Checks how a puzzle's completion is stored in PlayerPrefs and found again, and how the puzzle
 * takes the player's controls and returns them. The first tests use SavedCompletion alone and
 * match its compare value against what is stored under its key. The others drive a KeypadNavigator
 * through Enter, Exit and Solve, where the completion decides what solving does. A recorded
 * completion takes effect as the puzzle starts, so the fixture keeps the object inactive until the
 * completion is set.
 */
#include "InteractionFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "interaction/puzzles/KeypadNavigator.h"
#include "interaction/puzzles/SavedCompletion.h"
#include "progress/saved/KeyBindingsController.h"

#include <cmath>
#include <functional>

namespace saved_completion_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using interaction::CompletionAction;
using interaction::KeypadNavigator;
using interaction::SavedCompletion;
using interaction::SavedValueKind;
using progress::KeyBindingsController;

constexpr const char* kKey = "puzzle.done";

// Builds a completion that stores a value of the given kind under kKey. The compare value keeps
// its default until a case sets it.
SavedCompletion Record(SavedValueKind kind) {
  SavedCompletion c;
  c.action = CompletionAction::Record;
  c.valueKind = kind;
  c.saveKey = kKey;
  return c;
}

// The shared view scheme on the smallest puzzle that has it: a keypad, driven by its entries.
class SavedCompletionTest : public interaction_test::InteractionFixture {
 protected:
  // The object is inactive while components are added, so the puzzle cannot start before its
  // references are set. The usable collider is left unset on purpose: the puzzle finds the one on
  // its own object.
  void SetUp() override {
    InteractionFixture::SetUp();
    MakeViewObjects();
    GameObject* go = GameObject::Create("Safe");
    go->SetActive(false);
    collider = go->AddComponent<engine::BoxCollider>();
    puzzle = go->AddComponent<KeypadNavigator>();
    puzzle->viewObject = view;
    puzzle->playerObject = player;
  }
  // Sets the completion before activation, then steps one frame so that the puzzle has started and
  // looked for a recorded value.
  void StartPuzzle(const SavedCompletion& completion) {
    puzzle->completion = completion;
    puzzle->gameObject()->SetActive(true);
    Application::Step();
  }

  engine::BoxCollider* collider = nullptr;
  KeypadNavigator* puzzle = nullptr;
};

TEST_F(SavedCompletionTest, OnlyAStoredMatchingValueCounts) {
  struct Case {
    const char* what;
    SavedValueKind kind;
    std::function<void(SavedCompletion&)> value;  // the compare value
    std::function<void()> store;                  // what an earlier run left
    bool recorded;
  };
  // 0.3 has no exact binary form, so an equal result shows that the float comes back from storage
  // bit for bit.
  const float stored = 0.3f;
  // The fresh cases compare against zero-like defaults, so a lookup that took a missing key for
  // zero would fail them, while a zero that was really stored does count. Floats are compared
  // without tolerance: nextafter moves 0.3 up by about 0.00000003, and that already fails to
  // match. A true flag matches a stored 1 and not just a nonzero number.
  const Case cases[] = {
      // A fresh save holds nothing, whatever the compare value.
      {"fresh, float 0", SavedValueKind::Float, [](SavedCompletion&) {}, [] {}, false},
      {"fresh, int 0", SavedValueKind::Int, [](SavedCompletion&) {}, [] {}, false},
      {"fresh, empty text", SavedValueKind::Text, [](SavedCompletion&) {}, [] {}, false},
      {"fresh, flag false", SavedValueKind::Flag, [](SavedCompletion&) {}, [] {}, false},
      {"stored float 0", SavedValueKind::Float, [](SavedCompletion&) {}, [] { PlayerPrefs::SetFloat(kKey, 0); }, true},
      {"stored flag 0 against false", SavedValueKind::Flag, [](SavedCompletion&) {},
       [] { PlayerPrefs::SetInt(kKey, 0); }, true},
      {"float equal", SavedValueKind::Float, [&](SavedCompletion& c) { c.floatValue = stored; },
       [&] { PlayerPrefs::SetFloat(kKey, stored); }, true},
      {"float one bit off", SavedValueKind::Float,
       [&](SavedCompletion& c) { c.floatValue = std::nextafter(stored, 1.0f); },
       [&] { PlayerPrefs::SetFloat(kKey, stored); }, false},
      {"int equal", SavedValueKind::Int, [](SavedCompletion& c) { c.intValue = 7; },
       [] { PlayerPrefs::SetInt(kKey, 7); }, true},
      {"int other", SavedValueKind::Int, [](SavedCompletion& c) { c.intValue = 7; },
       [] { PlayerPrefs::SetInt(kKey, 8); }, false},
      {"text is case-sensitive", SavedValueKind::Text, [](SavedCompletion& c) { c.textValue = "Open"; },
       [] { PlayerPrefs::SetString(kKey, "open"); }, false},
      {"flag true is a stored 1", SavedValueKind::Flag, [](SavedCompletion& c) { c.flagValue = true; },
       [] { PlayerPrefs::SetInt(kKey, 1); }, true},
      {"flag true against a stored 2", SavedValueKind::Flag, [](SavedCompletion& c) { c.flagValue = true; },
       [] { PlayerPrefs::SetInt(kKey, 2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one key, so the value of an earlier case has to go before this case stores
    // its own.
    PlayerPrefs::DeleteAll();
    SavedCompletion completion = Record(c.kind);
    c.value(completion);
    c.store();
    EXPECT_EQ(completion.IsRecorded(), c.recorded);
    // Whatever was stored stays in place and only the action changes, so a match alone is not
    // enough to count as done.
    completion.action = CompletionAction::Notify;
    EXPECT_FALSE(completion.IsRecorded()) << "a notifying puzzle is never found done";
  }
}

TEST_F(SavedCompletionTest, CompleteStoresWhatIsRecordedLooksFor) {
  struct Case {
    SavedValueKind kind;
    std::function<void(SavedCompletion&)> value;
  };
  const Case cases[] = {
      {SavedValueKind::Float, [](SavedCompletion& c) { c.floatValue = 2.5f; }},
      {SavedValueKind::Int, [](SavedCompletion& c) { c.intValue = -3; }},
      {SavedValueKind::Text, [](SavedCompletion& c) { c.textValue = "open"; }},
      {SavedValueKind::Flag, [](SavedCompletion& c) { c.flagValue = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Without this the value of the previous case would still lie under the shared key when the
    // ASSERT below expects nothing recorded.
    PlayerPrefs::DeleteAll();
    SavedCompletion completion = Record(c.kind);
    c.value(completion);
    ASSERT_FALSE(completion.IsRecorded());
    completion.Complete(*collider);
    EXPECT_TRUE(completion.IsRecorded());
  }
  // The flag case ran last, so its value is still there. The default of 9 tells a stored 0 from a
  // missing key, which would return 9.
  EXPECT_EQ(PlayerPrefs::GetInt(kKey, 9), 0) << "a false flag is stored as 0";
}

TEST_F(SavedCompletionTest, ARecordedPuzzleStartsUnusable) {
  // The stored 1 matches the true flag set below, so the puzzle finds itself done as it starts.
  PlayerPrefs::SetInt(kKey, 1);
  SavedCompletion completion = Record(SavedValueKind::Flag);
  completion.flagValue = true;
  StartPuzzle(completion);
  EXPECT_EQ(puzzle->usableCollider.get(), collider);
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(puzzle->gameObject()->activeSelf()) << "still there, only not usable";
}

TEST_F(SavedCompletionTest, EnterTakesTheControlsAndExitGivesThemBack) {
  StartPuzzle({});
  // Locked beforehand so that the unlocking by the entry is a real change.
  KeyBindingsController::cursorLocked = true;
  puzzle->gameObject()->SendMessage("Use");
  EXPECT_FALSE(KeyBindingsController::cursorLocked);
  EXPECT_FALSE(KeyBindingsController::gameplayActive);
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(view->activeSelf());

  // Leaving without solving turns the collider on again, so the puzzle can be used another time.
  puzzle->Exit();
  ExpectPlayerBack();
  EXPECT_TRUE(collider->enabled());
}

TEST_F(SavedCompletionTest, NotifyWithoutATargetWarnsWithTheNameAndStillGivesControlBack) {
  // A default completion notifies and has no target, so solving can do no more than warn.
  StartPuzzle({});
  puzzle->Enter();
  puzzle->Solve();
  // The full list is compared, so a second warning would fail the test too. The one expected line
  // ends in the puzzle object's name.
  EXPECT_EQ(log.Texts(engine::LogType::Warning),
            std::vector<std::string>{std::string(SavedCompletion::kNoTargetWarning) + "Safe"});
  ExpectPlayerBack();
  EXPECT_FALSE(collider->enabled()) << "not kept usable";
}

TEST_F(SavedCompletionTest, NotifySendsTheMessageAndRequiresAReceiver) {
  GameObject* door = GameObject::Create("Door");
  door->AddComponent<interaction_test::MessageRecorder>();
  SavedCompletion completion;
  completion.notifyTarget = door;
  completion.notifyMessage = "Opened";
  completion.keepUsable = true;
  StartPuzzle(completion);
  puzzle->Enter();
  puzzle->Solve();
  EXPECT_EQ(TakeReceived(), std::vector<std::string>{"Door.Opened"});
  EXPECT_TRUE(collider->enabled()) << "kept usable";
  ExpectPlayerBack();

  // The completion is read again at each solve, so the changed message takes effect without a
  // restart. Nothing on the door receives it, and the error names the message.
  puzzle->completion.notifyMessage = "Knock";
  puzzle->Solve();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("Knock"));
}

}  // namespace saved_completion_test
