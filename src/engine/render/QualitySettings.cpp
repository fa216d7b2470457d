/*
 * Holds the quality level as static state, kept within the names list, and returns it to the
 * default on a static reset.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Statics.h"

namespace engine {

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> levels = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  return levels;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  int last = static_cast<int>(names().size()) - 1;
  // The last index is 5, so 9 becomes 5 and -1 becomes 0.
  level_ = index < 0 ? 0 : (index > last ? last : index);
  expensive_ = applyExpensiveChanges;
}

void QualitySettings::Reset() {
  level_ = kDefaultLevel;
  expensive_ = false;
}

LANTERN_STATIC_RESET(QualitySettings) { QualitySettings::Reset(); }

}  // namespace engine
