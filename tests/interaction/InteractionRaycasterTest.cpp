/*
 * Drives an InteractionRaycaster frame by frame against tagged boxes in front of it and checks the
 * resulting cursor, prompt, button images, target and messages. SetUp extends the shared fixture
 * and gives images and English prompts distinct values, so a pointer or a string identifies the
 * slot it came from. Target, With and Marked assemble the object a case needs. A key tap or a GUI
 * click then produces messages, which TakeReceived hands over and clears. Changes to the raycaster
 * or its target are followed by a step before the cursor, prompt or drawing is checked.
 */
#include "InteractionFixture.h"

#include "engine/core/LineRecord.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIRecord.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture2D.h"
#include "interaction/doors/ScriptedEventB.h"
#include "interaction/doors/ScriptedEventC.h"
#include "interaction/doors/ScriptedSequenceA.h"
#include "interaction/raycaster/InteractionRaycaster.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "interaction/raycaster/UseStates.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace raycaster_test {

using engine::Application;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::KeyCode;
using engine::Rect;
using engine::Texture;
using interaction::InteractionRaycaster;
using interaction::InteractionVocabulary;
using progress::KeyBindingsController;
using Images = engine::Ref<Texture> InteractionRaycaster::*;
using Strings = std::vector<std::string>;

// Member pointers let SetUp fill the slots in one loop and let the case tables name a slot before
// any raycaster exists. A slot missing here would not get its own image, and a comparison against
// it could no longer tell it from another empty one.
constexpr Images kTextureFields[] = {
    &InteractionRaycaster::useButtonImage,       &InteractionRaycaster::actionEButtonImage,
    &InteractionRaycaster::actionHButtonImage,   &InteractionRaycaster::actionCButtonImage,
    &InteractionRaycaster::actionAButtonImage,   &InteractionRaycaster::actionDButtonImage,
    &InteractionRaycaster::defaultCursor,        &InteractionRaycaster::cursorANotUsable,
    &InteractionRaycaster::cursorAUsable,        &InteractionRaycaster::cursorB,
    &InteractionRaycaster::cursorCWithoutMarker, &InteractionRaycaster::cursorCWithMarker,
    &InteractionRaycaster::cursorDNotUsable,     &InteractionRaycaster::cursorDUsable,
    &InteractionRaycaster::cursorE,              &InteractionRaycaster::cursorF,
    &InteractionRaycaster::cursorHNotUsable,     &InteractionRaycaster::cursorHUsable,
    &InteractionRaycaster::cursorH2NotUsable,    &InteractionRaycaster::cursorH2Usable,
};

// The player's view at the origin looking along +z, with an image of its own in every slot and
// English prompts that tell the fourteen roles apart.
class InteractionRaycasterTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it creates the prompt label and the key bindings and turns
    // play on.
    InteractionFixture::SetUp();
    ray = GameObject::Create("View")->AddComponent<InteractionRaycaster>();
    for (Images field : kTextureFields) ray->*field = new engine::Texture2D(1, 1);
    // The prompt text carries its role number, so a case can expect role 4 simply as "prompt 4".
    for (int role = 0; role < InteractionRaycaster::kPromptRoles; ++role)
      ray->promptsEnglish[static_cast<size_t>(role)] = "prompt " + std::to_string(role);
    ray->showButtons = true;
    // The turnable prop turns with the player.
    GameObject::Create("Player")->SetTag(progress::GameTags::kPlayer);
    // One frame passes before the test body, so the raycaster has started by the time a target is
    // added.
    Application::Step();
  }

  // A tagged box 5 units ahead, with a recorder and whatever use states the case adds.
  static GameObject* Target(const char* tag, const std::function<void(GameObject*)>& setUp = {}) {
    // The object is named after its tag. The recorder writes the object's name before each
    // message, so the expected texts begin with the tag, and a test can also find the object by
    // it.
    GameObject* go = GameObject::Create(tag);
    go->SetTag(tag);
    go->transform()->SetPosition({0, 0, 5});
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<interaction_test::MessageRecorder>();
    // The extra components go on before the next frame, so the raycaster meets the finished
    // object.
    if (setUp) setUp(go);
    return go;
  }
  // A null field stands for no image, which lets a table write nullptr for an absent second button
  // and compare it like the others.
  Texture* Image(Images field) const { return field ? (ray->*field).get() : nullptr; }
  // Keeps only the calls this raycaster made, in the order of the pass, so index 0 is its first
  // button. The pointers refer to the record's calls, so the tests read them before stepping
  // again.
  std::vector<const engine::GUICall*> Drawn(GUICallKind kind) const {
    std::vector<const engine::GUICall*> mine;
    for (const engine::GUICall* call : GUIRecord::LastPass().OfKind(kind))
      if (call->owner.get() == ray) mine.push_back(call);
    return mine;
  }

  InteractionRaycaster* ray = nullptr;
};

// The passage, the door and the turnable prop answer the raycaster's messages themselves, so each
// gets the little that its use needs: a panel to open, a lock that only complains.
template <typename T>
std::function<void(GameObject*)> With(bool usable) {
  // The flag is captured by value because the returned function runs later, when Target calls it,
  // after With has returned. The compile-time conditions are needed since questionPanel and lock
  // are named only for the types that are known to have them.
  return [usable](GameObject* go) {
    T* state = go->AddComponent<T>();
    state->usable = usable;
    if constexpr (std::is_same_v<T, interaction::ScriptedSequenceA>) state->questionPanel = GameObject::Create("Panel");
    if constexpr (std::is_same_v<T, interaction::ScriptedEventB>) state->lock.lockMode = interaction::LockMode::Locked;
  };
}
void Marked(GameObject* go) { go->AddComponent<interaction::UseMarker>(); }

// Each case runs two passes on one target: image mode for the cursor, buttons and keys, then text
// mode for the prompt. The target is destroyed at the end of the round because the next one stands
// at the same place.
TEST_F(InteractionRaycasterTest, EachTagShowsItsStateAndSendsItsMessagesOnRelease) {
  using R = InteractionRaycaster;
  struct Case {
    const char* what;
    const char* tag;
    std::function<void(GameObject*)> setUp;
    // The cursor and button entries are slots rather than images, since the images are created
    // anew in each SetUp. Image turns them into the pointers to compare.
    Images cursor;
    int prompt;
    Images button1, button2;
    KeyCode ownKey;  // None: the tag has no key of its own
    Strings onOwnKey;
    // An empty list means that the tap must send nothing, as for tag A when it is not usable.
    Strings onUseKey;
  };
  // The default key table: use L; A and G K; C, F and H J; D I; E L (the use key's own key).
  const Case cases[] = {
      {"A usable", InteractionVocabulary::kTagA, With<interaction::UseStateA>(true), &R::cursorAUsable, 1,
       &R::useButtonImage, &R::actionAButtonImage, KeyCode::K, {"ActionA"}, {"Use"}},
      {"A not usable", InteractionVocabulary::kTagA, With<interaction::UseStateA>(false), &R::cursorANotUsable, 0,
       &R::actionAButtonImage, nullptr, KeyCode::K, {"ActionA"}, {}},
      {"B", InteractionVocabulary::kTagB, {}, &R::cursorB, 2, &R::useButtonImage, nullptr, KeyCode::None, {}, {"Use"}},
      {"C with marker", InteractionVocabulary::kTagC, Marked, &R::cursorCWithMarker, 4, &R::actionCButtonImage,
       &R::useButtonImage, KeyCode::J, {"ActionC"}, {"Use"}},
      {"C without marker", InteractionVocabulary::kTagC, {}, &R::cursorCWithoutMarker, 3, &R::actionCButtonImage,
       nullptr, KeyCode::J, {"ActionC"}, {}},
      {"D usable", InteractionVocabulary::kTagD, With<interaction::ScriptedSequenceA>(true), &R::cursorDUsable, 6,
       &R::actionDButtonImage, &R::useButtonImage, KeyCode::I, {"ActionD"}, {"Use"}},
      {"D not usable", InteractionVocabulary::kTagD, With<interaction::ScriptedSequenceA>(false), &R::cursorDNotUsable,
       5, &R::actionDButtonImage, nullptr, KeyCode::I, {"ActionD"}, {}},
      {"E ignores the use key, which is also its own", InteractionVocabulary::kTagE, {}, &R::cursorE, 7,
       &R::actionEButtonImage, nullptr, KeyCode::L, {"ActionE"}, {"ActionE"}},
      {"F ignores the use key", InteractionVocabulary::kTagF, {}, &R::cursorF, 8, &R::useButtonImage, nullptr,
       KeyCode::J, {"ActionF"}, {}},
      {"G with marker", InteractionVocabulary::kTagG, Marked, &R::cursorAUsable, 10, &R::actionAButtonImage,
       &R::useButtonImage, KeyCode::K, {"ActionA"}, {"Use"}},
      {"G without marker", InteractionVocabulary::kTagG, {}, &R::cursorANotUsable, 9, &R::actionAButtonImage, nullptr,
       KeyCode::K, {"ActionA"}, {}},
      {"H usable", InteractionVocabulary::kTagH, With<interaction::ScriptedEventB>(true), &R::cursorHUsable, 12,
       &R::actionHButtonImage, &R::useButtonImage, KeyCode::J, {"ActionH"}, {"Use"}},
      {"H not usable", InteractionVocabulary::kTagH, With<interaction::ScriptedEventB>(false), &R::cursorHNotUsable,
       11, &R::actionHButtonImage, nullptr, KeyCode::J, {"ActionH"}, {}},
      {"H, both parts usable: the second part's cursor and prompt win",
       InteractionVocabulary::kTagH,
       [](GameObject* go) {
         // Both parts are attached, so releasing the use key sends Use once for each and the
         // recorder, which sits on the same object, hears it twice. The tag's own key still sends
         // a single ActionH.
         With<interaction::ScriptedEventB>(true)(go);
         With<interaction::ScriptedEventC>(true)(go);
       },
       &R::cursorH2Usable, 13, &R::actionHButtonImage, &R::useButtonImage, KeyCode::J, {"ActionH"}, {"Use", "Use"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* target = Target(c.tag, c.setUp);
    const std::string prefix = std::string(c.tag) + ".";
    // Turns a bare message into the recorder's form: for tag InteractTagB, "Use" becomes
    // "InteractTagB.Use".
    auto names = [&](const Strings& messages) {
      Strings full;
      for (const std::string& m : messages) full.push_back(prefix + m);
      return full;
    };
    // Set again in every round, because the previous round ended in text mode.
    ray->useCursorImages = true;
    Application::Step();
    EXPECT_EQ(ray->currentCursor.get(), Image(c.cursor));
    EXPECT_EQ(ray->button1Image.get(), Image(c.button1));
    EXPECT_EQ(ray->button2Image.get(), Image(c.button2));
    EXPECT_EQ(ray->targetObject.get(), target);
    // Taking the messages here also empties the recorder, so the check after the use key sees only
    // what that key sent.
    if (c.ownKey != KeyCode::None) {
      Tap(c.ownKey);
      EXPECT_EQ(TakeReceived(), names(c.onOwnKey)) << "own key";
    }
    Tap(KeyCode::L);
    EXPECT_EQ(TakeReceived(), names(c.onUseKey)) << "use key";
    // A used passage opens its panel, which takes play away.
    KeyBindingsController::gameplayActive = true;

    // The prompt is checked in text mode, with the target still in front, so the same state is
    // seen through both kinds of display.
    ray->useCursorImages = false;
    Application::Step();
    EXPECT_EQ(promptLabel->text(), "prompt " + std::to_string(c.prompt));
    GameObject::DestroyImmediate(target);
    // The raycaster needs one more frame to notice that its target is gone.
    Application::Step();
    EXPECT_EQ(promptLabel->text(), "") << "nothing aimed at clears the prompt";
  }
  // Covers all the rounds together: none of the keys tapped above may have logged an error on the
  // way.
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(InteractionRaycasterTest, ActionEByKeyRequiresAReceiverAndByButtonDoesNot) {
  GameObject* target = Target(InteractionVocabulary::kTagE);
  // Without the recorder nothing on the target answers ActionE. The key's release then logs an
  // error that names the message, while the click on the button sends it without demanding a
  // receiver, so the count stays at 1.
  GameObject::DestroyImmediate(target->GetComponent<interaction_test::MessageRecorder>());
  Tap(KeyCode::L);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains(InteractionVocabulary::kActionE));
  // The rectangle comes from the last GUI pass, and the click takes effect within the call, so no
  // step is needed before the check.
  GUIRecord::Click(Drawn(GUICallKind::Button).at(0)->rect);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(InteractionRaycasterTest, HoldingAKeyDoesNothingAndItsReleaseSendsOnce) {
  Target(InteractionVocabulary::kTagB);
  Press(KeyCode::L);
  // Several frames with the key down would reveal a message sent on the press or repeated while it
  // is held.
  Application::StepFrames(5);
  EXPECT_TRUE(TakeReceived().empty());
  Release(KeyCode::L);
  // Stepping on after the release shows that the message is not repeated in the frames that
  // follow.
  Application::StepFrames(5);
  EXPECT_EQ(TakeReceived(), Strings{"InteractTagB.Use"});
  Tap(KeyCode::L);
  EXPECT_EQ(TakeReceived(), Strings{"InteractTagB.Use"}) << "tag B is used again on every release";
}

TEST_F(InteractionRaycasterTest, WithPlayOffTheRayIsCastButNothingIsShownKeptOrDrawn) {
  GameObject* target = Target(InteractionVocabulary::kTagA, With<interaction::UseStateA>(true));
  // This first frame with play on gives the raycaster a target and a prompt. The asserts make sure
  // of both, so the empty values expected below prove clearing and not merely that nothing was
  // ever set.
  ray->useCursorImages = false;
  Application::Step();
  ASSERT_EQ(ray->targetObject.get(), target);
  ASSERT_NE(promptLabel->text(), "");

  KeyBindingsController::gameplayActive = false;
  // The key is released while play is off, so a usable target in front must still receive nothing.
  Tap(KeyCode::L);
  EXPECT_EQ(ray->currentCursor.get(), ray->defaultCursor.get());
  EXPECT_EQ(promptLabel->text(), "");
  EXPECT_EQ(ray->targetObject.get(), nullptr);
  EXPECT_EQ(ray->button1Image.get(), nullptr);
  EXPECT_EQ(ray->button2Image.get(), nullptr);
  EXPECT_TRUE(TakeReceived().empty());
  EXPECT_TRUE(Drawn(GUICallKind::DrawTexture).empty());
  EXPECT_TRUE(Drawn(GUICallKind::Button).empty());
  // The line is evidence that the cast goes on with play off. It runs the full 20 units although
  // the box stands at 5, so it is not cut short at the hit.
  ASSERT_EQ(engine::LineRecord::Lines().size(), 1u);
  const engine::DrawnLine& line = engine::LineRecord::Lines()[0];
  EXPECT_EQ(line.end, engine::Vector3(0, 0, 20)) << "the ray's length";
  EXPECT_EQ(line.color, engine::Color::green());
}

TEST_F(InteractionRaycasterTest, LayoutAt1280By720) {
  // Compares rectangles with a tolerance because some positions come from screen fractions:
  // 0.6944444 * 720 is only approximately 500.
  const auto near = [](const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.width - b.width) < 1e-3f &&
           std::abs(a.height - b.height) < 1e-3f;
  };
  // The small cursor is centred on the 1280 by 720 screen: 635.5 + 4.5 = 640 and 355.5 + 4.5 =
  // 360. The large one is centred across, 536.5 + 103.5 = 640, but its top is 360 - 103 = 257,
  // which puts its middle at 360.5, half a pixel lower.
  const Rect small(635.5f, 355.5f, 9, 9);
  const Rect large(536.5f, 360 - 103, 207, 207);
  // The marker makes tag C offer a second button, so both button positions can be measured at
  // once.
  Target(InteractionVocabulary::kTagC, Marked);
  Application::Step();
  const auto buttons = Drawn(GUICallKind::Button);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(near(buttons[0]->rect, Rect(1079, 632, 100, 100))) << buttons[0]->rect.x << " " << buttons[0]->rect.y;
  EXPECT_TRUE(near(buttons[1]->rect, Rect(1178, 565, 100, 100))) << buttons[1]->rect.x << " " << buttons[1]->rect.y;
  EXPECT_EQ(buttons[0]->content.image.get(), ray->actionCButtonImage.get());

  struct Case {
    const char* what;
    bool showButtons, plain, images;
    int style;
    Images drawn;  // null: nothing
    Rect at;
  };
  using R = InteractionRaycaster;
  // The same target stays in front for all the cases, so only the display settings decide which
  // image is drawn and where. The image appears large when it is the state's cursor and small when
  // it is the default one.
  const Case cases[] = {
      {"images, no buttons: the state's cursor, large", false, true, true, 0, &R::cursorCWithMarker, large},
      {"text mode: the default cursor, small", false, true, false, 0, &R::defaultCursor, small},
      {"buttons with the plain cursor", true, true, true, 0, &R::defaultCursor, small},
      {"buttons without the plain cursor", true, false, true, 0, &R::cursorCWithMarker, large},
      {"left edge", false, true, true, 1, &R::cursorCWithMarker, Rect(1, 0.6944444f * 720, 207, 207)},
      {"another style draws no cursor", false, true, true, 2, nullptr, Rect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four settings are written in every round, so no case depends on what an earlier one left
    // behind.
    ray->showButtons = c.showButtons;
    ray->plainCursorWithButtons = c.plain;
    ray->useCursorImages = c.images;
    ray->cursorStyle = c.style;
    Application::Step();
    const auto drawn = Drawn(GUICallKind::DrawTexture);
    // With nothing drawn there is no rectangle to compare, so the case's empty Rect is never used.
    if (c.drawn == nullptr) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->content.image.get(), Image(c.drawn));
    EXPECT_TRUE(near(drawn[0]->rect, c.at)) << drawn[0]->rect.x << " " << drawn[0]->rect.y;
  }

  // Nothing aimed at: the default cursor in the centre, none at the left edge.
  GameObject::DestroyImmediate(GameObject::Find(InteractionVocabulary::kTagC));
  ray->cursorStyle = 0;
  Application::Step();
  // The default cursor keeps its small size here even though the last case left image mode on.
  EXPECT_TRUE(near(Drawn(GUICallKind::DrawTexture).at(0)->rect, small));
  ray->cursorStyle = 1;
  Application::Step();
  EXPECT_TRUE(Drawn(GUICallKind::DrawTexture).empty());
}

TEST_F(InteractionRaycasterTest, AButtonSendsEveryMessageWhoseImageItShows) {
  Target(InteractionVocabulary::kTagA, With<interaction::UseStateA>(true));
  // Two slots now share one image. The first button shows it, and since the click is matched by
  // image and not by position, it counts for both slots: Use goes out first, then ActionA.
  ray->actionAButtonImage = ray->useButtonImage;
  Application::Step();
  GUIRecord::Click(Drawn(GUICallKind::Button).at(0)->rect);
  EXPECT_EQ(TakeReceived(), (Strings{"InteractTagA.Use", "InteractTagA.ActionA"}));
}

TEST_F(InteractionRaycasterTest, TagFIsUsedByItsButtonThroughTheUseMessage) {
  Target(InteractionVocabulary::kTagF);
  Application::Step();
  // The button of tag F carries the use image, so a click sends Use, whereas the tag's own key
  // sends ActionF.
  GUIRecord::Click(Drawn(GUICallKind::Button).at(0)->rect);
  EXPECT_EQ(TakeReceived(), Strings{"InteractTagF.Use"});
}

TEST_F(InteractionRaycasterTest, ChangedUseStatesActInTheNextFrame) {
  GameObject* a = Target(InteractionVocabulary::kTagA, With<interaction::UseStateA>(false));
  Application::Step();
  EXPECT_EQ(ray->currentCursor, ray->cursorANotUsable);
  // The component is changed in place, between two frames. The new cursor shows that the raycaster
  // reads the state again and does not keep what it found when it first hit the object.
  a->GetComponent<interaction::UseStateA>()->usable = true;
  Application::Step();
  EXPECT_EQ(ray->currentCursor, ray->cursorAUsable);
  // Target puts every box at the same point, so this one has to go before the next can be hit
  // reliably.
  GameObject::DestroyImmediate(a);

  GameObject* c = Target(InteractionVocabulary::kTagC, Marked);
  Application::Step();
  EXPECT_EQ(ray->currentCursor, ray->cursorCWithMarker);
  // Removing the component changes the state just as a flag does: the cursor switches in the next
  // frame and the use key no longer sends anything.
  GameObject::DestroyImmediate(c->GetComponent<interaction::UseMarker>());
  Application::Step();
  EXPECT_EQ(ray->currentCursor, ray->cursorCWithoutMarker);
  Tap(KeyCode::L);
  EXPECT_TRUE(TakeReceived().empty());
}

TEST_F(InteractionRaycasterTest, TagHPartsStandAlone) {
  // The second part alone: in text mode the not-usable image, prompt 13, buttons untouched.
  GameObject* h = Target(InteractionVocabulary::kTagH, With<interaction::ScriptedEventC>(true));
  ray->useCursorImages = false;
  Application::Step();
  EXPECT_EQ(ray->currentCursor, ray->cursorH2NotUsable);
  EXPECT_EQ(promptLabel->text(), "prompt 13");
  // The second part alone does not record the target, yet the tap that follows still sends Use to
  // it.
  EXPECT_EQ(ray->targetObject.get(), nullptr);
  Tap(KeyCode::L);
  EXPECT_EQ(TakeReceived(), Strings{"InteractTagH.Use"});
  // The flag is cleared while the object stays in view, so the tap must send nothing, while the
  // cursor and prompt keep their last values.
  h->GetComponent<interaction::ScriptedEventC>()->usable = false;
  Tap(KeyCode::L);
  EXPECT_TRUE(TakeReceived().empty());
  EXPECT_EQ(ray->currentCursor, ray->cursorH2NotUsable);
  EXPECT_EQ(promptLabel->text(), "prompt 13") << "unchanged while not usable";
  GameObject::DestroyImmediate(h);

  // Neither part: what the last frame showed stays.
  GameObject* b = Target(InteractionVocabulary::kTagB);
  ray->useCursorImages = true;
  Application::Step();
  // Changing the tag of an object already in view leaves tag H without either of its parts.
  // Everything shown for tag B in the frame before, including the recorded target, has to survive
  // the two frames of the tap.
  b->SetTag(InteractionVocabulary::kTagH);
  Tap(KeyCode::L);
  EXPECT_TRUE(TakeReceived().empty());
  EXPECT_EQ(ray->currentCursor, ray->cursorB);
  EXPECT_EQ(ray->button1Image, ray->useButtonImage);
  EXPECT_EQ(ray->targetObject.get(), b);
}

TEST_F(InteractionRaycasterTest, AMissingTestComponentEndsTheFrameWithTheNullReferenceError) {
  for (const char* tag : {InteractionVocabulary::kTagA, InteractionVocabulary::kTagD}) {
    SCOPED_TRACE(tag);
    // The count starts afresh for each tag, so errors from tag A are not added to those of tag D.
    log.Clear();
    GameObject* target = Target(tag);
    Tap(KeyCode::L);
    Tap(KeyCode::K);
    Tap(KeyCode::I);
    // Three taps of two frames each make six frames, and each of them fails once. The keys cover
    // use, A and D, so neither tag's own key gets a message through.
    EXPECT_EQ(log.ErrorCount(), 6) << "one a frame";
    EXPECT_TRUE(log.Contains("Object reference not set"));
    EXPECT_TRUE(TakeReceived().empty());
    EXPECT_EQ(ray->currentCursor, ray->defaultCursor);
    EXPECT_EQ(ray->targetObject.get(), nullptr);
    GameObject::DestroyImmediate(target);
  }
}

TEST_F(InteractionRaycasterTest, PromptsFollowTheLanguageByName) {
  using Group = std::vector<std::string> InteractionRaycaster::*;
  // The position in this array is the expected languageIndex: 0 selects English, 3 German and 7
  // Russian. Reordering it would change what the test demands.
  const Group byIndex[] = {&InteractionRaycaster::promptsEnglish, &InteractionRaycaster::promptsSpanish,
                           &InteractionRaycaster::promptsItalian, &InteractionRaycaster::promptsGerman,
                           &InteractionRaycaster::promptsFrench,  &InteractionRaycaster::promptsJapanese,
                           &InteractionRaycaster::promptsChinese, &InteractionRaycaster::promptsRussian};
  // Only the entry for tag B is filled with the language's number, as that is the only prompt the
  // target below asks for.
  for (int language = 0; language < 8; ++language)
    (ray->*byIndex[language])[InteractionRaycaster::kPromptB] = "language " + std::to_string(language);
  Target(InteractionVocabulary::kTagB);
  ray->useCursorImages = false;
  for (int language = 0; language < 8; ++language) {
    progress::LanguageSelector::languageIndex = language;
    Application::Step();
    EXPECT_EQ(promptLabel->text(), "language " + std::to_string(language));
  }
  // The label still holds the text of index 7 from the loop, so an index that selects no list can
  // be told from one that clears the prompt.
  progress::LanguageSelector::languageIndex = 8;
  Application::Step();
  EXPECT_EQ(promptLabel->text(), "language 7") << "an index outside the eight changes nothing";

  // Without a prompt label only the label's part is skipped.
  progress::LanguageSelector::languageIndex = 0;
  // Only the shared pointer is cleared. The fixture's own promptLabel still reaches the text
  // component, which is how the test sees that its text was left alone and that no error was
  // logged.
  progress::LanguageSelector::messageText = nullptr;
  Application::Step();
  EXPECT_EQ(promptLabel->text(), "language 7");
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(InteractionRaycasterTest, TheRayHitsTriggersAndWhatARigidBodyCarries) {
  GameObject* body = Target(InteractionVocabulary::kTagB);
  // Only the child carries a known tag at first. If the ray reported the child's own object, the
  // target would be set, so the null expected below shows that the body's object is reported.
  body->SetTag("Untagged");
  body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  GameObject* part = GameObject::Create("Part");
  // Passing false keeps the child's local position, which is zero, so its box lies on the body, 5
  // units ahead.
  part->transform()->SetParent(body->transform(), false);
  part->SetTag(InteractionVocabulary::kTagB);
  part->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  // With the body's own box gone, the child's trigger is the only thing left for the ray to hit.
  GameObject::DestroyImmediate(body->GetComponent<engine::BoxCollider>());
  Application::Step();
  EXPECT_EQ(ray->targetObject.get(), nullptr) << "the hit is the body's object, whose tag is not one of the eight";
  body->SetTag(InteractionVocabulary::kTagB);
  Application::Step();
  EXPECT_EQ(ray->targetObject.get(), body);
}

}  // namespace raycaster_test
