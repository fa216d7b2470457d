/*
 * Runs an ejected shell on two clocks set at enable, one for settling and one for removal. Update
 * retries Settle each frame until it picks a resting motion, then applies that motion every frame,
 * while physics goes on moving the body. Collisions act beside this: a hard one adds spin and
 * sound, a soft one may bring the removal clock forward.
 */
#include "gameplay/weapons/ShellCasing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "framework/FrameworkUtility.h"

#include <cmath>

namespace gameplay {

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

LANTERN_REGISTER(ShellCasing) {
  LANTERN_FIELD(LifeTime);
  LANTERN_FIELD(KeepChance);
  LANTERN_FIELD(BounceSounds);
}

void ShellCasing::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  collider_ = GetComponent<engine::Collider>();
  audio_ = GetComponent<engine::AudioSource>();
  if (audio_) {
    audio_->SetPlayOnAwake(false);
    audio_->SetDopplerLevel(0);
  }
}

void ShellCasing::OnEnable() {
  settle_ = SettleAction::None;
  // With LifeTime 10 and an enable at 100 seconds, settling is tried after 102.5 and shrinking
  // starts after 110. The resets below undo an earlier use: leftover motion, the rotation freeze
  // from Settle and a collider switched off by a soft landing.
  removal_time_ = Time::time() + LifeTime;
  settle_check_time_ = Time::time() + LifeTime * kSettleCheckShare;
  if (body_) {
    body_->SetMaxAngularVelocity(kMaxAngularVelocity);
    body_->SetVelocity(Vector3::zero());
    body_->SetAngularVelocity(Vector3::zero());
    body_->SetConstraints(engine::RigidbodyConstraints::None);
  }
  if (collider_) collider_->SetEnabled(true);
}

void ShellCasing::Update() {
  switch (settle_) {
    case SettleAction::Stand: Stand(); break;
    case SettleAction::LevelOut: LevelOut(); break;
    case SettleAction::None:
      if (Time::time() > settle_check_time_) Settle();
      break;
  }
  if (Time::time() > removal_time_) {
    // At 60 frames a second each frame takes off a fifth of the remaining size. That nears zero
    // without reaching it, so the removal goes by time; after half a second about 0.1 percent is
    // left.
    transform()->SetLocalScale(
        Vector3::Lerp(transform()->localScale(), Vector3::zero(), Time::deltaTime() * 60 * kShrinkRate));
    if (Time::time() > removal_time_ + kRemovalGrace) framework::FrameworkUtility::Destroy(gameObject());
  }
}

void ShellCasing::Settle() {
  const float pitch = transform()->eulerAngles().x;
  if (std::fabs(engine::Mathf::DeltaAngle(pitch, kUprightPitch)) > kUprightTolerance) {
    settle_ = SettleAction::Stand;
    return;
  }
  engine::RaycastHit hit;
  // Without ground within reach, or on a slope, settle_ stays None and the next frame tries again.
  if (!engine::Physics::Raycast(transform()->position(), Vector3::down(), hit, kGroundProbeLength,
                                engine::Physics::AllLayers))
    return;
  if (hit.normal() != Vector3::up()) return;
  settle_ = SettleAction::LevelOut;
  if (body_)
    body_->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
}

// Both rates grow with the game time, so shells settle faster the longer the game has run.
void ShellCasing::Stand() {
  // At 60 frames a second the blend factor is game time times 0.05, so from 20 seconds on the turn
  // is done in a single frame. LevelOut reaches that point at 200 seconds.
  const Vector3 euler = transform()->eulerAngles();
  transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), Quaternion::Euler(-90, euler.y, euler.z),
                                             Time::time() * Time::deltaTime() * 60 * kStandRate));
}

void ShellCasing::LevelOut() {
  const Vector3 euler = transform()->localEulerAngles();
  transform()->SetLocalRotation(Quaternion::Slerp(transform()->localRotation(), Quaternion::Euler(0, euler.y, euler.z),
                                                  Time::time() * Time::deltaTime() * 60 * kLevelOutRate));
}

void ShellCasing::OnCollisionEnter(const engine::Collision& collision) {
  const float speed = collision.relativeVelocity().magnitude();
  const float draw = engine::Random::value();
  if (speed > kHardImpactSpeed) {
    if (body_) {
      const Vector3 spin = engine::Random::rotation().eulerAngles() * kBounceSpin;
      body_->AddRelativeTorque(draw > 0.5f ? -spin : spin);
    }
    if (audio_ && !BounceSounds.empty()) {
      audio_->SetPitch(Time::timeScale());
      audio_->PlayOneShot(BounceSounds[engine::Random::Range(0, static_cast<int>(BounceSounds.size()))].get());
    }
  } else if (draw > KeepChance) {
    // Without its collider the shell falls through the ground. After a landing at 50 seconds it
    // shrinks from 50.5 and is removed after 51. At the default KeepChance of 1 no draw from 0 to
    // 1 gets here.
    if (collider_) collider_->SetEnabled(false);
    removal_time_ = Time::time() + kRemovalGrace;
  }
}

}  // namespace gameplay
