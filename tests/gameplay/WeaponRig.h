#pragma once
// The player the weapon tests put together by hand: a root with a 1.8 high character controller,
// the first-person hub and a probe that answers the player's values no component of these tests
// owns; under it a camera tagged as the main one, with a weapon camera as its child. The rig stays
// inactive until the test has added its weapons, so the whole player wakes as a scene would.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "framework/FirstPersonEventHub.h"

#include <gtest/gtest.h>

#include <string>

namespace weapon_test_rig {

// The view mode, the look input and angles, the body's yaw, the gaze point, the camera's aim, the
// quake's force, who controls the player and the current weapon's ammunition; counts the fire
// attempts and the refused weapon switches.
class PlayerProbe : public engine::Behaviour {
  LANTERN_OBJECT(PlayerProbe, engine::Behaviour)
  bool firstPerson = true;
  engine::Vector2 lookInput;
  engine::Vector2 rotation;  // pitch, yaw
  float bodyYaw = 0;
  engine::Vector3 lookPoint;
  engine::Vector3 aim{0, 0, 1};
  engine::Vector3 quakeForce;
  bool locallyControlled = true;
  bool remoteFire = false;
  int loadedUnits = 1;
  float reloadDuration = 1;
  int fireAttempts = 0;
  int refusedSwitches = 0;

  void OnEnable() override;
  bool OnGet_FirstPersonView() { return firstPerson; }
  void OnSet_FirstPersonView(bool v) { firstPerson = v; }
  engine::Vector2 OnGet_LookInputRaw() { return lookInput; }
  engine::Vector2 OnGet_Rotation() { return rotation; }
  float OnGet_BodyYaw() { return bodyYaw; }
  engine::Vector3 OnGet_LookPoint() { return lookPoint; }
  engine::Vector3 OnGet_AimDirection() { return aim; }
  engine::Vector3 OnGet_QuakeForce() { return quakeForce; }
  bool OnGet_BodyYawTracking() { return locallyControlled; }
  bool OnGet_FireAllowed() { return remoteFire; }
  void OnFailStart_SetWeapon() { ++refusedSwitches; }
  int OnGet_CurrentWeaponAmmoCount() { return loadedUnits; }
  float OnGet_CurrentWeaponReloadDuration() { return reloadDuration; }
  bool OnAttempt_Fire() {
    ++fireAttempts;
    return true;
  }
  // Flips the view as the camera's toggle would, for players without a first-person camera.
  void OnMessage_ToggleView() { firstPerson = !firstPerson; }
};

// Answers the current weapon's name and type where no selector does.
class CurrentWeaponProbe : public engine::Behaviour {
  LANTERN_OBJECT(CurrentWeaponProbe, engine::Behaviour)
  std::string name;
  int type = 1;

  void OnEnable() override;
  std::string OnGet_CurrentWeaponName() { return name; }
  int OnGet_CurrentWeaponType() { return type; }
};

// Moves the controller at `velocity` every physics step, pressed down onto whatever is below.
class BodyDriver : public engine::Behaviour {
  LANTERN_OBJECT(BodyDriver, engine::Behaviour)
  engine::Vector3 velocity;
  float press = 0.5f;  // downward speed that keeps the body on the ground

  void FixedUpdate() override;
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A box `side` wide and deep and 1 high, whose top is at y = 0.
engine::GameObject* Floor(float side);
engine::GameObject* Box(const char* name, engine::Vector3 position, engine::Vector3 size, bool trigger = false);

struct WeaponRig {
  static WeaponRig Begin();

  // A child of `parent` with a mesh renderer and then the weapon component.
  template <typename T>
  T* AddWeapon(const std::string& name, engine::GameObject* parent) const {
    return Child(name, parent)->AddComponent<T>();
  }
  static engine::GameObject* Child(const std::string& name, engine::GameObject* parent);

  engine::GameObject* player = nullptr;
  engine::CharacterController* controller = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  PlayerProbe* probe = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* weaponCamera = nullptr;
};

}  // namespace weapon_test_rig
