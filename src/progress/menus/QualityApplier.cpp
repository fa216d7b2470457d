/*
 * Start matches the stored setting against the table's rows and hands the match to Apply, which
 * the public handlers call directly with a fixed row.
 */
#include "progress/menus/QualityApplier.h"

#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/LevelFlowKeys.h"

#include <fmt/core.h>

namespace progress {

void QualityApplier::Start() {
  for (const QualityRow& row : QualityTable::kRows)
    if (engine::PlayerPrefs::GetInt(LevelFlowKeys::kQualityKey) == row.setting) Apply(row);
}

// Row 2, for example, switches the first detail off and the second detail and the light on.
void QualityApplier::Apply(const QualityRow& row) {
  detailFirst->SetActive(row.detailFirst);
  detailSecond->SetActive(row.detailSecond);
  auto* effect = effectHolder->gameObject()->GetComponent<Effect>();
  // Both details have switched by now; the light is required even for rows that turn it off.
  if (effect == nullptr)
    throw engine::NullReferenceException(
        fmt::format("{} has no {} to switch", effectHolder->gameObject()->ToString(), Effect::StaticType().Name()));
  effect->SetEnabled(row.effectOn);
}

LANTERN_REGISTER(QualityApplier) {
  LANTERN_FIELD(effectHolder);
  LANTERN_FIELD(detailFirst);
  LANTERN_FIELD(detailSecond);
  LANTERN_CALLABLE(ApplyQuality4);
  LANTERN_CALLABLE(ApplyQuality3);
  LANTERN_CALLABLE(ApplyQuality2);
  LANTERN_CALLABLE(ApplyQuality1);
}

}  // namespace progress
