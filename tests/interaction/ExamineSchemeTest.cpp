/*
 * Runs one set of inspection checks against three components that each hold an ExamineScheme, to
 * show that they share its behaviour and differ only in message time and collider handling. Make
 * builds a fresh object, lets the owner function add the component and fills in the scheme;
 * Inspect then sends the message that starts it. The tests time the message line, the view and the
 * player's return by stepping frames until a condition holds. The language and message line are
 * static and are read while the inspection runs.
 */
#include "InteractionFixture.h"

#include "engine/physics/BoxCollider.h"
#include "interaction/doors/ScriptedEventC.h"
#include "interaction/examine/ExamineScheme.h"
#include "interaction/examine/TimedSequenceH.h"
#include "interaction/puzzles/ItemUsePuzzle.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

#include <functional>

namespace inspect_scheme_test {

using engine::Application;
using engine::GameObject;
using interaction::ExamineScheme;
using progress::KeyBindingsController;
using progress::LanguageSelector;

// Waits end on whole frames, so a measured time may be one frame off.
constexpr float kFrame = 1.0f / 60;

// Adds the owning component to the object and hands out its inspect settings.
using Owner = std::function<ExamineScheme&(GameObject&)>;

// One inspectable object, whatever its owner, with the close-up's objects set.
class ExamineSchemeTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    MakeViewObjects();
    player->SetTag(progress::GameTags::kPlayer);
    KeyBindingsController::cursorLocked = true;
  }
  // The scheme returned is a member of the component just added, so it may be changed only as long
  // as that object exists.
  ExamineScheme& Make(const Owner& owner, int mode) {
    object = GameObject::Create("Lamp");
    collider = object->AddComponent<engine::BoxCollider>();
    ExamineScheme& scheme = owner(*object);
    scheme.inspectMode = mode;
    scheme.inspectPlayerObject = player;
    scheme.inspectView = view;
    scheme.inspectColliderObject = object;
    scheme.inspectTexts.english = "An old lamp.";
    scheme.inspectTexts.german = "Eine alte Lampe.";
    // Lets the new component start before a message reaches it.
    Application::Step();
    return scheme;
  }
  void Inspect() const { object->SendMessage(ExamineScheme::kInspect); }
  // All three must hold: player on, view off and play active. A hand-back that is only half done
  // does not count.
  bool PlayerBack() const { return player->activeSelf() && !view->activeSelf() && KeyBindingsController::gameplayActive; }

  GameObject* object = nullptr;
  engine::BoxCollider* collider = nullptr;
};

// Gives each component type the same Owner signature, so the tests can loop over a table; T needs
// a member named inspect.
template <typename T>
ExamineScheme& Owned(GameObject& object) {
  return object.AddComponent<T>()->inspect;
}

struct OwnerCase {
  const char* owner;
  Owner make;
  float messageTime;
  bool switchesCollider;
};
const OwnerCase kOwners[] = {
    {"ItemUsePuzzle", Owned<interaction::ItemUsePuzzle>, 1.3f, true},
    {"TimedSequenceH", Owned<interaction::TimedSequenceH>, 2.3f, true},
    // The turnable prop has no collider to switch.
    {"ScriptedEventC", Owned<interaction::ScriptedEventC>, 1.3f, false},
};

TEST_F(ExamineSchemeTest, TextOnlyShowsTheDescriptionForTheMessageTime) {
  for (const OwnerCase& c : kOwners) {
    SCOPED_TRACE(c.owner);
    Make(c.make, ExamineScheme::kTextOnly);
    Inspect();
    EXPECT_EQ(Label(), "An old lamp.");
    EXPECT_TRUE(player->activeSelf());
    const auto cleared = SecondsUntil([&] { return Label().empty(); });
    ASSERT_TRUE(cleared);
    EXPECT_NEAR(*cleared, c.messageTime, kFrame);
    // Each case makes another "Lamp", so the finished one is switched off first.
    object->SetActive(false);
  }
}

// With the default message time a close-up lasts 0.1 + 1.3 + 0.3 = 1.7 s; the inspect-only
// object's shows its text from 0.1 s to 2.4 s and gives the player back at 2.7 s.
TEST_F(ExamineSchemeTest, CloseUpTakesPlayShowsTheTextAfterSettlingAndHandsBack) {
  for (const OwnerCase& c : kOwners) {
    SCOPED_TRACE(c.owner);
    Make(c.make, ExamineScheme::kCloseUp);
    Inspect();
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(collider->enabled(), !c.switchesCollider);
    EXPECT_FALSE(KeyBindingsController::gameplayActive);
    EXPECT_TRUE(KeyBindingsController::cursorLocked) << "the cursor is not touched";
    EXPECT_EQ(Label(), "");

    const auto shown = SecondsUntil([&] { return !Label().empty(); });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown, ExamineScheme::kSettleTime, kFrame);
    const auto cleared = SecondsUntil([&] { return Label().empty(); });
    ASSERT_TRUE(cleared);
    // SecondsUntil counts from its own call, so the parts are added up: 0.1 + 1.3 = 1.4 s after
    // the message for the default time.
    EXPECT_NEAR(*shown + *cleared, 0.1f + c.messageTime, kFrame);
    EXPECT_FALSE(PlayerBack());
    const auto back = SecondsUntil([&] { return PlayerBack(); });
    ASSERT_TRUE(back);
    // The sum of three measured waits gets a second frame of tolerance.
    EXPECT_NEAR(*shown + *cleared + *back, 0.1f + c.messageTime + 0.3f, 2 * kFrame);
    EXPECT_TRUE(collider->enabled());
    object->SetActive(false);
  }
}

TEST_F(ExamineSchemeTest, AnyOtherModeDoesNothing) {
  // Mode 2 is neither text only nor close-up.
  Make(Owned<interaction::TimedSequenceH>, 2);
  Inspect();
  Application::StepFrames(10);
  EXPECT_EQ(Label(), "");
  EXPECT_TRUE(PlayerBack());
  EXPECT_TRUE(collider->enabled());
}

TEST_F(ExamineSchemeTest, TheLanguageIsReadWhenTheTextShows) {
  Make(Owned<interaction::TimedSequenceH>, ExamineScheme::kCloseUp);
  Inspect();
  // Changed after the message but before the settling time of 0.1 s is over, so a text chosen at
  // the start would still be English.
  LanguageSelector::languageIndex = 3;
  Application::StepSeconds(0.2f);
  EXPECT_EQ(Label(), "Eine alte Lampe.");

  // A language outside the eight shows nothing new: the line keeps what it had.
  promptLabel->SetText("Aim");
  LanguageSelector::languageIndex = 8;
  Make(Owned<interaction::TimedSequenceH>, ExamineScheme::kTextOnly);
  Inspect();
  // The first object's close-up is still running, but it clears the line only at 2.4 s, well after
  // these few frames, so "Aim" is not disturbed.
  EXPECT_EQ(Label(), "Aim");
}

TEST_F(ExamineSchemeTest, WithoutAMessageLineTheInspectionEndsWithAnError) {
  Make(Owned<interaction::TimedSequenceH>, ExamineScheme::kTextOnly);
  // Removed after Make, so the object starts normally and the line is absent only when the text
  // should show.
  LanguageSelector::messageText = nullptr;
  Inspect();
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace inspect_scheme_test
