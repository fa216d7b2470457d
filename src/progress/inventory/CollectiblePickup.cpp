#include "progress/inventory/CollectiblePickup.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"

#include <fmt/format.h>

namespace progress {

void CollectiblePickup::Take() {
  std::string_view key = LevelFlowKeys::CollectibleFlagKey(flag);
  if (key.empty()) {
    engine::Debug::LogError(fmt::format(kNoFlagFormat, ToString(), flag));
    return;
  }
  ClickSound::Play(clickSource, pickupClip);
  shownFirst->SetActive(true);
  shownSecond->SetActive(true);
  engine::PlayerPrefs::SetInt(key, 1);
  engine::Debug::Log(fmt::format(kTakenFormat, ToString(), flag));
  hiddenOnPickup->SetActive(false);
}

LANTERN_REGISTER(CollectiblePickup) {
  t.Field("flag", &CollectiblePickup::flag);
  t.Field("hiddenOnPickup", &CollectiblePickup::hiddenOnPickup);
  t.Field("shownFirst", &CollectiblePickup::shownFirst);
  t.Field("shownSecond", &CollectiblePickup::shownSecond);
  t.Field("pickupClip", &CollectiblePickup::pickupClip);
  t.Field("clickSource", &CollectiblePickup::clickSource);
  t.Method<&CollectiblePickup::Take>("Take");
}

}  // namespace progress
