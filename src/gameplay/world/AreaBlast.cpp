/*
 * Detonates on the first Update, then waits for the audio source to fall silent before destroying
 * the object. Explode walks the overlapping colliders and keeps the current one in target_ and
 * target_body_, which the shake, shield, push and damage steps read instead of taking arguments.
 * These steps also share one falloff value per collider. Cover stops the push and the damage but
 * not the shake, and the once-per-root rule limits damage alone, so further colliders of a damaged
 * root are still pushed.
 */
#include "gameplay/world/AreaBlast.h"

#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "framework/FrameworkUtility.h"
#include "framework/LayerUtility.h"
#include "framework/TargetEventChannel.h"
#include "framework/TimeScaleControl.h"
#include "gameplay/damage/DamageReceiver.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonMotor.h"

namespace gameplay {

using engine::Vector3;
using framework::FrameworkUtility;
using framework::TargetEventOptions;

namespace {

// The first-person camera's blast shake and the first-person motor's external force: the two
// events through which an explosion reaches a player.
using ShakeChannel = framework::TargetEventChannel<void(float)>;
using PushChannel = framework::TargetEventChannel<void(Vector3)>;

// Register and Unregister both build their callback here, so the object, method and name they pass
// are the same.
DamageReceiver::SourceChannel::Callback OriginatorCallback(AreaBlast* blast) {
  return DamageReceiver::SourceChannel::Callback::Bind<&AreaBlast::SetDamageOriginator>(blast, "SetDamageOriginator");
}

}  // namespace

LANTERN_REGISTER(AreaBlast) {
  LANTERN_FIELD(BlastRadius);
  LANTERN_FIELD(BlastForce);
  LANTERN_FIELD(BlastUpwardsModifier);
  LANTERN_FIELD(BlastDamage);
  LANTERN_FIELD(RequireLineOfSight);
  LANTERN_FIELD(DamageEveryCollider);
  LANTERN_FIELD(ShakeScale);
  LANTERN_FIELD(DamageMessage);
  LANTERN_FIELD(ReceiversOnly);
  LANTERN_FIELD(Detonated);
  LANTERN_FIELD(BlastSound);
  LANTERN_FIELD(BlastSoundPitch);
  LANTERN_FIELD(SpawnObjects);
}

// Reserving up front lets the set take its first 50 roots without rehashing in the middle of a
// blast.
AreaBlast::AreaBlast() : DamageMessage(DamageReceiver::kDamageMessage) { damaged_roots_.reserve(kDamagedRootsCapacity); }

void AreaBlast::Awake() { audio_ = GetComponent<engine::AudioSource>(); }

// The blast goes off in Update, not here, so an originator sent through this event before the
// first update still reaches the damage records.
void AreaBlast::OnEnable() {
  source_ = transform();
  originator_ = nullptr;
  DamageReceiver::SourceChannel::Register(transform(), DamageReceiver::kSetSourceEvent, OriginatorCallback(this));
}

void AreaBlast::OnDisable() {
  source_ = nullptr;
  originator_ = nullptr;
  DamageReceiver::SourceChannel::Unregister(transform(), DamageReceiver::kSetSourceEvent, OriginatorCallback(this));
}

void AreaBlast::Update() {
  if (!Detonated) Explode();
  // Without an audio source the object is destroyed in the same update that detonates it.
  if (!audio_ || !audio_->isPlaying()) FrameworkUtility::Destroy(gameObject());
}

engine::Transform* AreaBlast::DamageSource() {
  if (!source_) source_ = transform();
  return source_.get();
}

// The fallback to the own transform is stored, yet a later SetDamageOriginator still replaces it.
engine::Transform* AreaBlast::DamageOriginator() {
  if (!originator_) originator_ = transform();
  return originator_.get();
}

void AreaBlast::Explode() {
  Detonated = true;
  const Vector3 centre = transform()->position();
  for (const engine::Ref<engine::GameObject>& spawn : SpawnObjects)
    if (spawn) FrameworkUtility::Instantiate(spawn.get(), centre, transform()->rotation());
  damaged_roots_.clear();

  const engine::Collider* own = GetComponent<engine::Collider>();
  for (engine::Collider* collider :
       engine::Physics::OverlapSphere(centre, BlastRadius, framework::LayerUtility::HitMask)) {
    // What an earlier target did on being hurt may have removed this one.
    if (!engine::Object::IsAlive(collider) || collider->gameObject()->isStatic()) continue;
    // The cached falloff belongs to the previous collider; if it were kept, this target would be
    // shaken and damaged by the wrong distance.
    falloff_known_ = false;
    if (collider == own) continue;
    target_ = collider;
    target_body_ = collider->attachedRigidbody();
    ShakeTarget();
    if (IsShielded()) continue;
    if (target_body_ != nullptr)
      PushBody();
    else
      PushCharacter();
    // insert().second is false for a root already in the set. Three colliders under one root give
    // true, false, false, so the root takes the damage of the first one that passed the shield
    // test, which need not be the nearest.
    if (!DamageEveryCollider && !damaged_roots_.insert(collider->transform()->root()->handle()).second) continue;
    DealDamage();
  }
  target_ = nullptr;
  target_body_ = nullptr;

  if (audio_) {
    audio_->SetClip(BlastSound.get());
    // A drawn pitch of 1.0 at time scale 0.5 plays at 0.5, so the sound slows down with the game.
    audio_->SetPitch(engine::Random::Range(BlastSoundPitch.x, BlastSoundPitch.y) * engine::Time::timeScale());
    if (!audio_->playOnAwake()) audio_->Play();
  }
}

float AreaBlast::Falloff() {
  if (!falloff_known_) {
    const float distance = Vector3::Distance(transform()->position(), target_->transform()->position());
    // With radius 15, a distance of 6 gives 1 - 0.4 = 0.6; a distance of 18 gives -0.2, which is
    // clamped to 0.
    falloff_ = engine::Mathf::Clamp01(1 - distance / BlastRadius);
    falloff_known_ = true;
  }
  return falloff_;
}

void AreaBlast::ShakeTarget() {
  ShakeChannel::Send(target_->transform()->root(), player::FirstPersonCamera::kBlastEventName, Falloff() * ShakeScale,
                     TargetEventOptions::ReceiverOptional);
}

// True only if the first collider on the ray is the target itself; a ray that hits nothing counts
// as not seen.
bool AreaBlast::SeesTarget(const Vector3& point) const {
  const Vector3 from = transform()->position();
  engine::RaycastHit hit;
  return engine::Physics::Raycast(from, (point - from).normalized(), hit, BlastRadius + kSightMargin) &&
         hit.collider() == target_;
}

// Tries the centre of the bounds, then the middle of their top, so a low wall that hides the
// centre does not shield a target whose top is in view.
bool AreaBlast::IsShielded() {
  if (!RequireLineOfSight) return false;
  const engine::Bounds bounds = target_->bounds();
  if (SeesTarget(bounds.center)) return false;
  return !SeesTarget(Vector3(bounds.center.x, bounds.max().y, bounds.center.z));
}

void AreaBlast::PushBody() {
  if (target_body_->isKinematic()) return;
  // Divided by the time scale below: frozen time gets no push rather than an endless one.
  const float timeScale = engine::Time::timeScale();
  if (timeScale <= 0) return;
  const bool overGround =
      engine::Physics::Raycast(target_->transform()->position(), Vector3::down(), kGroundProbeLength);
  // At time scale 0.5 a force of 1000 becomes 2000 before the fixed-step factor divides it.
  target_body_->AddExplosionForce(BlastForce / timeScale / framework::TimeScaleControl::FixedStepFactor(),
                                  transform()->position(), BlastRadius, overGround ? BlastUpwardsModifier : 0);
}

// Taken by targets without a rigid body. Force 1000 at falloff 0.6 sends a vector of length 1000 *
// 0.001 * 0.6 = 0.6, pointing away from the blast.
void AreaBlast::PushCharacter() {
  const Vector3 away = (target_->transform()->position() - transform()->position()).normalized();
  PushChannel::Send(target_->transform()->root(), player::FirstPersonMotor::kForceEventName,
                    away * (BlastForce * kCharacterPushScale * Falloff()), TargetEventOptions::ReceiverOptional);
}

void AreaBlast::DealDamage() {
  const float damage = Falloff() * BlastDamage;
  // A receiver gets a full record with source and originator; the broadcast fallback carries just
  // the number.
  if (DamageReceiver* receiver = DamageReceiver::GetForCollider(target_)) {
    receiver->Damage(DamageRecord(damage, DamageSource(), DamageOriginator(), DamageRecord::kArea));
  } else if (!ReceiversOnly) {
    target_->gameObject()->BroadcastMessage(DamageMessage, damage, engine::SendMessageOptions::DontRequireReceiver);
  }
}

}  // namespace gameplay
