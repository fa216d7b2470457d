/*
 * Builds the scene pieces the gameplay tests share: boxes, balls, floating bodies, short audio
 * clips, and a player with controller, event hub, motor, input, body collider and camera. The
 * probes beside them write down what reaches them, so a test can look back at which messages came
 * and when. The player is put together while inactive and handed back that way; a test adds its
 * own parts and then calls Activate.
 */
#include "gameplay/GameplayScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "framework/ComponentState.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/body/BodyAnimationDriver.h"
#include "gameplay/damage/PlayerDamageReceiver.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"
#include "player/FirstPersonMotor.h"
#include "support/EngineTest.h"

#include <cmath>

namespace gameplay_test {

using engine::GameObject;

std::filesystem::path DataDir() { return lantern_test::TestsDir() / "gameplay/data"; }

GameObject* Box(const char* name, const engine::Vector3& position, const engine::Vector3& size, int layer) {
  GameObject* box = weapon_test_rig::Box(name, position, size);
  box->SetLayer(layer);
  return box;
}

GameObject* Ball(const char* name, const engine::Vector3& position, float radius, int layer) {
  auto* ball = GameObject::Create(name);
  ball->SetLayer(layer);
  ball->transform()->SetPosition(position);
  ball->AddComponent<engine::SphereCollider>()->SetRadius(radius);
  return ball;
}

engine::Rigidbody* Floating(GameObject* object) {
  auto* body = object->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  return body;
}

// At 1000 samples a second one sample is a millisecond: 0.25 s becomes 250 samples. Rounding
// matters because a float product can land just below a whole number, and a plain cast would then
// lose a sample.
engine::AudioClip* Clip(const char* name, float seconds) {
  return engine::AudioClip::Create(name, static_cast<int>(std::lround(seconds * 1000)), 1, 1000);
}

// Storing the time rather than a count lets a test check both how often and when the message came.
void MessageProbe::Die() { dies.push_back(engine::Time::time()); }
void MessageProbe::Reset() { resets.push_back(engine::Time::time()); }

LANTERN_REGISTER(MessageProbe) {
  LANTERN_CALLABLE(Die);
  LANTERN_CALLABLE(Reset);
  LANTERN_CALLABLE(Damage);
}

void RecordingReceiver::Damage(const gameplay::DamageRecord& record) {
  // Recorded before the base class acts on it, so the entry stands whatever the damage does to the
  // object.
  records.push_back(record);
  DamageReceiver::Damage(record);
}

LANTERN_REGISTER(RecordingReceiver) {}

void HubProbe::OnEnable() {
  // The hub is looked up on the same object when the probe is enabled, so it has to be there by
  // then. Without one the probe attaches to nothing and reports no error.
  if (auto* hub = GetComponent<framework::EventHub>()) hub->AttachListener(this);
}

LANTERN_REGISTER(HubProbe) {
  LANTERN_CALLABLE(OnMessage_HudDamageFlash);
  LANTERN_CALLABLE(OnMessage_HeadImpact);
  LANTERN_CALLABLE(OnMessage_Stop);
}

PlayerRig PlayerRig::Begin(const char* name) {
  PlayerRig rig;
  weapon_test_rig::Floor(100);
  rig.object = GameObject::Create(name);
  // Switched off before the first component is added, so none of them wakes while the ones it may
  // look for are still missing.
  rig.object->SetActive(false);
  rig.controller = rig.object->AddComponent<engine::CharacterController>();
  rig.controller->SetHeight(1.8f);
  rig.hub = rig.object->AddComponent<framework::FirstPersonEventHub>();
  // The states the body asks the motor about for its top speeds, as a local player has them.
  rig.object->AddComponent<player::FirstPersonMotor>()->States = {
      framework::ComponentState("FirstPersonMotor", gameplay::BodyAnimationDriver::kRunState),
      framework::ComponentState("FirstPersonMotor", gameplay::BodyAnimationDriver::kCrouchState),
      framework::ComponentState("FirstPersonMotor", "Default")};
  rig.input = rig.object->AddComponent<player::FirstPersonInput>();
  rig.audio = rig.object->AddComponent<engine::AudioSource>();
  GameObject* body = GameObject::Create("Body");
  // The body has a layer of its own, apart from the player's root, so tests can hit it as the
  // damage code expects.
  body->SetLayer(gameplay::PlayerDamageReceiver::kBodyLayer);
  // The false keeps the local pose, so the body sits at the player's origin wherever the player is
  // moved.
  body->transform()->SetParent(rig.object->transform(), false);
  rig.body = body->AddComponent<engine::CapsuleCollider>();
  // As the first-person damage receiver does in the game: the controller would otherwise climb out
  // of its own body collider at every move, about a unit a frame.
  engine::Physics::IgnoreCollision(rig.controller, rig.body);
  GameObject* eye = GameObject::Create("Eye");
  eye->transform()->SetParent(rig.object->transform(), false);
  // The plain camera is added ahead of the first-person one, which shares its object.
  eye->AddComponent<engine::Camera>();
  rig.camera = eye->AddComponent<player::FirstPersonCamera>();
  return rig;
}

// Wakes the whole player at once, so whatever a test wants in place at the start must be added
// before this call. It is const because it changes the object, not the rig's pointers.
void PlayerRig::Activate() const { object->SetActive(true); }

}  // namespace gameplay_test
