/*
 * Picks a text index through a small language table or from a fixed setting, and resets the shared
 * text and info page slots along with it. If a scene holds several selectors, the last one to
 * start decides the values.
 */
#include "progress/saved/LanguageSelector.h"

#include "engine/core/Statics.h"

namespace progress {

using engine::SystemLanguage;

namespace {

struct LanguageRow {
  SystemLanguage language;
  int index;
};
// Only the plain Chinese value maps to the Chinese texts.
constexpr LanguageRow kLanguages[] = {
    {SystemLanguage::English, 0}, {SystemLanguage::Spanish, 1},  {SystemLanguage::Italian, 2},
    {SystemLanguage::German, 3},  {SystemLanguage::French, 4},   {SystemLanguage::Japanese, 5},
    {SystemLanguage::Chinese, 6}, {SystemLanguage::Russian, 7},
};

}  // namespace

// Scans the table in order. The fallback 0 equals the English row, so a caller cannot tell an
// unlisted language from English.
int LanguageSelector::IndexOf(SystemLanguage language) {
  for (const LanguageRow& row : kLanguages)
    if (row.language == language) return row.index;
  return 0;
}

void LanguageSelector::Start() {
  messageText = messageTextSource;
  infoPanelSlot = nullptr;
  currentInfoPage = nullptr;
  infoPageNumber = 0;
  // A German device gives 3 without the override; with it and an overrideIndex of 5 the result is
  // 5 on any device.
  languageIndex = overrideLanguage ? overrideIndex : IndexOf(engine::Application::systemLanguage());
}

LANTERN_REGISTER(LanguageSelector) {
  LANTERN_FIELD(messageTextSource);
  LANTERN_FIELD(overrideLanguage);
  LANTERN_FIELD(overrideIndex);
}

LANTERN_STATIC_RESET(LanguageSelector) {
  LanguageSelector::languageIndex = 0;
  LanguageSelector::messageText = nullptr;
  LanguageSelector::infoPanelSlot = nullptr;
  LanguageSelector::currentInfoPage = nullptr;
  LanguageSelector::infoPageNumber = 0;
}

}  // namespace progress
