#include "player/ActivityShake.h"

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "framework/SmoothNoise.h"

namespace player {

using engine::Time;
using engine::Vector3;

framework::FirstPersonEventHub* ActivityShake::Hub() {
  if (!hub_) hub_ = engine::Object::FindObjectOfType<framework::FirstPersonEventHub>();
  return hub_.get();
}

void ActivityShake::OnEnable() {
  if (auto* hub = Hub()) hub->AttachListener(this);
}

void ActivityShake::OnDisable() {
  if (auto* hub = Hub()) hub->DetachListener(this);
}

void ActivityShake::Update() {
  if (Time::timeScale() != 0) UpdateShake();
}

void ActivityShake::UpdateShake() {
  auto* hub = Hub();
  // Without a hub nothing ever started: the shake keeps whatever was last written to it.
  if (!hub || !hub->Quake) return;
  if (!hub->Quake->IsRunning()) {
    shake = Vector3::zero();
    return;
  }
  const Vector3 noise = framework::SmoothNoise::CenteredVector3(kNoiseSpeed);
  // Full strength until the last second, then down to 0, and below it between the end time and
  // the stop the scheduler brings a frame later.
  const float fade = engine::Mathf::Min(endTime - Time::time(), 1.0f);
  const Vector3 scale = Vector3(strength.x, 0, strength.x) * fade * Time::timeScale();
  shake = Vector3(noise.x * scale.x, 0, noise.z * scale.z);
  if (engine::Random::value() < Time::timeScale() * kJoltChance) {
    shake.y = engine::Random::Range(0.0f, strength.y * kJoltScale) * fade;
  }
}

void ActivityShake::OnShakeStart() {
  auto* hub = Hub();
  if (!hub) return;
  const Vector3* argument = hub->Quake->Argument().TryAs<Vector3>();
  if (!argument) {
    engine::Debug::LogError(kBadArgument);
    return;
  }
  strength = engine::Vector2(argument->x, argument->y);
  endTime = Time::time() + argument->z;
  hub->Quake->SetAutoStopAfter(argument->z);
}

void ActivityShake::ShakeForStrength(float amount) {
  auto* hub = Hub();
  if (!hub) return;
  hub->Quake->TryBeginWithArgument(Vector3(amount * 0.5f, amount * 0.5f, 1));
}

LANTERN_REGISTER(ActivityShake) {
  LANTERN_FIELD(shake);
  LANTERN_FIELD(endTime);
  LANTERN_FIELD(strength);
  t.Field("hub", &ActivityShake::hub_, engine::Access::Private);
  // The hub binds handlers by these names.
  t.Method<&ActivityShake::OnShakeStart>("OnStart_Quake");
  LANTERN_CALLABLE(OnGet_QuakeForce);
  LANTERN_CALLABLE(OnSet_QuakeForce);
  t.Method<&ActivityShake::ShakeForStrength>("OnMessage_BombShake");
}

}  // namespace player
