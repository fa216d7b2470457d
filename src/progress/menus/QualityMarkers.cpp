#include "progress/menus/QualityMarkers.h"

namespace progress {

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
  t.Field("highlight4", &QualityMarkers::highlight4);
  t.Field("highlight3", &QualityMarkers::highlight3);
  t.Field("highlight2", &QualityMarkers::highlight2);
  t.Field("highlight1", &QualityMarkers::highlight1);
  t.Field("normal4", &QualityMarkers::normal4);
  t.Field("normal3", &QualityMarkers::normal3);
  t.Field("normal2", &QualityMarkers::normal2);
  t.Field("normal1", &QualityMarkers::normal1);
}

}  // namespace progress
