#pragma once
// Turns the first-person hub's Quake activity into a shake vector for the camera: while the
// activity runs, a smooth random horizontal sway with now and then an upward jolt, fading out over
// its last second; the hub's QuakeForce value answers with it. It also lets a BombShake message
// (an explosion's) start a one-second quake of the message's strength.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/FirstPersonEventHub.h"

namespace player {

class ActivityShake : public engine::Behaviour {
  LANTERN_OBJECT(ActivityShake, engine::Behaviour)

  static constexpr const char* kBadArgument =
      "ActivityShake: the Quake activity started without a Vector3 argument (strength x, strength y, seconds); "
      "no shake";
  // At time scale 1, about three frames in ten get an upward jolt.
  static constexpr float kJoltChance = 0.3f;
  static constexpr float kJoltScale = 0.35f;
  // The noise speed: CenteredVector3 of one second of motion.
  static constexpr float kNoiseSpeed = 1;

  engine::Vector3 shake;  // the current output
  float endTime = 0;      // Time.time at which the shake has faded out
  engine::Vector2 strength;  // x horizontal, y vertical

  // The cached hub while it exists, else the first one in the scene (cached); null when none.
  framework::FirstPersonEventHub* Hub();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void UpdateShake();

  // The Quake activity's start handler (bound as OnStart_Quake): reads the argument and makes the
  // activity stop itself when the shake has faded.
  void OnShakeStart();
  // The QuakeForce value's getter and setter; the camera writes the value back with y changed.
  engine::Vector3 OnGet_QuakeForce() { return shake; }
  void OnSet_QuakeForce(engine::Vector3 value) { shake = value; }
  // Bound to the BombShake message (as OnMessage_BombShake): a one-second quake of half the
  // strength both ways; refused, with nothing changed, while a quake runs.
  void ShakeForStrength(float amount);

 private:
  engine::Ref<framework::FirstPersonEventHub> hub_;
};

}  // namespace player
