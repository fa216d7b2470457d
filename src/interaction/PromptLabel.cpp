/*
 * Every write goes to one shared label, and ShowFor chains show, wait and clear as a coroutine.
 */
#include "interaction/PromptLabel.h"

#include "engine/ui/Text.h"
#include "progress/saved/LanguageSelector.h"

namespace interaction {

using progress::LanguageSelector;

void PromptLabel::Show(std::string_view text) { LanguageSelector::messageText->SetText(std::string(text)); }

void PromptLabel::Show(const LanguageTexts& texts) {
  // Dereferenced before the lookup, so a missing label fails even when there is no text to write.
  engine::Text& label = *LanguageSelector::messageText;
  if (const std::string* text = texts.ForCurrentLanguage()) label.SetText(*text);
}

void PromptLabel::Clear() { Show(std::string_view()); }

engine::Coroutine PromptLabel::ShowFor(std::string text, float seconds) {
  Show(text);
  co_await engine::WaitForSeconds(seconds);
  Clear();
}

}  // namespace interaction
