/*
 * Validates the button's setting, then clicks, sets the engine level, stores the setting and moves
 * the highlight, in that order.
 */
#include "progress/menus/QualityButton.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/menus/QualityTable.h"

#include <fmt/core.h>

namespace progress {

void QualityButton::Select() {
  const QualityRow* row = QualityTable::Find(setting);
  // Leaves before the first side effect, so a bad scene value never reaches the store.
  if (row == nullptr) {
    engine::Debug::LogError(fmt::format(kNoSettingFormat, ToString(), setting));
    return;
  }
  ClickSound::Play(clickSource, clickClip);
  // The property form, which applies the expensive changes too.
  engine::QualitySettings::SetCurrentLevel(static_cast<engine::QualityLevel>(row->engineLevel));
  // Stores the setting, not the engine level: setting 4 selects level 0 but is saved as 4.
  engine::PlayerPrefs::SetInt(LevelFlowKeys::kQualityKey, setting);
  ShowMarkers(setting);
}

LANTERN_REGISTER(QualityButton) {
  LANTERN_FIELD(setting);
  LANTERN_FIELD(clickClip);
  LANTERN_FIELD(clickSource);
  LANTERN_CALLABLE(Select);
}

}  // namespace progress
