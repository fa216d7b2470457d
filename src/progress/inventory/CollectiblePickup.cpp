/*
 * Marks one collectible as found when it is used: Take turns the number into a prefs key first, so
 * a number without a key changes nothing in the scene or the prefs.
 */
#include "progress/inventory/CollectiblePickup.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/input/UseMessages.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"

#include <fmt/core.h>

namespace progress {

void CollectiblePickup::Take() {
  std::string_view key = LevelFlowKeys::CollectibleFlagKey(flag);
  if (key.empty()) {
    engine::Debug::LogError(fmt::format(kNoFlagFormat, ToString(), flag));
    return;
  }
  ClickSound::Play(clickSource, pickupClip);
  // Neither object is checked for null. The flag is written after them, so a failure here leaves
  // the collectible unfound.
  shownFirst->SetActive(true);
  shownSecond->SetActive(true);
  engine::PlayerPrefs::SetInt(key, 1);
  engine::Debug::Log(fmt::format(kTakenFormat, ToString(), flag));
  hiddenOnPickup->SetActive(false);
}

LANTERN_REGISTER(CollectiblePickup) {
  LANTERN_FIELD(flag);
  LANTERN_FIELD(hiddenOnPickup);
  LANTERN_FIELD(shownFirst);
  LANTERN_FIELD(shownSecond);
  LANTERN_FIELD(pickupClip);
  LANTERN_FIELD(clickSource);
  LANTERN_CALLABLE(Take);
  LANTERN_CALLABLE_ALIAS(Take, engine::UseMessages::kUse);
}

}  // namespace progress
