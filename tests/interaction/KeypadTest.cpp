/*
 * Drives a keypad through direct presses, engine messages and keyboard taps, and checks what
 * appears on the display and when. A press marks the key busy at once, acts on the shared display
 * 0.5 s later and, in most cases, frees the key 0.1 s after that. The tests therefore step time to
 * just before and just after these moments. The navigator owns the code, the grid selection and
 * the highlight, and a correct check closes the view through it. Each test starts with the view
 * already entered by SetUp.
 */
#include "InteractionFixture.h"

#include "engine/animation/AnimationClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "interaction/puzzles/KeypadButton.h"
#include "interaction/puzzles/KeypadNavigator.h"
#include "interaction/raycaster/InteractionVocabulary.h"

#include <string>

namespace keypad_test {

using engine::Application;
using engine::GameObject;
using engine::KeyCode;
using interaction::KeypadButton;
using interaction::KeypadKeyMode;
using interaction::KeypadNavigator;

// Indices into navigator->keys, where 0 to 9 hold the digit of the same number. On the grid the
// rows read 1 2 3, 4 5 6, 7 8 9, then delete, 0, check, so position and index differ.
constexpr int kDelete = 10;  // the bottom-left key
constexpr int kCheck = 11;   // the bottom-right key

// A keypad whose view is open: keys 0 to 9, delete bottom left, check bottom right, and an exit
// key beside the grid.
class KeypadTest : public interaction_test::InteractionFixture {
 protected:
  // The navigator and the display are made before the keys, because Key copies both into the
  // button it builds. Enter comes last, once all references are filled in and one frame has run.
  void SetUp() override {
    InteractionFixture::SetUp();
    MakeViewObjects();
    GameObject* root = GameObject::Create("Keypad");
    root->AddComponent<engine::BoxCollider>();
    const char* press = KeypadButton::kDefaultPressAnimation;
    root->AddComponent<engine::Animation>()->AddClip(engine::AnimationClip::Create(press, 0.2f), press);
    navigator = root->AddComponent<KeypadNavigator>();
    navigator->viewObject = view;
    navigator->playerObject = player;
    // Shorter than the four characters a key allows by default, so the tests can tell a check of
    // the code from a display that is merely full.
    navigator->code = "42";
    navigator->normalMaterial = new engine::Material();
    navigator->highlightMaterial = new engine::Material();
    display = GameObject::Create("Display")->AddComponent<engine::TextMesh>();
    for (int i = 0; i < KeypadNavigator::kKeyCount; ++i) {
      KeypadButton* key = Key("Key " + std::to_string(i), i == kDelete  ? KeypadKeyMode::Delete
                                                          : i == kCheck ? KeypadKeyMode::Check
                                                                        : KeypadKeyMode::Digit);
      // Delete and check get 0 as a filler, since their mode decides what they do.
      key->digitIndex = i < 10 ? i : 0;
      navigator->keys[static_cast<size_t>(i)] = key;
      navigator->keyRenderers[static_cast<size_t>(i)] = key->gameObject()->AddComponent<engine::MeshRenderer>();
    }
    // The exit key is not put into navigator->keys, so neither the arrows nor the highlight reach
    // it.
    exitKey = Key("Exit", KeypadKeyMode::Exit);
    exitKey->exitSpriteRenderer = exitKey->gameObject()->AddComponent<engine::SpriteRenderer>();
    // Two separate sprites, so that comparing pointers shows which one is drawn.
    exitKey->normalSprite = engine::Sprite::Create(new engine::Texture2D(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f});
    exitKey->pressedSprite = engine::Sprite::Create(new engine::Texture2D(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f});
    Application::Step();
    navigator->Enter();
  }
  // Needs navigator and display to be set already: it dereferences the first and stores both in
  // the key.
  KeypadButton* Key(const std::string& name, KeypadKeyMode mode) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::AudioSource>();
    auto* key = go->AddComponent<KeypadButton>();
    key->mode = mode;
    key->keypadObject = navigator->gameObject();
    key->display = display;
    return key;
  }
  KeypadButton* KeyAt(int i) const { return navigator->keys[static_cast<size_t>(i)].get(); }
  // Presses the keys one after the other, each once it is ready again.
  void Type(const std::string& digits) {
    for (char d : digits) {
      KeyAt(d - '0')->Press();
      Application::StepSeconds(0.7f);
    }
  }
  // Looks just at the view, so it is also true after the exit key has closed it without a solve.
  bool Solved() const { return !view->activeSelf(); }

  KeypadNavigator* navigator = nullptr;
  engine::TextMesh* display = nullptr;
  KeypadButton* exitKey = nullptr;
};

// Follows one press in time: nothing at 0.45 s, the digit at 0.55 s with the key still busy, and
// ready at 0.65 s. A refused digit skips the last 0.1 s, which is why key 5 is ready at 0.55 s.
TEST_F(KeypadTest, DigitsAppendUpToTheMaximumLength) {
  KeypadButton* one = KeyAt(1);
  one->Press();
  EXPECT_FALSE(one->canPress);
  EXPECT_TRUE(navigator->GetComponent<engine::Animation>()->IsPlaying(KeypadButton::kDefaultPressAnimation));
  Application::StepSeconds(0.45f);
  EXPECT_EQ(display->text(), "") << "the key acts half a second after the press";
  Application::StepSeconds(0.1f);
  EXPECT_EQ(display->text(), "1");
  EXPECT_FALSE(one->canPress);
  Application::StepSeconds(0.1f);
  EXPECT_TRUE(one->canPress);

  Type("234");
  EXPECT_EQ(display->text(), "1234");
  KeyAt(5)->Press();
  Application::StepSeconds(0.55f);
  EXPECT_EQ(display->text(), "1234") << "a fifth digit at maxLength 4";
  EXPECT_TRUE(KeyAt(5)->canPress) << "ready again at once";
}

TEST_F(KeypadTest, DeleteTakesTheLastCharacterAndWaitsAlsoOnAnEmptyDisplay) {
  KeypadButton* del = KeyAt(kDelete);
  display->SetText("73");
  del->Press();
  Application::StepSeconds(0.55f);
  EXPECT_EQ(display->text(), "7");
  Application::StepSeconds(0.1f);
  // The display is emptied by hand once the key is ready again, so the second press finds nothing
  // to remove but still has to go through the full wait.
  display->SetText("");
  del->Press();
  Application::StepSeconds(0.55f);
  EXPECT_EQ(display->text(), "");
  EXPECT_FALSE(del->canPress) << "waits 0.1 s although nothing was removed";
  Application::StepSeconds(0.1f);
  EXPECT_TRUE(del->canPress);
}

// The display's length and the deleted character are characters, not bytes: digit texts of one
// to four bytes fill the display at maxLength characters, and Delete leaves no broken character.
TEST_F(KeypadTest, NonAsciiDigitTextsCountAndDeleteAsCharacters) {
  struct Case {
    const char* what;
    const char* digit;  // the text key 1 appends
    const char* mixed;  // the display after typing 1, 2, 1 (key 2 keeps "2")
  };
  // The literals are split before the 2 because a hex escape takes in every hex digit that follows
  // it, so \x96 and 2 written together would be one escape.
  const Case cases[] = {
      {"two-byte", "\xD0\x96", "\xD0\x96" "2" "\xD0\x96"},                          // Ж
      {"full-width, three bytes", "\xEF\xBC\x91", "\xEF\xBC\x91" "2" "\xEF\xBC\x91"},  // １
      {"four-byte", "\xF0\x9D\x9F\x8F", "\xF0\x9D\x9F\x8F" "2" "\xF0\x9D\x9F\x8F"},    // 𝟏
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display->SetText("");
    // Key 1 has digitIndex 1, so it appends the entry in slot 1 of its own texts.
    KeyAt(1)->digitTexts[1] = c.digit;
    // The limit belongs to each key rather than to the display, so both keys used here need it.
    KeyAt(1)->maxLength = 3;
    KeyAt(2)->maxLength = 3;
    // In the two-byte case the display holds 2 + 1 = 3 bytes after 1 and 2. A limit counted in
    // bytes would refuse the third key there, while two characters still leave room for it.
    Type("121");
    EXPECT_EQ(display->text(), c.mixed) << "three characters under maxLength 3";
    Type("1");
    EXPECT_EQ(display->text(), c.mixed) << "a fourth character at maxLength 3";

    // The first delete has to remove a character of several bytes and the second the one-byte 2,
    // so both lengths are covered.
    KeyAt(kDelete)->Press();
    Application::StepSeconds(0.7f);
    EXPECT_EQ(display->text(), std::string(c.digit) + "2") << "the whole last character goes";
    KeyAt(kDelete)->Press();
    Application::StepSeconds(0.7f);
    EXPECT_EQ(display->text(), c.digit);
  }
}

// A check decides 0.5 s after the press plus the length of the sound it plays, for example 0.5 + 2
// = 2.5 s. Each case looks 0.05 s before and 0.05 s after that moment.
TEST_F(KeypadTest, ACheckSolvesOrClearsAfterItsSound) {
  struct Case {
    const char* what;
    const char* typed;
    float soundLength;  // 0: no sound
    float decidedAt;    // seconds after the press
  };
  const Case cases[] = {
      {"right, no sound", "42", 0, 0.5f},
      {"right, a 2 s success sound", "42", 2, 2.5f},
      {"wrong, no sound", "41", 0, 0.5f},
      {"wrong, a 1 s failure sound", "41", 1, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool right = std::string(c.typed) == navigator->code;
    KeypadButton* check = KeyAt(kCheck);
    // At 100 samples a second, a length of 2 s needs 200 samples.
    engine::AudioClip* sound =
        c.soundLength > 0 ? engine::AudioClip::Create("beep", static_cast<int>(c.soundLength * 100), 1, 100) : nullptr;
    (right ? check->successSound : check->failureSound) = sound;
    display->SetText(c.typed);
    check->Press();
    Application::StepSeconds(c.decidedAt - 0.05f);
    EXPECT_EQ(display->text(), c.typed);
    EXPECT_FALSE(Solved());
    EXPECT_FALSE(check->canPress);
    Application::StepSeconds(0.1f);
    EXPECT_TRUE(check->canPress);
    EXPECT_EQ(Solved(), right);
    EXPECT_EQ(display->text(), right ? c.typed : "") << "a right code stays on the display";
    if (sound != nullptr) {
      EXPECT_EQ(check->GetComponent<engine::AudioSource>()->oneShotHistory().back().get(), sound);
    }
    // The solve has closed the view, so it is entered again for the next case.
    if (right) {
      ExpectPlayerBack();
      navigator->Enter();
    }
    // A case sets just one of the two sounds, so both are cleared to keep one case from leaking
    // into the next.
    check->successSound = nullptr;
    check->failureSound = nullptr;
  }
}

// Key 1 is pressed at 0 s and again at 0.3 s together with key 2. The display reads 1 at 0.6 s and
// 12 at 0.9 s, whereas a counted second press would have added another 1 at 0.8 s.
TEST_F(KeypadTest, ABusyKeyIgnoresPressesButTheExitKeyAlwaysWorks) {
  KeypadButton* one = KeyAt(1);
  one->Press();
  Application::StepSeconds(0.3f);
  one->Press();
  KeyAt(2)->Press();  // other keys are independent
  Application::StepSeconds(0.3f);
  EXPECT_EQ(display->text(), "1");
  Application::StepSeconds(0.3f);
  EXPECT_EQ(display->text(), "12");

  // Leaves a digit pending while the view closes: the press still acts 0.5 s later and turns 12
  // into 121.
  one->Press();
  // Marks the exit key busy by hand to show that it closes the view regardless, within the message
  // call and without waiting for a frame.
  exitKey->canPress = false;
  exitKey->gameObject()->SendMessage(interaction::InteractionVocabulary::kTouchBegan);
  EXPECT_EQ(exitKey->exitSpriteRenderer->sprite(), exitKey->pressedSprite.get());
  ExpectPlayerBack();
  EXPECT_TRUE(navigator->GetComponent<engine::BoxCollider>()->enabled());
  exitKey->gameObject()->SendMessage(interaction::InteractionVocabulary::kMouseUp);
  EXPECT_EQ(exitKey->exitSpriteRenderer->sprite(), exitKey->normalSprite.get());

  Application::StepSeconds(0.6f);
  EXPECT_EQ(display->text(), "121") << "the display is kept when the view closes";
}

TEST_F(KeypadTest, ArrowsMoveTheHighlightRoundTheGridAndReturnPressesTheKey) {
  navigator->keyboardControl = true;
  // Returns the index of the key drawn with the highlight material, or -1 for none, and fails the
  // test if two keys have it.
  auto highlighted = [&] {
    int found = -1;
    for (int i = 0; i < KeypadNavigator::kKeyCount; ++i)
      if (navigator->keyRenderers[static_cast<size_t>(i)]->sharedMaterial() == navigator->highlightMaterial.get()) {
        EXPECT_EQ(found, -1) << "one key at a time";
        found = i;
      }
    return found;
  };
  struct Step {
    KeyCode arrow;
    float column, row;
    int key;
  };
  // The selection is (column, row) and wraps on both axes: left from column 0 gives 2, up from row
  // 0 gives 3. The first entry presses nothing and checks the starting cell.
  const Step steps[] = {
      {KeyCode::None, 0, 0, 1},      {KeyCode::LeftArrow, 2, 0, 3}, {KeyCode::RightArrow, 0, 0, 1},
      {KeyCode::UpArrow, 0, 3, kDelete}, {KeyCode::DownArrow, 0, 0, 1}, {KeyCode::UpArrow, 0, 3, kDelete},
      {KeyCode::RightArrow, 1, 3, 0}, {KeyCode::RightArrow, 2, 3, kCheck},
  };
  for (const Step& s : steps) {
    if (s.arrow != KeyCode::None) Tap(s.arrow);
    Application::Step();
    EXPECT_EQ(navigator->selection, engine::Vector2(s.column, s.row));
    EXPECT_EQ(highlighted(), s.key) << s.column << ", " << s.row;
  }

  display->SetText("42");
  Tap(KeyCode::Return);
  EXPECT_FALSE(KeyAt(kCheck)->canPress) << "Return on the bottom-right cell pressed the twelfth key";
  Application::StepSeconds(0.6f);
  EXPECT_TRUE(Solved());
  EXPECT_EQ(highlighted(), -1) << "the solve clears the highlight";

  // Entering again keeps the selection on the check cell (2, 3), so two steps left reach delete at
  // (0, 3). The solved code is still on the display, and deleting from 42 leaves 4.
  navigator->Enter();
  Tap(KeyCode::LeftArrow);
  Tap(KeyCode::LeftArrow);
  Tap(KeyCode::Return);
  Application::StepSeconds(0.6f);
  EXPECT_EQ(display->text(), "4") << "Return on the bottom-left cell pressed the eleventh key";

  // The labels are indexed by row, then column, so this is the selected cell. With no key matching
  // it, the highlight stays where it was and Return presses nothing.
  navigator->gridLabels[3][0] = "none of the keys";
  Application::Step();
  EXPECT_EQ(highlighted(), kDelete) << "a cell matching no key changes no material";
  Tap(KeyCode::Return);
  EXPECT_TRUE(KeyAt(kDelete)->canPress);
}

// With keepUsable set, the collider stays enabled after the solve and the use message opens the
// view again. Two notifications prove two solves, since a view that had stayed closed would also
// pass the Solved check in the second run.
TEST_F(KeypadTest, AKeptUsableKeypadSolvesAgain) {
  navigator->completion.keepUsable = true;
  navigator->completion.notifyTarget = GameObject::Create("Safe door");
  navigator->completion.notifyTarget->AddComponent<interaction_test::MessageRecorder>();
  navigator->completion.notifyMessage = "Opened";
  for (int run = 0; run < 2; ++run) {
    display->SetText("42");
    KeyAt(kCheck)->Press();
    Application::StepSeconds(0.6f);
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(navigator->GetComponent<engine::BoxCollider>()->enabled());
    navigator->gameObject()->SendMessage(interaction::InteractionVocabulary::kUse);
  }
  EXPECT_EQ(TakeReceived(), (std::vector<std::string>{"Safe door.Opened", "Safe door.Opened"}));
}

}  // namespace keypad_test
