/*
 * Finds what the player aims at, shows how it can be used and sends it messages. Each Update casts
 * a ray and matches the hit object's tag to a row of kTagRows; the row gives the look for the
 * usable and the not usable state, the key and the message. The result is kept in currentCursor,
 * the two button images and targetObject, which OnGUI later draws from and sends to. When nothing
 * suitable is hit or play is suspended, Forget resets that shared state.
 */
#include "interaction/raycaster/InteractionRaycaster.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "interaction/ListElement.h"
#include "interaction/Required.h"
#include "interaction/doors/ScriptedEventB.h"
#include "interaction/doors/ScriptedEventC.h"
#include "interaction/doors/ScriptedSequenceA.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "interaction/raycaster/UseStates.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

#include <optional>

namespace interaction {

using engine::GameObject;
using engine::Rect;
using engine::SendMessageOptions;
using engine::Texture;
using progress::KeyBindingsController;
using progress::LanguageSelector;
using Words = InteractionVocabulary;

namespace {

using TextureField = engine::Ref<Texture> InteractionRaycaster::*;

// Each value is an index into kCursorImages, so the two lists must keep the same order. kTagRows
// stores these values in its looks.
enum CursorImage {
  kCursorANotUsable,
  kCursorAUsable,
  kCursorB,
  kCursorCWithoutMarker,
  kCursorCWithMarker,
  kCursorDNotUsable,
  kCursorDUsable,
  kCursorE,
  kCursorF,
  kCursorHNotUsable,
  kCursorHUsable,
};
// Pointers to members, not textures: the constant table serves any raycaster, and Show reads the
// image from its own instance.
constexpr TextureField kCursorImages[] = {
    &InteractionRaycaster::cursorANotUsable, &InteractionRaycaster::cursorAUsable,
    &InteractionRaycaster::cursorB,          &InteractionRaycaster::cursorCWithoutMarker,
    &InteractionRaycaster::cursorCWithMarker, &InteractionRaycaster::cursorDNotUsable,
    &InteractionRaycaster::cursorDUsable,    &InteractionRaycaster::cursorE,
    &InteractionRaycaster::cursorF,          &InteractionRaycaster::cursorHNotUsable,
    &InteractionRaycaster::cursorHUsable,
};

// In the order a pressed button's image is compared with them: every image that matches sends.
enum ButtonImage {
  kNoButton = -1,
  // From here on the values index kButtons; kNoButton has to be tested before such a lookup.
  kUseButton,
  kActionEButton,
  kActionHButton,
  kActionCButton,
  kActionAButton,
  kActionDButton,
};
struct ButtonRow {
  TextureField image;
  const char* message;
};
// The rows follow ButtonImage, since Show looks a button up by that number.
constexpr ButtonRow kButtons[] = {
    {&InteractionRaycaster::useButtonImage, Words::kUse},
    {&InteractionRaycaster::actionEButtonImage, Words::kActionE},
    {&InteractionRaycaster::actionHButtonImage, Words::kActionH},
    {&InteractionRaycaster::actionCButtonImage, Words::kActionC},
    {&InteractionRaycaster::actionAButtonImage, Words::kActionA},
    {&InteractionRaycaster::actionDButtonImage, Words::kActionD},
};

// Screen fractions of the layout. The large cursor is 23 small ones wide and high, and sits 103
// pixels above the centre on a screen 720 high (the fraction rounds down from 103.5).
constexpr float kCursorWidth = 0.00703125f;
// On a screen of 1280 by 720 the small cursor is 9 by 9 pixels and the large one 207 by 207.
constexpr float kCursorHeight = 0.0125f;
constexpr float kLargeCursorScale = 23;
constexpr float kButtonWidth = 0.078125f;
constexpr float kButtonHeight = 0.13888888f;
// Left and top edges of slot 1 and slot 2. At 1280 by 720 they are about 1079, 632 and 1178, 565,
// with buttons 100 pixels square.
constexpr float kButtonX[2] = {0.84296876f, 0.9203125f};
constexpr float kButtonY[2] = {0.87777776f, 0.7847222f};

// The integer division comes first, so 721 pixels give 360 and not 360.5.
float Half(int pixels) { return static_cast<float>(pixels / 2); }

// The subtracted fractions are half the cursor's size, which centres it: at 1280 by 720 it starts
// at 635.5, 355.5.
Rect SmallCursorRect(float w, float h, int width, int height) {
  return Rect(Half(width) - 0.003515625f * w, Half(height) - 0.00625f * h, kCursorWidth * w, kCursorHeight * h);
}
// At 1280 by 720 this starts at 536.5, 257.
Rect LargeCursorRect(float w, float h, int width, int height) {
  return Rect(Half(width) - 0.08085938f * w, Half(height) - 0.14305556f * h, kLargeCursorScale * kCursorWidth * w,
              kLargeCursorScale * kCursorHeight * h);
}
// One pixel from the left edge at any width; the top is at about 500 on a screen 720 high.
Rect EdgeCursorRect(float w, float h) {
  return Rect(1, 0.6944444f * h, kLargeCursorScale * kCursorWidth * w, kLargeCursorScale * kCursorHeight * h);
}

// True in the frame the key goes up. The key table is read on each call, so a changed binding
// counts from the next call.
bool Released(int slot) { return engine::Input::GetKeyUp(KeyBindingsController::keys[static_cast<size_t>(slot)]); }

}  // namespace

// What one state shows: a cursor image, a prompt role and the images of the two button slots.
struct InteractionRaycaster::Look {
  // A CursorImage value, used when cursor images are on.
  int cursor;
  // The position of the text in the prompt lists, used when cursor images are off.
  int prompt;
  // Both slots hold ButtonImage values, with kNoButton for an empty slot.
  int slot1;
  int slot2;
};

struct InteractionRaycaster::TagRow {
  // How the use state is read from the hit object.
  enum class Test { Always, UseStateA, UseMarker, ScriptedSequenceA, ScriptedEventB };

  const char* tag;
  Test test;
  Look usable;
  Look notUsable;
  // The key works in both states, unlike the use key, which needs the usable one.
  int keySlot;  // the tag's own key in the key table, or -1
  // Null only in the row for tag B, whose keySlot of -1 keeps it from being sent.
  const char* message;
  bool keyNeedsReceiver;
  bool takesUseKey;  // the use key sends Use while usable
  bool secondPart;   // tag H goes on with ScriptedEventC
};

// The tags in the order they are matched. Tag A puts the use button first; every other state with
// two buttons puts its action first. Tags B, E and F are always in their one state.
const InteractionRaycaster::TagRow InteractionRaycaster::kTagRows[8] = {
    {Words::kTagA, TagRow::Test::UseStateA,
     {kCursorAUsable, kPromptAUsable, kUseButton, kActionAButton},
     {kCursorANotUsable, kPromptANotUsable, kActionAButton, kNoButton},
     KeyBindingsController::kActionSlot1, Words::kActionA, false, true, false},
    {Words::kTagB, TagRow::Test::Always,
     {kCursorB, kPromptB, kUseButton, kNoButton},
     {kCursorB, kPromptB, kUseButton, kNoButton},
     -1, nullptr, false, true, false},
    {Words::kTagC, TagRow::Test::UseMarker,
     {kCursorCWithMarker, kPromptCWithMarker, kActionCButton, kUseButton},
     {kCursorCWithoutMarker, kPromptCWithoutMarker, kActionCButton, kNoButton},
     KeyBindingsController::kActionSlot4, Words::kActionC, false, true, false},
    {Words::kTagD, TagRow::Test::ScriptedSequenceA,
     {kCursorDUsable, kPromptDUsable, kActionDButton, kUseButton},
     {kCursorDNotUsable, kPromptDNotUsable, kActionDButton, kNoButton},
     KeyBindingsController::kActionSlot5, Words::kActionD, false, true, false},
    {Words::kTagE, TagRow::Test::Always,
     {kCursorE, kPromptE, kActionEButton, kNoButton},
     {kCursorE, kPromptE, kActionEButton, kNoButton},
     KeyBindingsController::kActionSlot8, Words::kActionE, true, false, false},
    {Words::kTagF, TagRow::Test::Always,
     {kCursorF, kPromptF, kUseButton, kNoButton},
     {kCursorF, kPromptF, kUseButton, kNoButton},
     KeyBindingsController::kActionSlot9, Words::kActionF, false, false, false},
    {Words::kTagG, TagRow::Test::UseMarker,
     {kCursorAUsable, kPromptGWithMarker, kActionAButton, kUseButton},
     {kCursorANotUsable, kPromptGWithoutMarker, kActionAButton, kNoButton},
     KeyBindingsController::kActionSlot1, Words::kActionA, false, true, false},
    {Words::kTagH, TagRow::Test::ScriptedEventB,
     {kCursorHUsable, kPromptHUsable, kActionHButton, kUseButton},
     {kCursorHNotUsable, kPromptHNotUsable, kActionHButton, kNoButton},
     KeyBindingsController::kActionSlot11, Words::kActionH, false, true, true},
};

namespace {

// Nullopt when the object takes no part in its row: tag H without ScriptedEventB.
template <typename Row>
std::optional<bool> UsableOf(const Row& row, const GameObject& object) {
  using Test = typename Row::Test;
  switch (row.test) {
    case Test::Always: return true;
    case Test::UseStateA: return Required(object.GetComponent<UseStateA>()).usable;
    // Here the presence of the component is the state; nothing in it is read.
    case Test::UseMarker: return object.GetComponent<UseMarker>() != nullptr;
    case Test::ScriptedSequenceA: return Required(object.GetComponent<ScriptedSequenceA>()).usable;
    case Test::ScriptedEventB:
      if (const auto* part = object.GetComponent<ScriptedEventB>()) return part->usable;
      return std::nullopt;
  }
  // Reached only if test holds none of the named values.
  return std::nullopt;
}

}  // namespace

// Without a label, or without a text for the current language, the label keeps what it shows.
void InteractionRaycaster::SetPrompt(const LanguageTexts& texts) {
  engine::Text* label = LanguageSelector::messageText.get();
  const std::string* text = texts.ForCurrentLanguage();
  if (label != nullptr && text != nullptr) label->SetText(*text);
}

void InteractionRaycaster::Start() {
  currentCursor = defaultCursor;
  if (showButtons) {
    button1Image = nullptr;
    button2Image = nullptr;
  }
}

void InteractionRaycaster::Update() {
  const engine::Vector3 origin = transform()->position();
  const engine::Vector3 direction = transform()->TransformDirection(engine::Vector3::forward());
  engine::Debug::DrawRay(origin, direction * rayLength, engine::Color::green());
  engine::RaycastHit hit;
  const bool struck = engine::Physics::Raycast(origin, direction, hit, rayLength);
  // Suspended play counts as aiming at nothing, so an opened close-up also drops the target and
  // the buttons.
  if (!struck || !KeyBindingsController::gameplayActive) return Forget();

  GameObject* object = hit.transform()->gameObject();
  const TagRow* row = nullptr;
  // The first matching row wins, and later rows are not looked at.
  for (const TagRow& candidate : kTagRows)
    if (object->CompareTag(candidate.tag)) {
      row = &candidate;
      break;
    }
  if (row == nullptr) return Forget();

  // A message may destroy what it reaches.
  const engine::Ref<GameObject> aimed = object;
  HandleTag(*row, object);
  // The reference tests false once the object is gone, which skips the second part.
  if (row->secondPart && aimed) HandleSecondPart(aimed.get());
}

void InteractionRaycaster::Forget() {
  currentCursor = defaultCursor;
  // This empties the label that LanguageSelector shares, in every frame without a suitable hit.
  if (engine::Text* label = LanguageSelector::messageText.get()) label->SetText("");
  targetObject = nullptr;
  button1Image = nullptr;
  button2Image = nullptr;
}

void InteractionRaycaster::HandleTag(const TagRow& row, GameObject* object) {
  // Read once, before any message: a state that a message changes shows from the next frame on.
  const std::optional<bool> usable = UsableOf(row, *object);
  // Leaves the cursor, the buttons and the target of the previous frame in place.
  if (!usable) return;
  Show(*usable ? row.usable : row.notUsable);
  // Set before the messages, which are sent through it, and kept for the buttons that OnGUI draws.
  targetObject = object;
  if (row.keySlot >= 0 && Released(row.keySlot))
    targetObject->SendMessage(row.message, row.keyNeedsReceiver ? SendMessageOptions::RequireReceiver
                                                                : SendMessageOptions::DontRequireReceiver);
  if (row.takesUseKey && *usable && Released(KeyBindingsController::kUseSlot))
    targetObject->SendMessage(Words::kUse, SendMessageOptions::DontRequireReceiver);
}

// Changes the cursor only: buttons and target stay as the first part (or the last frame) left them.
void InteractionRaycaster::HandleSecondPart(GameObject* object) {
  const auto* part = object->GetComponent<ScriptedEventC>();
  if (part == nullptr) return;
  const bool usable = part->usable;
  if (!usable) {
    // Used in both display modes; no prompt is set, so the one from the first part stays.
    currentCursor = cursorH2NotUsable;
  } else if (useCursorImages) {
    currentCursor = cursorH2Usable;
  } else {
    currentCursor = cursorH2NotUsable;
    SetPrompt(PromptTexts(kPromptH2Usable));
  }
  if (usable && Released(KeyBindingsController::kUseSlot))
    object->SendMessage(Words::kUse, SendMessageOptions::DontRequireReceiver);
}

// Sets either the cursor or the prompt, never both; with prompts, currentCursor keeps its value.
// Button images change only when buttons are shown.
void InteractionRaycaster::Show(const Look& look) {
  if (useCursorImages)
    currentCursor = this->*kCursorImages[look.cursor];
  else
    SetPrompt(PromptTexts(look.prompt));
  if (!showButtons) return;
  button1Image = look.slot1 == kNoButton ? nullptr : (this->*kButtons[look.slot1].image).get();
  button2Image = look.slot2 == kNoButton ? nullptr : (this->*kButtons[look.slot2].image).get();
}

// One role is the same position in all eight lists, so an entry added or moved in one language has
// to be added or moved in the others.
LanguageTexts InteractionRaycaster::PromptTexts(int role) const {
  return LanguageTexts{
      .english = ElementAt(promptsEnglish, role),
      .spanish = ElementAt(promptsSpanish, role),
      .italian = ElementAt(promptsItalian, role),
      .german = ElementAt(promptsGerman, role),
      .french = ElementAt(promptsFrench, role),
      .japanese = ElementAt(promptsJapanese, role),
      .chinese = ElementAt(promptsChinese, role),
      .russian = ElementAt(promptsRussian, role),
  };
}

// Draws the state that Update left and chooses nothing itself, apart from reacting to a pressed
// button.
void InteractionRaycaster::OnGUI() {
  if (!KeyBindingsController::gameplayActive) return;
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  DrawCursor(width, height);
  if (showButtons) DrawButtons(width, height);
}

void InteractionRaycaster::DrawCursor(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (cursorStyle == 1) {
    // This style draws nothing while the default cursor is current, so an image at the edge means
    // that something is aimed at.
    if (currentCursor != defaultCursor) engine::GUI::DrawTexture(EdgeCursorRect(w, h), currentCursor.get());
    return;
  }
  // Any style other than 0 and 1 draws no cursor.
  if (cursorStyle != 0) return;
  // With buttons shown, plainCursorWithButtons alone decides and useCursorImages is not asked.
  // Without them, prompts go with the plain cursor.
  const bool plain = showButtons ? plainCursorWithButtons : !useCursorImages;
  if (plain) {
    engine::GUI::DrawTexture(SmallCursorRect(w, h, width, height), defaultCursor.get());
    return;
  }
  // The default image is drawn small at the centre, and any other image large.
  const Rect at = currentCursor == defaultCursor ? SmallCursorRect(w, h, width, height)
                                                 : LargeCursorRect(w, h, width, height);
  engine::GUI::DrawTexture(at, currentCursor.get());
}

void InteractionRaycaster::DrawButtons(int width, int height) {
  engine::GUI::SetSkin(buttonSkin.get());
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const engine::Ref<Texture>* slots[2] = {&button1Image, &button2Image};
  for (int slot = 0; slot < 2; ++slot) {
    Texture* image = slots[slot]->get();
    const Rect at(kButtonX[slot] * w, kButtonY[slot] * h, kButtonWidth * w, kButtonHeight * h);
    // The null test keeps an empty slot from being drawn, and keeps PressButton from matching a
    // button image that is not set.
    if (image != nullptr && engine::GUI::Button(at, engine::GUIContent(image))) PressButton(image);
  }
}

// Finds the message by comparing textures, because a slot stores only its image and not which
// button it is.
void InteractionRaycaster::PressButton(const Texture* image) {
  for (const ButtonRow& button : kButtons) {
    // Tested again before each row, as an earlier message may have destroyed the target or cleared
    // it.
    if (!targetObject) return;
    if ((this->*button.image).get() == image)
      targetObject->SendMessage(button.message, SendMessageOptions::DontRequireReceiver);
  }
}

LANTERN_REGISTER(InteractionRaycaster) {
  LANTERN_FIELD(styleLabels);
  LANTERN_FIELD(cursorStyle);
  LANTERN_FIELD(useCursorImages);
  LANTERN_FIELD(rayLength);
  LANTERN_FIELD(showButtons);
  LANTERN_FIELD(buttonSkin);
  LANTERN_FIELD(plainCursorWithButtons);
  LANTERN_FIELD(useButtonImage);
  LANTERN_FIELD(actionEButtonImage);
  LANTERN_FIELD(actionHButtonImage);
  LANTERN_FIELD(actionCButtonImage);
  LANTERN_FIELD(actionAButtonImage);
  LANTERN_FIELD(actionDButtonImage);
  LANTERN_FIELD(defaultCursor);
  LANTERN_FIELD(cursorANotUsable);
  LANTERN_FIELD(cursorAUsable);
  LANTERN_FIELD(cursorB);
  LANTERN_FIELD(cursorCWithoutMarker);
  LANTERN_FIELD(cursorCWithMarker);
  LANTERN_FIELD(cursorDNotUsable);
  LANTERN_FIELD(cursorDUsable);
  LANTERN_FIELD(cursorE);
  LANTERN_FIELD(cursorF);
  LANTERN_FIELD(cursorHNotUsable);
  LANTERN_FIELD(cursorHUsable);
  LANTERN_FIELD(cursorH2NotUsable);
  LANTERN_FIELD(cursorH2Usable);
  LANTERN_FIELD(promptsEnglish);
  LANTERN_FIELD(promptsItalian);
  LANTERN_FIELD(promptsGerman);
  LANTERN_FIELD(promptsSpanish);
  LANTERN_FIELD(promptsJapanese);
  LANTERN_FIELD(promptsFrench);
  LANTERN_FIELD(promptsChinese);
  LANTERN_FIELD(promptsRussian);
  LANTERN_FIELD(currentCursor);
  LANTERN_FIELD(button1Image);
  LANTERN_FIELD(button2Image);
  LANTERN_FIELD(targetObject);
}

}  // namespace interaction
