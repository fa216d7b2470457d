#pragma once
// One text in each of the game's eight languages, as a component that shows per-language texts
// holds it. The text shown is picked by the language's name from the language index, so the
// order in which a component declares its eight settings never decides which one shows.
//
// In scene files one object of the languages by name; missing languages stay empty:
// {"english": "Locked.", "german": "Verschlossen."}.

#include <string>

namespace interaction {

struct LanguageTexts {
  std::string english;
  std::string spanish;
  std::string italian;
  std::string german;
  std::string french;
  std::string japanese;
  std::string chinese;
  std::string russian;

  // By LanguageSelector's numbering (0 English, 1 Spanish, 2 Italian, 3 German, 4 French,
  // 5 Japanese, 6 Chinese, 7 Russian); null for an index outside 0 to 7, which shows nothing new.
  const std::string* ForLanguage(int languageIndex) const;
  // For the player's language now.
  const std::string* ForCurrentLanguage() const;
};

}  // namespace interaction
