/*
 * Draws a scrollable text panel in the current language, with a close button, and holds play while
 * it is up. Open claims a slot shared by all panels and frees the cursor; OnGUI draws only for the
 * panel that is open and holds the slot; Close gives both back and lets play go on.
 */
#include "interaction/examine/InfoTextPanel.h"

#include "engine/core/Application.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/input/Input.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

namespace interaction {

using engine::GUI;
using engine::GUILayout;
using engine::Rect;
using progress::KeyBindingsController;
using progress::LanguageSelector;

// Fractions of the screen: at 1280 x 720 the panel is 750 x 550 at (265, 85) and the close button
// 120 x 60 at (1020, 650).
namespace {
// The half sizes centre the panel and must stay half of the width and height below: 640 -
// 0.29296875 x 1280 = 265.
constexpr float kPanelHalfWidth = 0.29296875f;
constexpr float kPanelHalfHeight = 0.38194445f;
constexpr float kPanelWidth = 0.5859375f;
constexpr float kPanelHeight = 0.7638889f;
constexpr float kCloseX = 0.796875f;
constexpr float kCloseY = 0.9027778f;
constexpr float kCloseWidth = 0.09375f;
constexpr float kCloseHeight = 0.083333336f;
}  // namespace

void InfoTextPanel::Open() {
  // Opening a second panel takes the slot over; the first stops drawing although its own isOpen
  // stays true.
  LanguageSelector::infoPanelSlot = gameObject();
  isOpen = true;
  KeyBindingsController::cursorLocked = false;
}

void InfoTextPanel::OnGUI() {
  if (!isOpen || LanguageSelector::infoPanelSlot.get() != gameObject()) return;
  // Set again on each pass, so play stays off even if other code turns it on while the panel
  // shows.
  KeyBindingsController::gameplayActive = false;
  // Dragging adds each moved finger's vertical change, so two fingers moving 5 each scroll by 10.
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.phase == engine::TouchPhase::Moved) scrollPosition.y += touch.deltaPosition.y;
  GUI::SetSkin(panelSkin.get());

  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  GUI::BeginGroup(Rect(0.5f * w - kPanelHalfWidth * w, 0.5f * h - kPanelHalfHeight * h, kPanelWidth * w, kPanelHeight * h));
  // Coordinates inside the group count from its corner, hence 0, 0.
  GUI::Box(Rect(0, 0, kPanelWidth * w, kPanelHeight * h), engine::GUIContent(""));
  // The returned position must be stored, or scrolling would be lost at the next pass.
  scrollPosition = GUILayout::BeginScrollView(
      scrollPosition, {GUILayout::MaxHeight(kPanelHeight * h), GUILayout::ExpandHeight(false), GUILayout::Width(kPanelWidth * w)});
  // With no text for the language the panel stays empty but can still be closed.
  if (const std::string* text = panelTexts.ForCurrentLanguage()) GUILayout::Label(*text, {GUILayout::ExpandHeight(true)});
  GUILayout::EndScrollView();
  GUI::EndGroup();

  // Drawn after the group has ended, so its place is in screen coordinates.
  if (GUI::Button(Rect(kCloseX * w, kCloseY * h, kCloseWidth * w, kCloseHeight * h), kCloseCaption)) Close();
}

void InfoTextPanel::Close() {
  LanguageSelector::infoPanelSlot = nullptr;
  KeyBindingsController::gameplayActive = true;
  isOpen = false;
  KeyBindingsController::cursorLocked = true;
}

LANTERN_REGISTER(InfoTextPanel) {
  LANTERN_FIELD(panelTexts);
  LANTERN_FIELD(panelSkin);
  LANTERN_FIELD(isOpen);
  LANTERN_FIELD(scrollPosition);
  LANTERN_CALLABLE(Open);
  LANTERN_CALLABLE_ALIAS(Open, InteractionVocabulary::kUse);
}

}  // namespace interaction
