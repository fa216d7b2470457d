#pragma once
// Switches a scene's quality-dependent content by the stored setting when the scene starts: two
// detail objects and one light (the build's quality-switched behaviour) on the object of
// `effectHolder`. The Apply handlers show a setting's content without touching the store.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "progress/menus/QualityTable.h"

namespace progress {

class QualityApplier : public engine::Behaviour {
  LANTERN_OBJECT(QualityApplier, engine::Behaviour)

  // The behaviour type the setting switches on `effectHolder`'s object.
  using Effect = engine::Light;

  engine::Ref<engine::Component> effectHolder;
  engine::Ref<engine::GameObject> detailFirst;
  engine::Ref<engine::GameObject> detailSecond;

  // Reads the key afresh for each of the four settings; a stored 0 (never chosen) changes nothing.
  void Start() override;

  void ApplyQuality1() { Apply(QualityTable::kRows[0]); }
  void ApplyQuality2() { Apply(QualityTable::kRows[1]); }
  void ApplyQuality3() { Apply(QualityTable::kRows[2]); }
  void ApplyQuality4() { Apply(QualityTable::kRows[3]); }

 private:
  // detailFirst, detailSecond, then the effect; a missing one ends it there.
  void Apply(const QualityRow& row);
};

}  // namespace progress
