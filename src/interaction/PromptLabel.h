#pragma once
// The shared message line (LanguageSelector's label) as the short messages of doors, items and
// inspections use it: show a text, wait, empty it. Messages are not queued; the latest writer
// wins and the earliest run's clear empties the line. Without a registered label the message
// ends with the engine's null-reference error.

#include "engine/core/Coroutine.h"
#include "interaction/LanguageTexts.h"

#include <string>
#include <string_view>

namespace interaction {

struct PromptLabel {
  static void Show(std::string_view text);
  // The text of the player's language now; an index outside 0 to 7 writes nothing (the label is
  // still required).
  static void Show(const LanguageTexts& texts);
  static void Clear();

  // Shows the text, waits `seconds` of game time and empties the line.
  static engine::Coroutine ShowFor(std::string text, float seconds);
};

}  // namespace interaction
