#pragma once
// Limits how long the player can keep running: a value drains while the player hub's Run activity
// runs and refills while it does not. When it runs out the run is stopped, the winded effect is
// switched on for a while and a sound plays; the run can start again only once enough has
// refilled (the hub asks CanStart_Run, its start condition, by the hub's handler-name rule).

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/PlayerEventHub.h"

namespace interaction {

class ActivityLimit : public engine::Behaviour {
  LANTERN_OBJECT(ActivityLimit, engine::Behaviour)

  engine::Ref<engine::GameObject> effectObject;
  engine::Ref<engine::Component> soundSource;
  engine::Ref<engine::AudioClip> exhaustedClip;
  float maxValue = 10;
  // Also the seconds the effect stays on.
  float refillRate = 1.0f;
  float minValueToStart = 2.0f;

  engine::Ref<framework::PlayerEventHub> playerHub;
  float currentValue = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool CanStart_Run();

 private:
  void Exhaust();
  engine::Coroutine EffectRoutine(float seconds);
  void SetEffect(bool enabled);
};

}  // namespace interaction
