/*
 * Builds the player, floor and boxes that weapon tests stand on, and connects the probes that
 * answer for missing components. WeaponRig::Begin() assembles the root, its controller, hub and
 * probe and the two cameras while the root is inactive. The test then adds weapons through Child()
 * and activates the player, at which point the probes attach themselves to the hub. BodyDriver
 * moves the controller during physics steps.
 */
#include "gameplay/WeaponRig.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/EventHub.h"

namespace weapon_test_rig {

// Without a hub on the same object the probe stays unattached and answers nothing, with no error.
void PlayerProbe::OnEnable() {
  if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
}

LANTERN_REGISTER(PlayerProbe) {
  LANTERN_CALLABLE(OnGet_FirstPersonView);
  LANTERN_CALLABLE(OnSet_FirstPersonView);
  LANTERN_CALLABLE(OnGet_LookInputRaw);
  LANTERN_CALLABLE(OnGet_Rotation);
  LANTERN_CALLABLE(OnGet_BodyYaw);
  LANTERN_CALLABLE(OnGet_LookPoint);
  LANTERN_CALLABLE(OnGet_AimDirection);
  LANTERN_CALLABLE(OnGet_QuakeForce);
  LANTERN_CALLABLE(OnGet_BodyYawTracking);
  LANTERN_CALLABLE(OnGet_FireAllowed);
  LANTERN_CALLABLE(OnFailStart_SetWeapon);
  LANTERN_CALLABLE(OnGet_CurrentWeaponAmmoCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponReloadDuration);
  LANTERN_CALLABLE(OnAttempt_Fire);
  LANTERN_CALLABLE(OnMessage_ToggleView);
}

void CurrentWeaponProbe::OnEnable() {
  if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
}

LANTERN_REGISTER(CurrentWeaponProbe) {
  LANTERN_CALLABLE(OnGet_CurrentWeaponName);
  LANTERN_CALLABLE(OnGet_CurrentWeaponType);
}

// Needs a controller on the same object. With velocity (2, 0, 0), press 0.5 and a 0.02 s step the
// move is (0.04, -0.01, 0).
void BodyDriver::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  GetComponent<engine::CharacterController>()->Move((velocity + engine::Vector3(0, -press, 0)) * dt);
}

LANTERN_REGISTER(BodyDriver) {}

engine::GameObject* Box(const char* name, engine::Vector3 position, engine::Vector3 size, bool trigger) {
  auto* box = engine::GameObject::Create(name);
  box->transform()->SetPosition(position);
  auto* collider = box->AddComponent<engine::BoxCollider>();
  collider->SetSize(size);
  collider->SetIsTrigger(trigger);
  return box;
}

// Centred at y = -0.5 with a height of 1, it spans -1 to 0.
engine::GameObject* Floor(float side) { return Box("floor", {0, -0.5f, 0}, {side, 1, side}); }

// The renderer is added here so that AddWeapon() can put the weapon on an object that already has
// one.
engine::GameObject* WeaponRig::Child(const std::string& name, engine::GameObject* parent) {
  auto* child = engine::GameObject::Create(name);
  child->transform()->SetParent(parent->transform(), false);
  child->AddComponent<engine::MeshRenderer>();
  return child;
}

WeaponRig WeaponRig::Begin() {
  WeaponRig rig;
  rig.player = engine::GameObject::Create("Player");
  rig.player->SetActive(false);
  rig.controller = rig.player->AddComponent<engine::CharacterController>();
  // Half of 1.8 is 0.9, so the centre set below leaves the capsule's lower end one skin width
  // above the root.
  rig.controller->SetHeight(1.8f);
  // Feet at the root: the body stands on a floor at y = 0 without being pushed out of it.
  rig.controller->SetCenter({0, 0.9f + rig.controller->skinWidth(), 0});
  rig.hub = rig.player->AddComponent<framework::FirstPersonEventHub>();
  rig.probe = rig.player->AddComponent<PlayerProbe>();
  rig.camera = engine::GameObject::Create("Camera");
  rig.camera->transform()->SetParent(rig.player->transform(), false);
  rig.camera->transform()->SetLocalPosition({0, 1.6f, 0});
  rig.camera->SetTag(engine::Camera::kMainCameraTag);
  rig.camera->AddComponent<engine::Camera>();
  rig.weaponCamera = engine::GameObject::Create("WeaponCamera");
  rig.weaponCamera->transform()->SetParent(rig.camera->transform(), false);
  rig.weaponCamera->AddComponent<engine::Camera>();
  // The rig holds plain pointers and frees nothing, so the objects last until the player is
  // destroyed.
  return rig;
}

}  // namespace weapon_test_rig
