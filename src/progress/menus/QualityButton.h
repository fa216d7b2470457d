#pragma once
// One quality button per setting (1 best to 4 lowest): clicks, sets the engine's level, stores the
// setting and moves the highlight to itself. Choosing the stored setting again applies it again.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progress/menus/QualityMarkers.h"

namespace progress {

class QualityButton : public QualityMarkers {
  LANTERN_OBJECT(QualityButton, QualityMarkers)

  static constexpr const char* kNoSettingFormat = "{}: setting {} is not a quality setting (1 to 4); nothing changed";

  int setting = 1;
  engine::Ref<engine::AudioClip> clickClip;
  engine::Ref<engine::Component> clickSource;

  void Select();
};

}  // namespace progress
