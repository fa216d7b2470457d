#include "gameplay/GameplayScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace gameplay_test {

using engine::GameObject;

GameObject* Box(const char* name, const engine::Vector3& position, const engine::Vector3& size, int layer) {
  auto* box = GameObject::Create(name);
  box->SetLayer(layer);
  box->transform()->SetPosition(position);
  box->AddComponent<engine::BoxCollider>()->SetSize(size);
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

engine::AudioClip* Clip(const char* name, float seconds) {
  return engine::AudioClip::Create(name, static_cast<int>(std::lround(seconds * 1000)), 1, 1000);
}

void MessageProbe::Die() { dies.push_back(engine::Time::time()); }
void MessageProbe::Reset() { resets.push_back(engine::Time::time()); }

LANTERN_REGISTER(MessageProbe) {
  LANTERN_CALLABLE(Die);
  LANTERN_CALLABLE(Reset);
  LANTERN_CALLABLE(Damage);
}

}  // namespace gameplay_test
