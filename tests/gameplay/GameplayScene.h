#pragma once
// Small pieces of the scenes the damage tests build: boxes and spheres with colliders, sounds of a
// given length, and a probe that records the messages a hurt object receives.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Value.h"
#include "gameplay/damage/DamageReceiver.h"

#include <filesystem>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class CharacterController;
class Collider;
class Rigidbody;
}  // namespace engine
namespace framework {
class FirstPersonEventHub;
}
namespace player {
class FirstPersonCamera;
class FirstPersonInput;
}  // namespace player

namespace gameplay_test {

// tests/gameplay/data.
std::filesystem::path DataDir();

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

// A receiver that keeps every record it is handed.
class RecordingReceiver : public gameplay::DamageReceiver {
  LANTERN_OBJECT(RecordingReceiver, gameplay::DamageReceiver)

  std::vector<gameplay::DamageRecord> records;

  using DamageReceiver::Damage;
  void Damage(const gameplay::DamageRecord& record) override;
};

// Records what the player's hub announces: hit flashes (a damage record, or none), head impacts and
// stops.
class HubProbe : public engine::Behaviour {
  LANTERN_OBJECT(HubProbe, engine::Behaviour)

  std::vector<engine::Value> flashes;
  std::vector<float> headImpacts;
  int stops = 0;

  void OnEnable() override;
  void OnMessage_HudDamageFlash(engine::Value record) { flashes.push_back(record); }
  void OnMessage_HeadImpact(float impact) { headImpacts.push_back(impact); }
  void OnMessage_Stop() { ++stops; }
};

// A first-person player standing on a floor, still inactive so that a test can set it up before it
// wakes: a character controller, the hub, the motor, the input, an audio source, a body collider on
// the body layer, an eye with the first-person camera, and a hub probe.
struct PlayerRig {
  static PlayerRig Begin(const char* name);
  // Adds the receiver of that class and wakes the player.
  template <typename R>
  R* Wake() {
    R* receiver = object->AddComponent<R>();
    probe = object->AddComponent<HubProbe>();
    Activate();
    return receiver;
  }
  void Activate() const;

  engine::GameObject* object = nullptr;
  engine::CharacterController* controller = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  player::FirstPersonInput* input = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::Collider* body = nullptr;
  player::FirstPersonCamera* camera = nullptr;
  HubProbe* probe = nullptr;
};

}  // namespace gameplay_test
