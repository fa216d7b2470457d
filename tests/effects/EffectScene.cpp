/*
 * Builds the objects that the effect tests fire and fly at, steps time in whole frames, and turns
 * collision reports into names that a test can compare as a list.
 */
#include "effects/EffectScene.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Primitives.h"

#include <cmath>

namespace effects_test {

using engine::GameObject;

void EffectTest::SetUp() {
  EngineTest::SetUp();
  engine::Application::SetFrameDelta(kFrame);
  // Effects move every frame and cast at once; the queries must see where things stand now.
  engine::Physics::SetAutoSyncTransforms(true);
}

// Rounds instead of truncating, since a float quotient meant to be 3 may fall just below it and
// lose a frame.
void EffectTest::Run(float seconds) { engine::Application::StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

GameObject* EffectTest::Box(const std::string& name, const engine::Vector3& at, const engine::Vector3& size) {
  GameObject* box = engine::CreatePrimitive(engine::PrimitiveType::Cube);
  box->SetName(name);
  box->transform()->SetPosition(at);
  box->transform()->SetLocalScale(size);
  return box;
}

GameObject* EffectTest::Child(const std::string& name, GameObject* parent) {
  auto* child = GameObject::Create(name);
  // With false the child keeps its local pose, so it starts at its parent's position even when the
  // root is away from the origin.
  child->transform()->SetParent(parent->transform(), false);
  return child;
}

effects::ProjectileEffectConfig* EffectTest::Effect(const std::string& name, const engine::Vector3& at) {
  auto* root = GameObject::Create(name);
  root->transform()->SetPosition(at);
  return root->AddComponent<effects::ProjectileEffectConfig>();
}

GameObject* EffectTest::Prefab(const std::string& name) {
  GameObject* prefab = GameObject::CreateAsset(name);
  prefab->AddComponent<effects::ProjectileEffectConfig>();
  return prefab;
}

void EffectTest::Listen(effects::ProjectileEffectConfig* config) {
  // The handler captures the fixture, so the config must not report after the fixture is gone.
  // Calling Listen twice on one config would record its reports twice.
  config->Collided += effects::EffectCollisionHandler::Lambda([this](engine::Object*, const effects::EffectCollisionInfo& info) {
    engine::Transform* t = info.hit.transform();
    reports_.push_back(t ? t->name() : "empty");
  });
}

}  // namespace effects_test
