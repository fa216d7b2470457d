#pragma once
// A roaming creature's start-up steps, and the clamping of its settings while the scene is
// edited. The family finds its player by one tag and its projectiles' spawn point by one child
// name; the log lines come from the creature class (C::kNoPlayerWarning, ...), so each class keeps
// its own.

#include "creatures/RoamingParts.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/SphereCollider.h"

#include <fmt/core.h>

namespace creatures::roaming {

inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kSpawnPointName = "SpawnPoint";

// The model is child 0 and the spawn point child 1, unless child 0 bears the spawn point's name.
// A creature short of children gets one error line; what is missing stays none.
template <class C>
void FindModelAndSpawnPoint(C& c) {
  engine::Transform* t = c.transform();
  c.model = nullptr;
  c.spawnPoint = nullptr;
  if (t->childCount() < 2) engine::Debug::LogError(fmt::format(C::kMissingChildrenError, c.gameObject()->name()));
  if (t->childCount() == 0) return;
  engine::Transform* first = t->GetChild(0);
  engine::Transform* second = t->childCount() > 1 ? t->GetChild(1) : nullptr;
  if (first->name() == kSpawnPointName) std::swap(first, second);
  c.model = first;
  c.spawnPoint = second;
}

// The player is the object with the player tag unless one was set; without one, a warning.
template <class C>
void FindPlayer(C& c) {
  if (c.life.player) return;
  if (engine::GameObject* player = engine::GameObject::FindWithTag(kPlayerTag))
    c.life.player = player->transform();
  else
    engine::Debug::LogWarning(std::string(C::kNoPlayerWarning) + c.gameObject()->name());
}

template <class T, class C>
T* Ensure(C& c) {
  T* part = c.template GetComponent<T>();
  return part != nullptr ? part : c.gameObject()->template AddComponent<T>();
}

// The creature's own source, added when missing: the records' reach with linear rolloff.
template <class C>
void SetUpSource(C& c) {
  engine::AudioSource* source = Ensure<engine::AudioSource>(c);
  source->SetMaxDistance(c.audioSettings.maxDistance);
  source->SetRolloffMode(engine::AudioRolloffMode::Linear);
}

// The source, trigger sphere and agent, added when missing and set from the records.
template <class C>
void SetUpParts(C& c) {
  SetUpSource(c);
  c.trigger = Ensure<engine::SphereCollider>(c);
  c.agent = Ensure<engine::NavMeshAgent>(c);
}

// The model of a creature without a spawn point: child 0, or none.
template <class C>
void FindModel(C& c) {
  engine::Transform* t = c.transform();
  c.model = t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

// A clip's state on the model's Animation gets its role's wrap mode and speed; a clip the model
// does not hold, or none, is passed over.
inline void SetUpClip(engine::Animation* animation, const ClipRef& clip, engine::WrapMode wrap, float speed) {
  if (animation == nullptr || !clip) return;
  if (engine::AnimationState* state = (*animation)[clip->name()]) {
    state->SetWrapMode(wrap);
    state->SetSpeed(speed);
  }
}

inline void SetUpClips(engine::Animation* animation, const ClipList& clips, engine::WrapMode wrap, float speed) {
  for (const ClipRef& clip : clips) SetUpClip(animation, clip, wrap, speed);
}

// On the model's Animation, loop roles loop, once roles play once, and every clip's state gets
// its role's speed. Clips the model does not hold are passed over.
template <class C>
void SetUpClips(C& c) {
  engine::Animation* animation = ModelAnimation(c);
  if (animation == nullptr) return;
  auto set = [animation](const ClipRef& clip, engine::WrapMode wrap, float speed) {
    SetUpClip(animation, clip, wrap, speed);
  };
  auto set_all = [animation](const ClipList& clips, engine::WrapMode wrap, float speed) {
    SetUpClips(animation, clips, wrap, speed);
  };
  const CreatureClipSet& k = c.clips;
  const auto& a = c.animSettings;
  using engine::WrapMode;
  set_all(k.runClips, WrapMode::Loop, a.runSpeed);
  set_all(k.idleClips, WrapMode::Loop, a.idleSpeed);
  set_all(k.roamClips, WrapMode::Loop, a.roamSpeed);
  set(k.fleeClip, WrapMode::Loop, a.fleeSpeed);
  set(k.afterFleeClip, WrapMode::Loop, a.afterFleeSpeed);
  set_all(k.deathClips, WrapMode::Once, a.deathSpeed);
  set_all(k.hitClips, WrapMode::Once, a.hitSpeed);
  set_all(k.attackClips, WrapMode::Once, a.attackSpeed);
  set(k.rangedClip, WrapMode::Once, a.rangedSpeed);
  set(k.reloadClip, WrapMode::Once, a.reloadSpeed);
}

// The agent walks at first, with the records' turning, stopping distance and acceleration.
template <class C>
void SetUpAgent(C& c) {
  c.agent->SetSpeed(c.nav.walkSpeed);
  c.agent->SetAngularSpeed(c.nav.angularSpeed);
  c.agent->SetStoppingDistance(c.nav.stoppingDistance);
  c.agent->SetAcceleration(c.nav.acceleration);
}

template <class C>
void SetUpTriggerAndAgent(C& c) {
  c.trigger->SetRadius(c.nav.triggerRadius);
  c.trigger->SetIsTrigger(true);
  SetUpAgent(c);
}

// The player's own source and all those under it (its own among them), for hearing.
template <class C>
void FindPlayerSources(C& c) {
  if (!c.life.player) return;
  if (auto* own = c.life.player->template GetComponent<engine::AudioSource>()) c.playerAudio = own;
  std::vector<engine::AudioSource*> under = c.life.player->template GetComponentsInChildren<engine::AudioSource>();
  if (!under.empty()) c.playerChildAudio.assign(under.begin(), under.end());
}

// The waypoint loop: the children of the container object, in child order.
template <class C>
void ReadWaypoints(C& c) {
  c.waypoints.clear();
  if (engine::GameObject* container = engine::GameObject::Find(c.waypointContainerName))
    for (engine::Transform* child : container->transform()->children()) c.waypoints.emplace_back(child);
}

// While the scene is edited, fractions and volumes stay within 0..1; the alert and jump volumes
// are left as entered.
template <class C>
void ClampEditorSettings(C& c) {
  using engine::Mathf;
  c.melee.hitFraction = Mathf::Clamp01(c.melee.hitFraction);
  c.ranged.clipFraction = Mathf::Clamp01(c.ranged.clipFraction);
  auto& v = c.audioSettings;
  for (float* volume : {&v.chaseVolume, &v.roarVolume, &v.deathVolume, &v.hurtVolume, &v.idleVolume, &v.attackVolume,
                        &v.fireVolume, &v.reloadVolume, &v.fleeVolume, &v.roamVolume, &v.afterFleeVolume})
    *volume = Mathf::Clamp01(*volume);
}

}  // namespace creatures::roaming
