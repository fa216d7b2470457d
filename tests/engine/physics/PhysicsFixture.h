#pragma once
// Scene building for the physics tests: static boxes, bodies and controllers in one line each.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace lantern_test {

class PhysicsTest : public EngineTest {
 protected:
  static engine::BoxCollider* Box(const engine::Vector3& position, const engine::Vector3& size,
                                  const engine::Vector3& euler = engine::Vector3::zero(), const char* name = "Box") {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // A 40 x 1 x 40 floor whose top is at y = 0.
  static engine::BoxCollider* Floor() { return Box({0, -0.5f, 0}, {40, 1, 40}, engine::Vector3::zero(), "Floor"); }

  // A controller of the game's proportions standing with its feet at `feet`.
  static engine::CharacterController* Controller(const engine::Vector3& feet, float height = 1.8f) {
    auto* go = engine::GameObject::Create("Player");
    go->transform()->SetPosition(feet);
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->SetHeight(height);
    cc->SetRadius(height * 0.25f);
    cc->SetCenter({0, height * 0.5f, 0});
    return cc;
  }

  // Moves in n steps of `motion` (plus a small downward pull, as the game's gravity does).
  static engine::CollisionFlags Walk(engine::CharacterController* cc, const engine::Vector3& motion, int n,
                                     float pull = 0.02f) {
    engine::CollisionFlags f = engine::CollisionFlags::None;
    for (int i = 0; i < n; ++i) f = cc->Move(motion + engine::Vector3(0, -pull, 0));
    return f;
  }
};

}  // namespace lantern_test
