/*
 * Shows one numbered page or detail view at a time. The numbered handlers in the header feed
 * ShowPage and ShowDetail, and each list access goes through At, which turns the one-based number
 * into an index.
 */
#include "progress/menus/MenuPageController.h"

#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"

namespace progress {
namespace {

// One-based, checked: a list shorter than the scene promises ends the handler with an error line.
engine::GameObject& At(const std::vector<engine::Ref<engine::GameObject>>& list, int n) {
  // For a list of three, n = 3 reads index 2, while n = 0 or n = 4 throws.
  if (n < 1 || n > static_cast<int>(list.size())) throw engine::IndexOutOfRangeException();
  return *list[n - 1];
}

}  // namespace

// Markers come first, so a marker list shorter than kCollectibleCount throws before a page is
// hidden.
void MenuPageController::HideAll() {
  for (int n = 1; n <= LevelFlowKeys::kCollectibleCount; ++n) At(markers, n).SetActive(false);
  for (int n = 1; n <= static_cast<int>(pages.size()); ++n)
    if (n != kCollectionPage) At(pages, n).SetActive(false);
}

void MenuPageController::ShowPage(int n) {
  ClickSound::Play(clickSource, pageClip);
  // Showing the wanted page first means a bad number throws here, with the previous page still
  // visible.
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
  // Counts to kDetailCount, not the list's size, so `details` needs six entries; with fewer this
  // throws before the two objects below are switched.
  for (int other = 1; other <= kDetailCount; ++other)
    if (other != n) At(details, other).SetActive(false);
  detailShown->SetActive(true);
  detailHidden->SetActive(false);
}

LANTERN_REGISTER(MenuPageController) {
  LANTERN_FIELD(pages);
  LANTERN_FIELD(markers);
  LANTERN_FIELD(pageClip);
  LANTERN_FIELD(detailClip);
  LANTERN_FIELD(clickSource);
  LANTERN_FIELD(detailHidden);
  LANTERN_FIELD(detailShown);
  LANTERN_FIELD(details);
  LANTERN_CALLABLE(HideAll);
  LANTERN_CALLABLE(ShowPage1);
  LANTERN_CALLABLE(ShowPage2);
  LANTERN_CALLABLE(ShowPage3);
  LANTERN_CALLABLE(ShowPage4);
  LANTERN_CALLABLE(ShowPage5);
  LANTERN_CALLABLE(ShowPage6);
  LANTERN_CALLABLE(ShowPage7);
  LANTERN_CALLABLE(ShowPage8);
  LANTERN_CALLABLE(ShowDetail1);
  LANTERN_CALLABLE(ShowDetail2);
  LANTERN_CALLABLE(ShowDetail3);
  LANTERN_CALLABLE(ShowDetail4);
  LANTERN_CALLABLE(ShowDetail5);
  LANTERN_CALLABLE(ShowDetail6);
}

}  // namespace progress
