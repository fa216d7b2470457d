#include "progress/QualityButton.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/QualitySettings.h"
#include "progress/ClickSound.h"
#include "progress/LevelFlowKeys.h"
#include "progress/QualityTable.h"

#include <fmt/format.h>

namespace progress {

void QualityButton::Select() {
  const QualityRow* row = QualityTable::Find(setting);
  if (row == nullptr) {
    engine::Debug::LogError(fmt::format(kNoSettingFormat, ToString(), setting));
    return;
  }
  ClickSound::Play(clickSource, clickClip);
  // The property form, which applies the expensive changes too.
  engine::QualitySettings::SetCurrentLevel(static_cast<engine::QualityLevel>(row->engineLevel));
  engine::PlayerPrefs::SetInt(LevelFlowKeys::kQualityKey, setting);
  ShowMarkers(setting);
}

LANTERN_REGISTER(QualityButton) {
  t.Field("setting", &QualityButton::setting);
  t.Field("clickClip", &QualityButton::clickClip);
  t.Field("clickSource", &QualityButton::clickSource);
  t.Method<&QualityButton::Select>("Select");
}

}  // namespace progress
