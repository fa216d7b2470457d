#pragma once
// Changes the stored variant choice behind a fade: clicks, fades out, and a second later swaps two
// scene objects, stores its choice and fades back in. Pressed twice within the second, it runs
// twice; both runs swap the same objects and store the same value.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

class VariantSwitchButton : public engine::Behaviour {
  LANTERN_OBJECT(VariantSwitchButton, engine::Behaviour)

  static constexpr float kWaitSeconds = 1.0f;
  static constexpr const char* kSwitchedFormat = "{}: variant choice {} stored";

  // 2 in the first configuration, 1 in the second.
  int variantChoice = 2;
  engine::Ref<engine::GameObject> offObject;
  engine::Ref<engine::GameObject> onObject;
  engine::Ref<engine::AudioClip> switchClip;
  engine::Ref<engine::Component> clickSource;

  void Switch();

 private:
  // A missing object leaves the screen faded out: the fade in comes last.
  engine::Coroutine FadeAndSwap();
};

}  // namespace progress
