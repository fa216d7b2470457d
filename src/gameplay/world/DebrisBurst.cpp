/*
 * Awake records the pieces, OnEnable restores them and starts the sound and timers, and the next
 * FixedUpdate pushes them apart. The timers run independently: one per piece removes that piece,
 * and one for the whole burst raises Expired. Update waits for that flag and for the sound to end
 * before it destroys the object.
 */
#include "gameplay/world/DebrisBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "framework/FrameworkUtility.h"
#include "framework/TimeScaleControl.h"
#include "framework/TimerScheduler.h"

namespace gameplay {

using framework::FrameworkUtility;
using framework::TimerCallback;
using framework::TimerScheduler;

LANTERN_REGISTER(DebrisBurst) {
  LANTERN_FIELD(BurstRadius);
  LANTERN_FIELD(BurstForce);
  LANTERN_FIELD(BurstUpwardsModifier);
  LANTERN_FIELD(BurstSounds);
  LANTERN_FIELD(BurstPitch);
  LANTERN_FIELD(PieceLifetime);
  LANTERN_FIELD(Expired);
}

void DebrisBurst::Awake() {
  audio_ = GetComponent<engine::AudioSource>();
  initial_poses_.clear();
  // The children of a prefab woken at once are not active in the hierarchy yet while this wakes:
  // the pieces are those switched on themselves.
  for (engine::Collider* piece : GetComponentsInChildren<engine::Collider>(true)) {
    if (!piece->enabled() || !piece->gameObject()->activeSelf()) continue;
    // Its own body: the bodies of a hierarchy woken together are not all live in the world yet.
    if (piece->GetComponent<engine::Rigidbody>() == nullptr) continue;
    initial_poses_.push_back({piece, piece->transform()->localPosition(), piece->transform()->localRotation()});
  }
}

void DebrisBurst::OnEnable() {
  Expired = false;
  if (audio_) audio_->SetPlayOnAwake(true);
  const float timeScale = engine::Time::timeScale();
  for (const PiecePose& pose : initial_poses_) {
    // The list is filled only in Awake, so a piece destroyed since then still has an entry and
    // must be skipped.
    if (!pose.piece) continue;
    engine::Rigidbody* body = pose.piece->GetComponent<engine::Rigidbody>();
    if (body == nullptr) continue;
    engine::Transform* t = pose.piece->transform();
    t->SetLocalPosition(pose.localPosition);
    t->SetLocalRotation(pose.localRotation);
    // A body that is used again would otherwise carry its motion from the previous run into the
    // new burst.
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
    engine::Ref<engine::Collider> piece = pose.piece;
    // With a lifetime of 5 each piece goes at its own moment between 2.5 and 4.75 seconds, ahead
    // of Expire at 5. The lambda holds its own reference and tests it, since the piece may be gone
    // by then.
    TimerScheduler::Schedule(
        engine::Random::Range(kEarliestRemoval * PieceLifetime, kLatestRemoval * PieceLifetime),
        TimerCallback::Lambda([piece] { if (piece) FrameworkUtility::Destroy(piece->gameObject()); }, "PieceRemoval"));
  }
  burst_pending_ = true;
  TimerScheduler::Schedule(PieceLifetime, TimerCallback::Bind<&DebrisBurst::Expire>(this, "Expire"));
  if (audio_ && !BurstSounds.empty()) {
    audio_->SetClip(BurstSounds[engine::Random::Range(0, static_cast<int>(BurstSounds.size()))].get());
    // Sound slows with the game: at half time scale a pitch of 0.8 to 1.2 becomes 0.4 to 0.6.
    audio_->SetPitch(engine::Random::Range(BurstPitch.x, BurstPitch.y) * timeScale);
    audio_->Play();
  }
}

void DebrisBurst::FixedUpdate() {
  if (!burst_pending_) return;
  // Cleared before the time scale check, so a burst skipped in frozen time is dropped and not
  // retried on a later step.
  burst_pending_ = false;
  const float timeScale = engine::Time::timeScale();
  // Divided by the time scale: frozen time gets no burst rather than an endless one.
  if (timeScale <= 0) return;
  // Slow motion needs a larger force: 10 at time scale 0.5 becomes 20 when the step factor is 1.
  const float force = BurstForce / timeScale / framework::TimeScaleControl::FixedStepFactor();
  for (const PiecePose& pose : initial_poses_) {
    if (!pose.piece) continue;
    if (engine::Rigidbody* body = pose.piece->attachedRigidbody())
      body->AddExplosionForce(force, transform()->position(), BurstRadius, BurstUpwardsModifier);
  }
}

void DebrisBurst::Update() {
  if (Expired && (!audio_ || !audio_->isPlaying())) FrameworkUtility::Destroy(gameObject());
}

}  // namespace gameplay
