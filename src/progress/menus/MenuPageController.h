#pragma once
// Switches the menu's pages (three or eight) by showing one and hiding the rest, with a click. The
// third page is the collection page: opening it shows the marker of every collectible found, and
// six detail views open one collectible each.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace progress {

class MenuPageController : public engine::Behaviour {
  LANTERN_OBJECT(MenuPageController, engine::Behaviour)

  static constexpr int kCollectionPage = 3;
  static constexpr int kDetailCount = 6;

  // 3 or 8 page objects, in page order from 1.
  std::vector<engine::Ref<engine::GameObject>> pages;
  // Marker n stands for collectible flag n.
  std::vector<engine::Ref<engine::GameObject>> markers;
  engine::Ref<engine::AudioClip> pageClip;
  engine::Ref<engine::AudioClip> detailClip;
  engine::Ref<engine::Component> clickSource;
  engine::Ref<engine::GameObject> detailHidden;
  engine::Ref<engine::GameObject> detailShown;
  // View n for collectible n.
  std::vector<engine::Ref<engine::GameObject>> details;

  // Hides the markers, then every page but the collection page, which keeps its scene state.
  void HideAll();
  void Start() override { HideAll(); }

  void ShowPage1() { ShowPage(1); }
  void ShowPage2() { ShowPage(2); }
  // Also shows the markers of the flags stored as 1; it never hides one.
  void ShowPage3() { ShowPage(3); }
  void ShowPage4() { ShowPage(4); }
  void ShowPage5() { ShowPage(5); }
  void ShowPage6() { ShowPage(6); }
  void ShowPage7() { ShowPage(7); }
  void ShowPage8() { ShowPage(8); }
  void ShowDetail1() { ShowDetail(1); }
  void ShowDetail2() { ShowDetail(2); }
  void ShowDetail3() { ShowDetail(3); }
  void ShowDetail4() { ShowDetail(4); }
  void ShowDetail5() { ShowDetail(5); }
  void ShowDetail6() { ShowDetail(6); }

 private:
  // A page past the configured ones is an out-of-range error after the click.
  void ShowPage(int n);
  void ShowDetail(int n);
};

}  // namespace progress
