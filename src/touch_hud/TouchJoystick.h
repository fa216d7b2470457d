#pragma once
// A screen-space joystick on a GUI texture: touches become a two-axis value in -1..1, a tap count
// and a touched state. As a stick, the texture follows the finger inside a box around its rest
// place; as a touch area, the value is the finger's offset from where it went down, relative to
// half the area. All joysticks of the scene know each other, so a finger that one takes is let go
// by any other that held it. The joystick movers read it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUITexture.h"
#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace touch_hud {

// The limits of a joystick texture's pixel position.
struct JoystickBoundary {
  engine::Vector2 lower;
  engine::Vector2 upper;
};

class TouchJoystick : public engine::Behaviour {
  LANTERN_OBJECT(TouchJoystick, engine::Behaviour)

  static constexpr int kNoFinger = -1;
  static constexpr float kHeldAreaAlpha = 0.15f;
  static constexpr float kRestAreaAlpha = 0.1f;

  bool isTouchArea = false;
  engine::Rect touchArea;
  engine::Vector2 deadZone;
  bool rescaleBeyondDeadZone = false;
  engine::Vector2 stickValue;
  int tapCounter = 0;
  int activeFingerId = kNoFinger;
  float tapWindowRemaining = 0;
  engine::Vector2 touchStartPosition;
  float touchStartTime = 0;

  static inline std::vector<engine::Ref<TouchJoystick>> allJoysticks;
  static inline bool joysticksCollected = false;
  static inline float tapWindowSeconds = 0.3f;

  void Start() override;
  void Update() override;
  void ResetStick();
  void DisableStick();
  bool IsTouched() const { return activeFingerId != kNoFinger; }
  void OnFingerTaken(int finger);
  // A loaded scene brings joysticks of its own, and the old ones are gone: collect them again.
  void OnLevelWasLoaded(int buildIndex) override;

  engine::Rect RestRect() const { return restRect; }
  const JoystickBoundary& KnobLimits() const { return knobLimits; }

 private:
  void Take(const engine::Touch& touch);
  void SetAlpha(float alpha);
  void ApplyDeadZone();

  engine::Ref<engine::GUITexture> guiTexture;
  engine::Rect restRect;
  JoystickBoundary knobLimits;
  engine::Vector2 halfSize;
  engine::Vector2 restCenter;
};

}  // namespace touch_hud
