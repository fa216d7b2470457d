#pragma once
// Gives the touch UI a sense of inertia: a list of UI transforms moves a little against the
// player's look and movement input and springs back to its rest pose, swells while the player
// walks forward or runs, and is nudged at every step of the first-person view bob. The rest pose
// is captured again whenever the touch UI root refreshes.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "player/FirstPersonCamera.h"

#include <vector>

namespace touch_hud {

class TouchUiRoot;

class HudSway : public engine::Behaviour {
  LANTERN_OBJECT(HudSway, engine::Behaviour)

  static constexpr float kRunSwell = 2.0f;
  static constexpr float kSwellRate = 0.25f;

  bool stepKick = true;
  float returnSpeed = 10;
  float swayFactor = 0.5f;
  std::vector<engine::Ref<engine::Transform>> swayTransforms;

  void Awake() override;
  virtual void CaptureRest();
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnBobStep();
  virtual void SwayStep();
  void Update() override { SwayStep(); }

  const std::vector<engine::Vector3>& RestPositions() const { return restPositions; }

 protected:
  std::vector<engine::Vector3> restPositions;
  std::vector<engine::Vector3> restScales;
  engine::Ref<player::FirstPersonCamera> firstPersonCamera;
  engine::Ref<TouchUiRoot> root;
};

}  // namespace touch_hud
