#include "progress/menus/SensitivityOption.h"

#include "engine/prefs/PlayerPrefs.h"
#include "touch_hud/TouchLookPad.h"

namespace progress {

namespace {

struct SensitivityLevel {
  float horizontal;
  float vertical;
};
constexpr SensitivityLevel kLevels[] = {{0.3f, 0.2f}, {0.45f, 0.3f}, {0.7f, 0.6f}};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

}  // namespace

void SensitivityOption::Start() { Apply(engine::PlayerPrefs::GetInt(kSensitivityKey)); }

void SensitivityOption::SetLow() { Choose(0); }
void SensitivityOption::SetMedium() { Choose(1); }
void SensitivityOption::SetHigh() { Choose(2); }

void SensitivityOption::Apply(int level) const {
  if (level < 0 || level >= kLevelCount || !lookPadObject) return;
  auto* pad = lookPadObject->GetComponent<touch_hud::TouchLookPad>();
  if (pad == nullptr) return;
  pad->horizontalSensitivity = kLevels[level].horizontal;
  pad->verticalSensitivity = kLevels[level].vertical;
}

void SensitivityOption::Choose(int level) const {
  Apply(level);
  engine::PlayerPrefs::SetInt(kSensitivityKey, level);
}

LANTERN_REGISTER(SensitivityOption) {
  LANTERN_FIELD(lookPadObject);
  LANTERN_CALLABLE(SetLow);
  LANTERN_CALLABLE(SetMedium);
  LANTERN_CALLABLE(SetHigh);
}

}  // namespace progress
