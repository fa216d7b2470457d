/*
 * Builds a floor and a half-assembled first-person player for the player tests. Begin makes the
 * root with its controller and hub and returns plain pointers to them; AddEye then hangs a camera
 * child under that root.
 */
#include "player/FirstPersonRig.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "framework/FirstPersonEventHub.h"
#include "player/FirstPersonCamera.h"

namespace player_test_rig {

engine::GameObject* Floor(const char* name, float side) {
  auto* floor = engine::GameObject::Create(name);
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({side, 1, side});
  return floor;
}

FirstPersonRig FirstPersonRig::Begin(const char* name) {
  FirstPersonRig rig;
  rig.object = engine::GameObject::Create(name);
  // Switched off before the first component goes on, so that the controller, the hub and whatever
  // the fixture adds are all in place when the fixture activates the object.
  rig.object->SetActive(false);
  rig.controller = rig.object->AddComponent<engine::CharacterController>();
  rig.controller->SetHeight(1.8f);
  rig.hub = rig.object->AddComponent<framework::FirstPersonEventHub>();
  return rig;
}

player::FirstPersonCamera* FirstPersonRig::AddEye(const char* name) const {
  auto* eye = engine::GameObject::Create(name);
  eye->transform()->SetParent(object->transform(), false);
  eye->AddComponent<engine::Camera>();
  return eye->AddComponent<player::FirstPersonCamera>();
}

}  // namespace player_test_rig
