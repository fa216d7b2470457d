#pragma once
// The player's body as the body tests put it together: a player root with the first-person hub
// and a probe answering the player's values that the body reads, and under it a body model with
// an Animator playing a controller of the body's parameters and a chain of bones from the hips up
// to the head. The rig stays inactive until the test wakes it, as a scene would.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Value.h"
#include "framework/FirstPersonEventHub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace body_test_rig {

// Answers the values of the player that no component of the body tests owns.
class BodyProbe : public engine::Behaviour {
  LANTERN_OBJECT(BodyProbe, engine::Behaviour)

  bool firstPerson = false;
  bool locallyControlled = false;
  engine::Vector2 rotation;  // pitch, yaw
  engine::Vector3 velocity;
  engine::Vector3 throttle;
  engine::Vector2 moveInput;
  engine::Value platform;
  int weaponIndex = 0;
  int weaponType = 0;
  int weaponGrip = 0;
  engine::Vector3 aim{0, 0, 1};
  std::vector<std::string> hudTexts;

  void OnEnable() override;
  bool OnGet_FirstPersonView() { return firstPerson; }
  bool OnGet_BodyYawTracking() { return locallyControlled; }
  engine::Vector2 OnGet_Rotation() { return rotation; }
  void OnSet_Rotation(engine::Vector2 v) { rotation = v; }
  engine::Vector3 OnGet_Velocity() { return velocity; }
  engine::Vector3 OnGet_MotorThrottle() { return throttle; }
  engine::Vector2 OnGet_MoveInput() { return moveInput; }
  engine::Value OnGet_Platform() { return platform; }
  int OnGet_CurrentWeaponIndex() { return weaponIndex; }
  int OnGet_CurrentWeaponType() { return weaponType; }
  int OnGet_CurrentWeaponGrip() { return weaponGrip; }
  engine::Vector3 OnGet_AimingDirection() { return aim; }
  void OnMessage_HudText(engine::Value text);
};

// Answers only the view mode and the current weapon's number and type, for players whose motor
// and camera answer the rest.
class ViewProbe : public engine::Behaviour {
  LANTERN_OBJECT(ViewProbe, engine::Behaviour)

  bool firstPerson = true;
  int weaponIndex = 0;
  int weaponType = 0;

  void OnEnable() override;
  bool OnGet_FirstPersonView() { return firstPerson; }
  int OnGet_CurrentWeaponIndex() { return weaponIndex; }
  int OnGet_CurrentWeaponType() { return weaponType; }
};

// A chain of `count` bones under the parent, from the hips (1 above it) up to the head, 0.2 apart.
std::vector<engine::GameObject*> BoneChain(engine::GameObject* parent, int count);

// A controller declaring the body's 21 parameters and posing a BoneChain of `bones`; with
// `asTriggers` every parameter is a trigger, so that each write of another type names its
// parameter in a warning line.
engine::AnimatorController* BodyController(bool asTriggers = false, int bones = 3);

struct BodyRig {
  // A player at the origin with `bones` bones from the hips (at 1 above the body) up to the head,
  // 0.2 apart; the body has its Animator but no driver yet.
  static BodyRig Begin(int bones = 3);
  template <typename T>
  T* AddDriver() {
    T* driver = body->AddComponent<T>();
    driver->TopBone = bones.back();
    driver->BottomBone = bones.front();
    return driver;
  }
  void Wake() const { player->SetActive(true); }

  engine::GameObject* player = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  BodyProbe* probe = nullptr;
  engine::GameObject* body = nullptr;
  engine::Animator* animator = nullptr;
  std::vector<engine::GameObject*> bones;  // hips first, head last
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance, float tag) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << tag;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << tag;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << tag;
}

// A child object of the parent at the local position.
engine::GameObject* Child(const char* name, engine::GameObject* parent, const engine::Vector3& localPosition);

}  // namespace body_test_rig
