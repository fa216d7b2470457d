#include "progress/QualityIndicator.h"

#include "engine/PlayerPrefs.h"
#include "progress/LevelFlowKeys.h"
#include "progress/QualityTable.h"

namespace progress {

void QualityIndicator::Start() {
  int setting = engine::PlayerPrefs::GetInt(LevelFlowKeys::kQualityKey);
  if (QualityTable::Find(setting) != nullptr) ShowMarkers(setting);
}

LANTERN_REGISTER(QualityIndicator) {}

}  // namespace progress
