/*
 * Passes the stored setting to the inherited ShowMarkers only when the table has it, because 0
 * would turn all four highlights off.
 */
#include "progress/menus/QualityIndicator.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/menus/QualityTable.h"

namespace progress {

void QualityIndicator::Start() {
  int setting = engine::PlayerPrefs::GetInt(LevelFlowKeys::kQualityKey);
  if (QualityTable::Find(setting) != nullptr) ShowMarkers(setting);
}

LANTERN_REGISTER(QualityIndicator) {}

}  // namespace progress
