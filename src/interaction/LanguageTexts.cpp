/*
 * Picks one of eight texts by language index, and converts the whole set to and from JSON. The
 * lookup goes through a switch and the file form through the kLanguages table, so a new language
 * must be added to both as well as to the struct.
 */
#include "interaction/LanguageTexts.h"

#include "engine/scene/FileForm.h"
#include "progress/saved/LanguageSelector.h"

#include <algorithm>
#include <iterator>
#include <utility>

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
  // The index is read on each call, so a language change shows at the next lookup.
  return ForLanguage(progress::LanguageSelector::languageIndex);
}

}  // namespace interaction

namespace {

using interaction::LanguageTexts;

// Pointers to members let the reader and the writer share this one table of names.
constexpr std::pair<const char*, std::string LanguageTexts::*> kLanguages[] = {
    {"english", &LanguageTexts::english}, {"spanish", &LanguageTexts::spanish},
    {"italian", &LanguageTexts::italian}, {"german", &LanguageTexts::german},
    {"french", &LanguageTexts::french},   {"japanese", &LanguageTexts::japanese},
    {"chinese", &LanguageTexts::chinese}, {"russian", &LanguageTexts::russian},
};

bool ReadTexts(const nlohmann::json& j, LanguageTexts& out, engine::ValueReadContext*, std::string& error) {
  if (!j.is_object()) return error = "expected an object of texts by language", false;
  // Filled apart from the result, so an error halfway through leaves the caller's texts untouched.
  LanguageTexts read;
  for (const auto& item : j.items()) {
    // Named, not a structured binding: not every compiler lets a lambda capture one.
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    const auto* language = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                        [&](const auto& entry) { return key == entry.first; });
    // An unknown name fails the whole read, so a misspelt language is reported and not silently
    // lost.
    if (language == std::end(kLanguages)) return error = "'" + key + "' is not one of the eight languages", false;
    if (!value.is_string()) return error = key + ": expected a text", false;
    read.*(language->second) = value.get<std::string>();
  }
  out = std::move(read);
  return true;
}

nlohmann::json WriteTexts(const LanguageTexts& texts, engine::ValueWriteContext*) {
  nlohmann::json j = nlohmann::json::object();
  // Writes all eight, including the empty ones that the file read may have left out.
  for (const auto& [key, member] : kLanguages) j[key] = texts.*member;
  return j;
}

}  // namespace

LANTERN_FILE_FORM(interaction::LanguageTexts, ReadTexts, WriteTexts);
