/*
 * Checks how a LanguageSelector turns the device's language, or an override, into a static index,
 * and what else it resets as it starts. A test sets the language through the environment, then
 * StartSelector fills in a selector and steps the engine once so that it starts. The results are
 * static, so each newly started selector replaces what the one before it left behind.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/saved/LanguageSelector.h"
#include "support/EngineTest.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace language_selector_test {

using engine::Application;
using engine::GameObject;
using engine::SystemLanguage;
using progress::LanguageSelector;

// The device's language comes from LANTERN_LANGUAGE; each test puts back what it found.
class LanguageSelectorTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The text is copied into a string because the pointer from getenv may stop being valid once
    // setenv changes the variable.
    if (const char* v = std::getenv("LANTERN_LANGUAGE")) saved_ = v;
  }
  void TearDown() override {
    // A variable that was not set before is removed again and not set to an empty text, since the
    // two are different states. The last argument, 1, lets setenv overwrite the test's value.
    if (saved_) ::setenv("LANTERN_LANGUAGE", saved_->c_str(), 1);
    else ::unsetenv("LANTERN_LANGUAGE");
    EngineTest::TearDown();
  }
  static void SetDeviceLanguage(SystemLanguage language) {
    ::setenv("LANTERN_LANGUAGE", engine::SystemLanguageName(language), 1);
  }
  static LanguageSelector* StartSelector(bool override_language = false, int index = 0) {
    auto* go = GameObject::Create("language");
    // The selector must not start before its override fields are filled, so the object is
    // activated only after that.
    go->SetActive(false);
    auto* s = go->AddComponent<LanguageSelector>();
    s->overrideLanguage = override_language;
    s->overrideIndex = index;
    go->SetActive(true);
    Application::Step();
    return s;
  }

 private:
  // Empty when the variable was not set as the test began.
  std::optional<std::string> saved_;
};

TEST_F(LanguageSelectorTest, MapsEveryLanguageToItsIndexAndTheRestToZero) {
  struct Case {
    SystemLanguage language;
    int index;
  };
  // Zero is both the index of English and the fallback. Chinese has index 6, but its simplified
  // and traditional forms are separate values and fall back to 0.
  for (Case c : {Case{SystemLanguage::English, 0}, Case{SystemLanguage::Spanish, 1}, Case{SystemLanguage::Italian, 2},
                 Case{SystemLanguage::German, 3}, Case{SystemLanguage::French, 4}, Case{SystemLanguage::Japanese, 5},
                 Case{SystemLanguage::Chinese, 6}, Case{SystemLanguage::Russian, 7},
                 Case{SystemLanguage::Portuguese, 0}, Case{SystemLanguage::ChineseSimplified, 0},
                 Case{SystemLanguage::ChineseTraditional, 0}, Case{SystemLanguage::Afrikaans, 0},
                 Case{SystemLanguage::Unknown, 0}}) {
    EXPECT_EQ(LanguageSelector::IndexOf(c.language), c.index) << engine::SystemLanguageName(c.language);
  }
  EXPECT_EQ(LanguageSelector::IndexOf(static_cast<SystemLanguage>(99)), 0);
}

TEST_F(LanguageSelectorTest, StartTakesTheDevicesLanguage) {
  SetDeviceLanguage(SystemLanguage::Russian);
  StartSelector();
  EXPECT_EQ(LanguageSelector::languageIndex, 7);
  // The index is 7 at this point, so reading 0 afterwards proves that the fallback is written and
  // not just left over.
  SetDeviceLanguage(SystemLanguage::Portuguese);
  StartSelector();
  EXPECT_EQ(LanguageSelector::languageIndex, 0);
}

TEST_F(LanguageSelectorTest, AnOverrideWinsOnEveryDeviceAndIsNotRangeChecked) {
  SetDeviceLanguage(SystemLanguage::Japanese);
  // Japanese alone would give 5, so 3 can only come from the override. The 11 below lies past the
  // highest mapped index, 7, and is stored unchanged.
  StartSelector(true, 3);
  EXPECT_EQ(LanguageSelector::languageIndex, 3);
  StartSelector(true, 11);
  EXPECT_EQ(LanguageSelector::languageIndex, 11);
}

TEST_F(LanguageSelectorTest, StartPublishesItsMessageLine) {
  auto* line = GameObject::Create("message line")->AddComponent<engine::Text>();
  // Built by hand because StartSelector has no parameter for the message line, which must be in
  // place before the start.
  auto* go = GameObject::Create("language");
  go->SetActive(false);
  go->AddComponent<LanguageSelector>()->messageTextSource = line;
  go->SetActive(true);
  Application::Step();
  EXPECT_EQ(LanguageSelector::messageText.get(), line);
  StartSelector();
  EXPECT_EQ(LanguageSelector::messageText, nullptr) << "a selector without a line takes the old one down";
}

TEST_F(LanguageSelectorTest, StartClosesTheInfoPageAndEmptiesThePanelSlot) {
  auto* page = GameObject::Create("info page");
  // Two references and a page number are filled so that each reset shows. The selector only lets
  // go of the page, and the object itself stays alive.
  LanguageSelector::currentInfoPage = page;
  LanguageSelector::infoPageNumber = 4;
  LanguageSelector::infoPanelSlot = page;
  StartSelector();
  EXPECT_EQ(LanguageSelector::currentInfoPage, nullptr);
  EXPECT_FALSE(LanguageSelector::currentInfoPage.WasSet()) << "reset to none, not left pointing at the page";
  EXPECT_EQ(LanguageSelector::infoPanelSlot, nullptr);
  EXPECT_EQ(LanguageSelector::infoPageNumber, 0);
  EXPECT_TRUE(page->IsAlive());
}

}  // namespace language_selector_test
