/*
 * Puts together in code the player that the body tests run against. Begin creates it inactive,
 * hangs a body model and its bone chain under it, and gives the Animator a controller parsed from
 * JSON text built here. The bone objects and the controller's paths take their names from one
 * helper, so the two match only when built with the same count. A probe attaches itself to the
 * event hub on its own object once it is enabled.
 */
#include "gameplay/BodyRig.h"

#include "engine/core/Transform.h"
#include "framework/EventHub.h"
#include "gameplay/body/BodyAnimatorParameters.h"

#include <string>

namespace body_test_rig {

using P = gameplay::BodyAnimatorParameters;

void BodyProbe::OnEnable() {
  if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
}

void BodyProbe::OnMessage_HudText(engine::Value text) {
  if (const auto* s = text.TryAs<std::string>()) hudTexts.push_back(*s);
}

LANTERN_REGISTER(BodyProbe) {
  LANTERN_CALLABLE(OnGet_FirstPersonView);
  LANTERN_CALLABLE(OnGet_BodyYawTracking);
  LANTERN_CALLABLE(OnGet_Rotation);
  LANTERN_CALLABLE(OnSet_Rotation);
  LANTERN_CALLABLE(OnGet_Velocity);
  LANTERN_CALLABLE(OnGet_MotorThrottle);
  LANTERN_CALLABLE(OnGet_MoveInput);
  LANTERN_CALLABLE(OnGet_Platform);
  LANTERN_CALLABLE(OnGet_CurrentWeaponIndex);
  LANTERN_CALLABLE(OnGet_CurrentWeaponType);
  LANTERN_CALLABLE(OnGet_CurrentWeaponGrip);
  LANTERN_CALLABLE(OnGet_AimingDirection);
  LANTERN_CALLABLE(OnMessage_HudText);
}

namespace {

std::string BoneName(int index, int count) {
  // Index 0 is tested first, so a count of 1 gives Hips and no Head; a count of 3 gives Hips,
  // Spine1, Head.
  return index == 0 ? "Hips" : (index == count - 1 ? "Head" : "Spine" + std::to_string(index));
}

}  // namespace

void ViewProbe::OnEnable() {
  if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
}

LANTERN_REGISTER(ViewProbe) {
  LANTERN_CALLABLE(OnGet_FirstPersonView);
  LANTERN_CALLABLE(OnGet_CurrentWeaponIndex);
  LANTERN_CALLABLE(OnGet_CurrentWeaponType);
}

std::vector<engine::GameObject*> BoneChain(engine::GameObject* parent, int count) {
  std::vector<engine::GameObject*> bones;
  for (int i = 0; i < count; ++i) {
    // Overwriting the parent hangs each bone under the one before: with 3 bones the local heights
    // 1, 0.2 and 0.2 add up to a head 1.4 above the first parent.
    parent = Child(BoneName(i, count).c_str(), parent, engine::Vector3(0, i == 0 ? 1.0f : 0.2f, 0));
    bones.push_back(parent);
  }
  return bones;
}

engine::AnimatorController* BodyController(bool asTriggers, int bones) {
  std::string json = R"({"parameters": [)";
  bool first = true;
  for (const P::Entry& e : P::kAll) {
    if (!first) json += ", ";
    first = false;
    json += std::string(R"({"name": ")") + e.name + R"(", "type": ")" + (asTriggers ? "Trigger" : e.type) + R"("})";
  }
  json += R"(], "posedTransforms": [)";
  std::string path;
  for (int i = 0; i < bones; ++i) {
    // The path grows through the loop, so 3 bones give Hips, Hips/Spine1 and Hips/Spine1/Head,
    // counted from the object that carries the Animator.
    path += (i == 0 ? "" : "/") + BoneName(i, bones);
    json += (i == 0 ? "\"" : ", \"") + path + "\"";
  }
  json += R"(], "states": [{"name": "Idle", "length": 1, "loop": true}], "defaultState": "Idle"})";
  std::string error;
  return engine::AnimatorController::FromJson(json, "Body", error);
}

engine::GameObject* Child(const char* name, engine::GameObject* parent, const engine::Vector3& localPosition) {
  auto* child = engine::GameObject::Create(name);
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition(localPosition);
  return child;
}

BodyRig BodyRig::Begin(int bones) {
  BodyRig rig;
  rig.player = engine::GameObject::Create("Player");
  // Switched off before any component is added, so that the probe's OnEnable waits for Wake and
  // finds the hub in place.
  rig.player->SetActive(false);
  rig.hub = rig.player->AddComponent<framework::FirstPersonEventHub>();
  rig.probe = rig.player->AddComponent<BodyProbe>();
  rig.body = Child("Body", rig.player, engine::Vector3::zero());
  rig.animator = rig.body->AddComponent<engine::Animator>();
  rig.animator->SetRuntimeAnimatorController(BodyController(false, bones));
  rig.bones = BoneChain(rig.body, bones);
  return rig;
}

}  // namespace body_test_rig
