#include "progress/menus/MenuPageController.h"

#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"

namespace progress {
namespace {

// One-based, checked: a list shorter than the scene promises ends the handler with an error line.
engine::GameObject& At(const std::vector<engine::Ref<engine::GameObject>>& list, int n) {
  if (n < 1 || n > static_cast<int>(list.size())) throw engine::IndexOutOfRangeException();
  return *list[n - 1];
}

}  // namespace

void MenuPageController::HideAll() {
  for (int n = 1; n <= LevelFlowKeys::kCollectibleCount; ++n) At(markers, n).SetActive(false);
  for (int n = 1; n <= static_cast<int>(pages.size()); ++n)
    if (n != kCollectionPage) At(pages, n).SetActive(false);
}

void MenuPageController::ShowPage(int n) {
  ClickSound::Play(clickSource, pageClip);
  At(pages, n).SetActive(true);
  for (int other = 1; other <= static_cast<int>(pages.size()); ++other)
    if (other != n) At(pages, other).SetActive(false);
  if (n != kCollectionPage) return;
  for (int flag = 1; flag <= LevelFlowKeys::kCollectibleCount; ++flag)
    if (engine::PlayerPrefs::GetInt(LevelFlowKeys::CollectibleFlagKey(flag)) == 1) At(markers, flag).SetActive(true);
}

void MenuPageController::ShowDetail(int n) {
  ClickSound::Play(clickSource, detailClip);
  At(details, n).SetActive(true);
  for (int other = 1; other <= kDetailCount; ++other)
    if (other != n) At(details, other).SetActive(false);
  detailShown->SetActive(true);
  detailHidden->SetActive(false);
}

LANTERN_REGISTER(MenuPageController) {
  t.Field("pages", &MenuPageController::pages);
  t.Field("markers", &MenuPageController::markers);
  t.Field("pageClip", &MenuPageController::pageClip);
  t.Field("detailClip", &MenuPageController::detailClip);
  t.Field("clickSource", &MenuPageController::clickSource);
  t.Field("detailHidden", &MenuPageController::detailHidden);
  t.Field("detailShown", &MenuPageController::detailShown);
  t.Field("details", &MenuPageController::details);
  t.Method<&MenuPageController::HideAll>("HideAll");
  t.Method<&MenuPageController::ShowPage1>("ShowPage1");
  t.Method<&MenuPageController::ShowPage2>("ShowPage2");
  t.Method<&MenuPageController::ShowPage3>("ShowPage3");
  t.Method<&MenuPageController::ShowPage4>("ShowPage4");
  t.Method<&MenuPageController::ShowPage5>("ShowPage5");
  t.Method<&MenuPageController::ShowPage6>("ShowPage6");
  t.Method<&MenuPageController::ShowPage7>("ShowPage7");
  t.Method<&MenuPageController::ShowPage8>("ShowPage8");
  t.Method<&MenuPageController::ShowDetail1>("ShowDetail1");
  t.Method<&MenuPageController::ShowDetail2>("ShowDetail2");
  t.Method<&MenuPageController::ShowDetail3>("ShowDetail3");
  t.Method<&MenuPageController::ShowDetail4>("ShowDetail4");
  t.Method<&MenuPageController::ShowDetail5>("ShowDetail5");
  t.Method<&MenuPageController::ShowDetail6>("ShowDetail6");
}

}  // namespace progress
