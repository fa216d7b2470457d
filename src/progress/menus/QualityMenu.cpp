#include "progress/menus/QualityMenu.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/menus/QualityTable.h"

namespace progress {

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

void QualityMenu::ShowExtra() {
  extraPanel->SetActive(true);
  ClickSound::Play(clickSource, pageClip);
}

void QualityMenu::SelectQuality(int setting) {
  const QualityRow* row = QualityTable::Find(setting);
  engine::QualitySettings::SetQualityLevel(row->engineLevel, true);
  engine::PlayerPrefs::SetInt(LevelFlowKeys::kQualityKey, setting);
  ClickSound::Play(clickSource, qualityClip);
}

LANTERN_REGISTER(QualityMenu) {
  t.Field("pageFirst", &QualityMenu::pageFirst);
  t.Field("pageSecond", &QualityMenu::pageSecond);
  t.Field("pageThird", &QualityMenu::pageThird);
  t.Field("pageFourth", &QualityMenu::pageFourth);
  t.Field("pageClip", &QualityMenu::pageClip);
  t.Field("homeClip", &QualityMenu::homeClip);
  t.Field("qualityClip", &QualityMenu::qualityClip);
  t.Field("clickSource", &QualityMenu::clickSource);
  t.Field("extraPanel", &QualityMenu::extraPanel);
  t.Field("subPanel", &QualityMenu::subPanel);
  t.Method<&QualityMenu::ShowHome>("ShowHome");
  t.Method<&QualityMenu::ShowFirstPage>("ShowFirstPage");
  t.Method<&QualityMenu::ShowSecondPage>("ShowSecondPage");
  t.Method<&QualityMenu::ShowThirdPage>("ShowThirdPage");
  t.Method<&QualityMenu::ShowFourthPage>("ShowFourthPage");
  t.Method<&QualityMenu::SelectQuality4>("SelectQuality4");
  t.Method<&QualityMenu::SelectQuality3>("SelectQuality3");
  t.Method<&QualityMenu::SelectQuality2>("SelectQuality2");
  t.Method<&QualityMenu::SelectQuality1>("SelectQuality1");
  t.Method<&QualityMenu::ShowExtra>("ShowExtra");
}

}  // namespace progress
