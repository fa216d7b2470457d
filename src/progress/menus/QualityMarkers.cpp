/*
 * Works out all eight marker states from the setting alone, so the previous choice need not be
 * known.
 */
#include "progress/menus/QualityMarkers.h"

namespace progress {

// Setting 2 shows highlight2 with normal1, normal3 and normal4; a number outside 1 to 4 shows four
// plain looks.
void QualityMarkers::ShowMarkers(int setting) {
  highlight4->SetActive(setting == 4);
  highlight3->SetActive(setting == 3);
  highlight2->SetActive(setting == 2);
  highlight1->SetActive(setting == 1);
  normal4->SetActive(setting != 4);
  normal3->SetActive(setting != 3);
  normal2->SetActive(setting != 2);
  normal1->SetActive(setting != 1);
}

LANTERN_REGISTER(QualityMarkers) {
  LANTERN_FIELD(highlight4);
  LANTERN_FIELD(highlight3);
  LANTERN_FIELD(highlight2);
  LANTERN_FIELD(highlight1);
  LANTERN_FIELD(normal4);
  LANTERN_FIELD(normal3);
  LANTERN_FIELD(normal2);
  LANTERN_FIELD(normal1);
}

}  // namespace progress
