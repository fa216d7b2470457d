/*
 * Writes the first-run settings to the preferences store, applies the quality level and moves on
 * to the main menu behind a fade. Start checks the choice before the coroutine writes anything, so
 * a bad value leaves the store as it was.
 */
#include "progress/levels/FirstRunChoice.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/menus/QualityTable.h"
#include "progress/levels/SceneFlow.h"
#include "progress/levels/SceneTransitionFader.h"

#include <fmt/core.h>

namespace progress {

void FirstRunChoice::Start() {
  if (variantChoice != 1 && variantChoice != 2) {
    engine::Debug::LogError(fmt::format(kBadChoiceFormat, ToString(), variantChoice));
    return;
  }
  StartCoroutine(StoreAndLoad());
}

engine::Coroutine FirstRunChoice::StoreAndLoad() {
  using engine::PlayerPrefs;
  PlayerPrefs::SetInt(LevelFlowKeys::kQualityKey, kFirstRunQuality);
  // The stored setting and the engine's level are separate numbers, linked by the table. The table
  // must keep a row for kFirstRunQuality, as the result is used directly.
  engine::QualitySettings::SetCurrentLevel(
      static_cast<engine::QualityLevel>(QualityTable::Find(kFirstRunQuality)->engineLevel));
  SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  // Both values are set before the wait, so they are in place when the menu loads.
  PlayerPrefs::SetInt(LevelFlowKeys::kVariantChoiceKey, variantChoice);
  PlayerPrefs::SetInt(LevelFlowKeys::kFirstRunDoneKey, 1);
  co_await engine::WaitForSeconds(kWaitSeconds);
  co_await SceneFlow::LoadAsync(*this, FlowScenes::kMainMenu);
}

LANTERN_REGISTER(FirstRunChoice) { LANTERN_FIELD(variantChoice); }

}  // namespace progress
