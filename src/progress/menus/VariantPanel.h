#pragma once
// A menu panel whose content depends on the stored variant choice: opening it switches its
// collider on and shows `variantOne` for choice 1 and `variantTwo` otherwise (a store that never
// saw a choice shows `variantTwo`); closing switches the collider off and hides both.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

class VariantPanel : public engine::Behaviour {
  LANTERN_OBJECT(VariantPanel, engine::Behaviour)

  static constexpr float kClickVolume = 0.6f;

  // Its Collider is switched.
  engine::Ref<engine::GameObject> panelCollider;
  engine::Ref<engine::GameObject> variantOne;
  engine::Ref<engine::GameObject> variantTwo;
  engine::Ref<engine::AudioClip> openClip;
  engine::Ref<engine::AudioClip> closeClip;
  engine::Ref<engine::Component> clickSource;

  void OpenPanel();
  void ClosePanel();

 private:
  void SwitchCollider(bool enabled) const;
};

}  // namespace progress
