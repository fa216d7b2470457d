/*
 * Sorts collisions by relative speed: a hard one adds a random spin and a clip, a slow one may
 * switch the collider off by chance. Start fetches the body and source these steps use, and
 * ResetProp turns the collider on again.
 */
#include "interaction/scenery/ImpactSoundProp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace interaction {

using engine::Random;
using engine::Vector3;

void ImpactSoundProp::Start() {
  body = GetComponent<engine::Rigidbody>();
  source = GetComponent<engine::AudioSource>();
  if (source) {
    source->SetPlayOnAwake(false);
    source->SetDopplerLevel(0);
  }
}

void ImpactSoundProp::ResetProp() {
  asleep = false;
  if (body) {
    body->SetMaxAngularVelocity(kMaxAngularVelocity);
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    body->SetConstraints(engine::RigidbodyConstraints::None);
  }
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void ImpactSoundProp::OnCollisionEnter(const engine::Collision& collision) {
  const float m = collision.relativeVelocity().magnitude();
  // One draw serves both branches: the sign of the spin or the chance of losing the collider.
  const float r = Random::value();
  if (m > kSlowContact) {
    // The angles are used directly as a torque: 200 degrees about an axis gives 200 * 0.15 = 30,
    // or -30 when `r` is above 0.5.
    Vector3 spin = Random::rotation().eulerAngles();
    if (r > 0.5f) spin = -spin;
    if (body) body->AddRelativeTorque(spin * kTorqueScale, engine::ForceMode::Force);
    PlayImpact();
  } else if (r > dropChance) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  }
}

void ImpactSoundProp::PlayImpact() {
  if (!source || clips.empty()) return;
  // Ties the pitch to game speed, so at half speed the clip sounds at half pitch.
  source->SetPitch(engine::Time::timeScale());
  source->PlayOneShot(clips[Random::Range(0, static_cast<int>(clips.size()))].get());
}

LANTERN_REGISTER(ImpactSoundProp) {
  LANTERN_FIELD(body);
  LANTERN_FIELD(source);
  LANTERN_FIELD(dropChance);
  LANTERN_FIELD(asleep);
  LANTERN_FIELD(clips);
  LANTERN_CALLABLE(ResetProp);
}

}  // namespace interaction
