#pragma once
// The player's way of looking at things and using them. It sits on the player's view and every
// frame casts a ray straight ahead; when the ray meets an object wearing one of the eight
// interaction tags, it shows that tag's cursor image (or, in text mode, the tag's prompt in the
// player's language), offers up to two on-screen buttons, and sends the tag's message to the object
// when the player releases the tag's key or presses a button. What the message does is the
// receiver's business: the raycaster looks into it only for the use states (UseStates.h).
//
// Which tag takes which key and sends what stands in one table in InteractionRaycaster.cpp; the
// texts of tags and messages are in InteractionVocabulary.h.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"
#include "engine/render/Texture.h"
#include "interaction/LanguageTexts.h"

#include <string>
#include <vector>

namespace interaction {

class InteractionRaycaster : public engine::Behaviour {
  LANTERN_OBJECT(InteractionRaycaster, engine::Behaviour)

  static constexpr int kPromptRoles = 14;
  // Roles of the prompt groups, by index within each language's group.
  enum PromptRole {
    kPromptANotUsable,
    kPromptAUsable,
    kPromptB,
    kPromptCWithoutMarker,
    kPromptCWithMarker,
    kPromptDNotUsable,
    kPromptDUsable,
    kPromptE,
    kPromptF,
    kPromptGWithoutMarker,
    kPromptGWithMarker,
    kPromptHNotUsable,
    kPromptHUsable,
    kPromptH2Usable,
  };
  static constexpr const char* kEnglishPrompts[kPromptRoles] = {
      "Not now", "Use", "Use",  "Look", "Use",  "Closed", "Go through",
      "Examine", "Read", "Look", "Take", "Locked", "Open", "Turn",
  };
  static constexpr const char* kCentreStyleLabel = "Centre";
  static constexpr const char* kLeftEdgeStyleLabel = "Left edge";

  // Editor labels of the two cursor styles; not read at run time.
  std::vector<std::string> styleLabels{kCentreStyleLabel, kLeftEdgeStyleLabel};
  // 0: in the screen's centre; 1: at the left edge, only while something usable is aimed at.
  int cursorStyle = 0;
  // False: text mode, each tag shows its prompt and the centre keeps the default cursor.
  bool useCursorImages = true;
  float rayLength = 20;
  bool showButtons = false;
  engine::Ref<engine::GUISkin> buttonSkin;
  // While the buttons are shown, only the small default cursor is drawn.
  bool plainCursorWithButtons = true;

  // The six button images, each sending its message when pressed.
  engine::Ref<engine::Texture> useButtonImage;
  engine::Ref<engine::Texture> actionEButtonImage;
  engine::Ref<engine::Texture> actionHButtonImage;
  engine::Ref<engine::Texture> actionCButtonImage;
  engine::Ref<engine::Texture> actionAButtonImage;
  engine::Ref<engine::Texture> actionDButtonImage;

  // Shown while nothing usable is aimed at.
  engine::Ref<engine::Texture> defaultCursor;
  // The tags' cursor images; tag G shows tag A's two.
  engine::Ref<engine::Texture> cursorANotUsable;
  engine::Ref<engine::Texture> cursorAUsable;
  engine::Ref<engine::Texture> cursorB;
  engine::Ref<engine::Texture> cursorCWithoutMarker;
  engine::Ref<engine::Texture> cursorCWithMarker;
  engine::Ref<engine::Texture> cursorDNotUsable;
  engine::Ref<engine::Texture> cursorDUsable;
  engine::Ref<engine::Texture> cursorE;
  engine::Ref<engine::Texture> cursorF;
  engine::Ref<engine::Texture> cursorHNotUsable;
  engine::Ref<engine::Texture> cursorHUsable;
  engine::Ref<engine::Texture> cursorH2NotUsable;
  engine::Ref<engine::Texture> cursorH2Usable;

  // One group of fourteen prompts (by PromptRole) per language, in this order of its own; only the
  // English group has built-in texts, the others are scene data.
  std::vector<std::string> promptsEnglish{std::begin(kEnglishPrompts), std::end(kEnglishPrompts)};
  std::vector<std::string> promptsItalian = std::vector<std::string>(kPromptRoles);
  std::vector<std::string> promptsGerman = std::vector<std::string>(kPromptRoles);
  std::vector<std::string> promptsSpanish = std::vector<std::string>(kPromptRoles);
  std::vector<std::string> promptsJapanese = std::vector<std::string>(kPromptRoles);
  std::vector<std::string> promptsFrench = std::vector<std::string>(kPromptRoles);
  std::vector<std::string> promptsChinese = std::vector<std::string>(kPromptRoles);
  std::vector<std::string> promptsRussian = std::vector<std::string>(kPromptRoles);

  // Run-time state, rewritten by every Update. A button image of none hides its button.
  engine::Ref<engine::Texture> currentCursor;
  engine::Ref<engine::Texture> button1Image;
  engine::Ref<engine::Texture> button2Image;
  // Whom the on-screen buttons address.
  engine::Ref<engine::GameObject> targetObject;

  // The shared prompt label shows the text of the player's language; an index outside 0 to 7
  // changes nothing, and without a registered label nothing happens.
  static void SetPrompt(const LanguageTexts& texts);

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  struct Look;
  struct TagRow;
  static const TagRow kTagRows[8];

  void Forget();
  void HandleTag(const TagRow& row, engine::GameObject* object);
  void HandleSecondPart(engine::GameObject* object);
  void Show(const Look& look);
  LanguageTexts PromptTexts(int role) const;
  void DrawCursor(int width, int height);
  void DrawButtons(int width, int height);
  void PressButton(const engine::Texture* image);
};

}  // namespace interaction
