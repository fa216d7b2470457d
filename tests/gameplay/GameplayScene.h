#pragma once
// Small pieces of the scenes the damage tests build: boxes and spheres with colliders, sounds of a
// given length, and a probe that records the messages a hurt object receives.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace gameplay_test {

// An active box of that size, its centre at the position, on the layer.
engine::GameObject* Box(const char* name, const engine::Vector3& position, const engine::Vector3& size,
                        int layer = 0);
engine::GameObject* Ball(const char* name, const engine::Vector3& position, float radius, int layer = 0);
// A body without gravity, so that it stays where a test puts it.
engine::Rigidbody* Floating(engine::GameObject* object);
engine::AudioClip* Clip(const char* name, float seconds);

// Records the game time of every Die and Reset message, and the Damage messages with their amounts.
class MessageProbe : public engine::Behaviour {
  LANTERN_OBJECT(MessageProbe, engine::Behaviour)

  std::vector<float> dies;
  std::vector<float> resets;
  std::vector<float> damages;

  void Die();
  void Reset();
  void Damage(float amount) { damages.push_back(amount); }
};

}  // namespace gameplay_test
