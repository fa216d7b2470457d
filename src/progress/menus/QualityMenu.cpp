/*
 * Switches between four pages and applies quality choices. Each page handler sets the state of all
 * four pages, so it works whichever page was open, and its click comes last, once the objects have
 * switched. SelectQuality leaves the pages alone.
 */
#include "progress/menus/QualityMenu.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/menus/QualityTable.h"

namespace progress {

// Kept silent because Start uses it too; ShowFirstPage adds the click.
void QualityMenu::ShowHome() {
  pageFirst->SetActive(true);
  pageSecond->SetActive(false);
  pageThird->SetActive(false);
  pageFourth->SetActive(false);
}

void QualityMenu::ShowFirstPage() {
  ShowHome();
  ClickSound::Play(clickSource, homeClip);
}

void QualityMenu::ShowSecondPage() {
  pageSecond->SetActive(true);
  pageFirst->SetActive(false);
  pageThird->SetActive(false);
  pageFourth->SetActive(false);
  ClickSound::Play(clickSource, pageClip);
}

void QualityMenu::ShowThirdPage() {
  // The other handlers do not touch the sub-panel.
  subPanel->SetActive(false);
  pageFirst->SetActive(false);
  pageSecond->SetActive(false);
  pageThird->SetActive(true);
  pageFourth->SetActive(false);
  ClickSound::Play(clickSource, pageClip);
}

void QualityMenu::ShowFourthPage() {
  pageFourth->SetActive(true);
  pageFirst->SetActive(false);
  pageSecond->SetActive(false);
  pageThird->SetActive(false);
  ClickSound::Play(clickSource, pageClip);
}

// Leaves the four pages as they are, so the extra panel appears in addition to the current one.
void QualityMenu::ShowExtra() {
  extraPanel->SetActive(true);
  ClickSound::Play(clickSource, pageClip);
}

void QualityMenu::SelectQuality(int setting) {
  // The result is used unchecked because the four callers pass 1 to 4, and each has a row; a new
  // caller must keep to that range.
  const QualityRow* row = QualityTable::Find(setting);
  engine::QualitySettings::SetQualityLevel(row->engineLevel, true);
  // The saved number is the table's setting: choosing 2 sets engine level 4 and stores 2.
  engine::PlayerPrefs::SetInt(LevelFlowKeys::kQualityKey, setting);
  ClickSound::Play(clickSource, qualityClip);
}

LANTERN_REGISTER(QualityMenu) {
  LANTERN_FIELD(pageFirst);
  LANTERN_FIELD(pageSecond);
  LANTERN_FIELD(pageThird);
  LANTERN_FIELD(pageFourth);
  LANTERN_FIELD(pageClip);
  LANTERN_FIELD(homeClip);
  LANTERN_FIELD(qualityClip);
  LANTERN_FIELD(clickSource);
  LANTERN_FIELD(extraPanel);
  LANTERN_FIELD(subPanel);
  LANTERN_CALLABLE(ShowHome);
  LANTERN_CALLABLE(ShowFirstPage);
  LANTERN_CALLABLE(ShowSecondPage);
  LANTERN_CALLABLE(ShowThirdPage);
  LANTERN_CALLABLE(ShowFourthPage);
  LANTERN_CALLABLE(SelectQuality4);
  LANTERN_CALLABLE(SelectQuality3);
  LANTERN_CALLABLE(SelectQuality2);
  LANTERN_CALLABLE(SelectQuality1);
  LANTERN_CALLABLE(ShowExtra);
}

}  // namespace progress
