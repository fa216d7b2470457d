/*
 * Repeats attempts until one succeeds: a death schedules TryRespawn, which either calls Respawn
 * or, when the place is taken, schedules itself again. The steps share placement_: TryRespawn or
 * RespawnAt fills it, Reset reads it while Respawn sends its message, and Respawn then puts the
 * starting pose back. Colliders lead to their respawners through a shared table, filled on
 * enabling and by lookups.
 */
#include "gameplay/damage/TimedRespawn.h"

#include "engine/core/Application.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "framework/AuthorityFlag.h"
#include "framework/FrameworkUtility.h"
#include "framework/GlobalEventChannel.h"
#include "framework/TimerScheduler.h"
#include "gameplay/damage/ColliderRegistry.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/damage/SpawnMarker.h"

#include <algorithm>
#include <optional>

namespace gameplay {

using engine::Ref;
using framework::FrameworkUtility;

namespace {

using Registry = ColliderRegistry<TimedRespawn>;
using RelayRespawnChannel = framework::GlobalEventChannel<void(engine::Transform*, SpawnPlacement)>;

}  // namespace

LANTERN_STATIC_RESET(TimedRespawn) { Registry::DiscardShared(); }

LANTERN_REGISTER(TimedRespawn) {
  LANTERN_FIELD(UseSpawnPoints);
  LANTERN_FIELD(MarkerTag);
  LANTERN_FIELD(SpawnCheckMode);
  LANTERN_FIELD(SpawnCheckRadius);
  LANTERN_FIELD(RespawnDelayMin);
  LANTERN_FIELD(RespawnDelayMax);
  LANTERN_FIELD(LatestRespawnTime);
  LANTERN_FIELD(RespawnOnStart);
  LANTERN_FIELD(ReappearSound);
  LANTERN_FIELD(RespawnSpawnObjects);
  t.Method<&TimedRespawn::OnDie>(DamageReceiver::kDieMessage);
  LANTERN_CALLABLE(Reset);
}

void TimedRespawn::Awake() {
  audio_ = GetComponent<engine::AudioSource>();
  // The pose must be taken before anything moves the object, as later respawns without a marker
  // return to it.
  starting_position_ = transform()->position();
  starting_rotation_ = transform()->rotation();
  placement_ = SpawnPlacement(starting_position_, starting_rotation_);
  if (!UseSpawnPoints) MarkerTag.clear();
  if (RespawnOnStart) {
    // Stays set through blocked attempts until PlayRespawnEffects clears it, so the first
    // appearance is silent however long it takes.
    silent_ = true;
    FrameworkUtility::SetActive(gameObject(), false);
    TryRespawn();
  }
}

void TimedRespawn::OnEnable() {
  engine::Collider* collider = GetComponent<engine::Collider>();
  if (collider == nullptr) return;
  TimedRespawn* registered = nullptr;
  // A lookup may already have stored null or another respawner of the hierarchy for this collider;
  // the one on the collider's own object takes its place.
  if (!Registry::Shared().Find(collider, registered) || registered != this) Registry::Shared().Store(collider, this);
}

void TimedRespawn::OnDie() { ScheduleAttempt(); }

void TimedRespawn::ScheduleAttempt() {
  framework::TimerScheduler::Schedule(engine::Random::Range(RespawnDelayMin, RespawnDelayMax),
                                      framework::TimerCallback::Bind<&TimedRespawn::TryRespawn>(this, "TryRespawn"),
                                      &attempt_);
}

void TimedRespawn::TryRespawn() {
  // The object may have been destroyed while the timer ran.
  if (!IsAlive()) return;
  // With no markers listed, this attempt uses the starting pose but leaves UseSpawnPoints on, so
  // markers of a later scene can still serve.
  if (UseSpawnPoints && !SpawnMarker::All().empty()) {
    if (SpawnCheckMode == kSearchWhenBlocked) {
      std::optional<SpawnPlacement> picked = SpawnMarker::PickRandomPlacement(MarkerTag, SpawnCheckRadius);
      // The picker has already searched for a free spot, so no further test is needed. An empty
      // answer means a failed search or a destroyed marker, and the next attempt draws again.
      if (!picked) return ScheduleAttempt();
      placement_ = *picked;
      return Respawn();
    }
    if (SpawnCheckMode != kWaitWhenBlocked) return Respawn();
    // Radius 0 asks for the marker's place without a search; whether it is occupied is tested here
    // instead. A blocked place costs another delay, after which a different marker may be drawn.
    std::optional<SpawnPlacement> picked = SpawnMarker::PickRandomPlacement(MarkerTag, 0);
    if (picked) {
      placement_ = *picked;
      if (placement_.IsBlocked(SpawnCheckRadius)) return ScheduleAttempt();
      return Respawn();
    }
    // The markers have gone: the starting pose from now on.
    UseSpawnPoints = false;
  }
  RespawnAtStartingPose();
}

void TimedRespawn::RespawnAtStartingPose() {
  // Set afresh on each attempt, because a failed search leaves placement_ away from the starting
  // pose.
  placement_ = SpawnPlacement(starting_position_, starting_rotation_);
  if (!placement_.IsBlocked(SpawnCheckRadius)) return Respawn();
  switch (SpawnCheckMode) {
    case kSearchWhenBlocked:
      if (SpawnPlacement::TryFindFreePosition(placement_, kFreePositionAttempts, SpawnCheckRadius)) return Respawn();
      return ScheduleAttempt();
    case kWaitWhenBlocked:
      return ScheduleAttempt();
    default:
      return Respawn();
  }
}

void TimedRespawn::Respawn() {
  // Stamped before the object is activated and moved, so that a kill volume it touches on arrival
  // already finds the grace period running.
  LatestRespawnTime = engine::Time::time();
  FrameworkUtility::SetActive(gameObject(), true);
  PlayRespawnEffects();
  if (framework::AuthorityFlag::Networked && framework::AuthorityFlag::IsAuthority())
    RelayRespawnChannel::Send(kRelayRespawnEvent, transform()->root(), placement_);
  SendMessage(DamageReceiver::kResetMessage, engine::SendMessageOptions::RequireReceiver);
  // Must follow the message, since Reset reads placement_. Afterwards a Respawn for which no place
  // was picked uses the starting pose, not the previous one.
  placement_ = SpawnPlacement(starting_position_, starting_rotation_);
}

void TimedRespawn::PlayRespawnEffects() {
  if (!silent_) {
    if (audio_ && ReappearSound) {
      audio_->SetPitch(engine::Time::timeScale());
      audio_->PlayOneShot(ReappearSound);
    }
    // Where the object died: it moves to the placement only when the Reset message arrives.
    for (const Ref<engine::GameObject>& spawn : RespawnSpawnObjects)
      if (spawn) FrameworkUtility::Instantiate(spawn.get(), transform()->position(), transform()->rotation());
  }
  silent_ = false;
}

void TimedRespawn::Reset() {
  // Outside play, a message of this name must not move the object.
  if (!engine::Application::isPlaying()) return;
  transform()->SetPositionAndRotation(placement_.Position, placement_.Rotation);
  auto* body = GetComponent<engine::Rigidbody>();
  // A dynamic body would otherwise carry on with the speed and spin it had when it died.
  if (body != nullptr && !body->isKinematic()) {
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
  }
}

// Uses the given pose at once, with no delay and no test for blockers.
void TimedRespawn::RespawnAt(const engine::Vector3& position, const engine::Quaternion& rotation) {
  placement_ = SpawnPlacement(position, rotation);
  Respawn();
}

bool TimedRespawn::AwaitsRespawn() { return !gameObject()->activeSelf(); }

TimedRespawn* TimedRespawn::GetForCollider(const engine::Collider* collider) {
  if (!engine::Object::IsAlive(collider)) return nullptr;
  Registry& registry = Registry::Shared();
  TimedRespawn* found = nullptr;
  // A stored null counts as found, so colliders without a respawner are not searched for again on
  // each contact.
  if (registry.Find(collider, found)) return found;
  found = collider->transform()->root()->gameObject()->GetComponentInChildren<TimedRespawn>();
  registry.Store(collider, found);
  return found;
}

void TimedRespawn::ClearRegistry() { Registry::Shared().Clear(); }

void TimedRespawn::RespawnAllDead(bool delayed) {
  // Respawning enters colliders into the table: walk a copy, each respawner once.
  std::vector<Ref<TimedRespawn>> respawners;
  // Does not create the table just to walk it: without one, no respawner has been registered.
  if (const Registry* registry = Registry::SharedIfMade())
    registry->ForEachOwner([&](TimedRespawn* respawner) {
      auto same = [respawner](const Ref<TimedRespawn>& r) { return r.get() == respawner; };
      // One respawner can stand behind several colliders; three entries for it must lead to one
      // respawn.
      if (std::none_of(respawners.begin(), respawners.end(), same)) respawners.emplace_back(respawner);
    });
  for (const Ref<TimedRespawn>& respawner : respawners) {
    // Checked at its turn, since an earlier respawn in this loop may have destroyed this one or
    // brought it back.
    if (!respawner || !respawner->AwaitsRespawn()) continue;
    if (delayed)
      respawner->OnDie();
    else
      respawner->TryRespawn();
  }
}

}  // namespace gameplay
