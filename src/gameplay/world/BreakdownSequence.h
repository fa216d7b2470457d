#pragma once
// A scripted power failure: on the first-person hub's ExtraAction the named lamp sags and dims,
// its light stops pulsing high, the player hears the breakdown, the view quakes, this object's own
// hum winds down, and three seconds later the object is sent Die. It can run again once those
// three seconds are over; the lamp is put back only when this component is next enabled.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/world/LightPulse.h"

namespace gameplay {

class BreakdownSequence : public engine::Behaviour {
  LANTERN_OBJECT(BreakdownSequence, engine::Behaviour)

  static constexpr const char* kLampName = "Breakdown Lamp";
  static constexpr const char* kEndMethod = "EndBreakdown";
  static constexpr float kDuration = 3;  // seconds from the breakdown to Die
  static constexpr engine::Vector3 kLampSag{0, -0.02f, 0};
  static constexpr engine::Vector3 kQuake{0.05f, 0.05f, 10};  // horizontal, vertical, seconds
  static constexpr float kDimmedShare = 0.2f;  // of the lamp's rest colour, every channel
  static constexpr float kDimRate = 1.5f;
  static constexpr float kPitchDropRate = 0.35f;  // per second
  static constexpr float kBrokenPulseMax = 2.5f;

  engine::Ref<engine::AudioClip> BreakdownSound;
  bool BrokenDown = false;
  engine::Vector3 LampRestPosition;
  engine::Color LampRestColor;
  float PulseRestMax = 0;

  void Awake() override;
  // A hub on a root later in the scene file is not yet active at awake: it is looked for again.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Runs the sequence unless it is running.
  void BreakDown();
  void EndBreakdown();

  // Hub handler.
  void OnMessage_ExtraAction() { BreakDown(); }

  // The lamp, looked up by name once.
  engine::GameObject* Lamp();
  engine::Renderer* LampRenderer();

 private:
  void FindHub();

  engine::Ref<framework::FirstPersonEventHub> hub_;
  engine::Ref<LightPulse> pulse_;
  engine::Ref<engine::AudioSource> player_audio_;
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<engine::Renderer> lamp_renderer_;
  bool lamp_renderer_looked_up_ = false;
  engine::Ref<engine::GameObject> lamp_;
  bool lamp_looked_up_ = false;
};

}  // namespace gameplay
