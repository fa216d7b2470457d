#include "interaction/LanguageTexts.h"

#include "progress/saved/LanguageSelector.h"

namespace interaction {

const std::string* LanguageTexts::ForLanguage(int languageIndex) const {
  switch (languageIndex) {
    case 0: return &english;
    case 1: return &spanish;
    case 2: return &italian;
    case 3: return &german;
    case 4: return &french;
    case 5: return &japanese;
    case 6: return &chinese;
    case 7: return &russian;
    default: return nullptr;
  }
}

const std::string* LanguageTexts::ForCurrentLanguage() const {
  return ForLanguage(progress::LanguageSelector::languageIndex);
}

}  // namespace interaction
