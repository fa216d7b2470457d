/*
 * Turns a level into a sensitivity pair and writes it to the look pad by class and field name.
 * Start only applies the stored level; the three setters apply and save through Choose.
 */
#include "progress/menus/SensitivityOption.h"

#include "engine/math/Vector2.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflection/Type.h"

namespace progress {

namespace {

struct SensitivityLevel {
  float horizontal;
  float vertical;
};
// The stored level is the index, so reordering these pairs would change what saved choices mean;
// level 1 gives x 0.45 and y 0.3.
constexpr SensitivityLevel kLevels[] = {{0.3f, 0.2f}, {0.45f, 0.3f}, {0.7f, 0.6f}};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

}  // namespace

void SensitivityOption::Start() { Apply(engine::PlayerPrefs::GetInt(kSensitivityKey)); }

void SensitivityOption::SetLow() { Choose(0); }
void SensitivityOption::SetMedium() { Choose(1); }
void SensitivityOption::SetHigh() { Choose(2); }

void SensitivityOption::Apply(int level) const {
  if (level < 0 || level >= kLevelCount || !lookPadObject) return;
  engine::Component* pad = lookPadObject->GetComponent(kLookPadClass);
  const engine::FieldInfo* field = pad != nullptr ? pad->GetType().FindField(kLookPadSensitivityField) : nullptr;
  if (field == nullptr) return;
  field->Set(pad, engine::Value(engine::Vector2(kLevels[level].horizontal, kLevels[level].vertical)));
}

void SensitivityOption::Choose(int level) const {
  Apply(level);
  // Saved even when Apply found no pad, so a later scene that has one picks the choice up.
  engine::PlayerPrefs::SetInt(kSensitivityKey, level);
}

LANTERN_REGISTER(SensitivityOption) {
  LANTERN_FIELD(lookPadObject);
  LANTERN_CALLABLE(SetLow);
  LANTERN_CALLABLE(SetMedium);
  LANTERN_CALLABLE(SetHigh);
}

}  // namespace progress
