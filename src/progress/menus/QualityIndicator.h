#pragma once
// Restores the quality buttons' highlight from the stored setting when its scene starts; with no
// setting stored (0) the markers keep their scene states.

#include "progress/menus/QualityMarkers.h"

namespace progress {

class QualityIndicator : public QualityMarkers {
  LANTERN_OBJECT(QualityIndicator, QualityMarkers)

  void Start() override;
};

}  // namespace progress
