/*
 * Runs one activation of an effect from enabling to its end. OnEnable puts the listed objects into
 * their starting state, OnCollision queues the delayed switches, tells the Collided handlers and
 * then queues the ending, and Deactivate closes the run by switching the object off. OnDisable
 * drops the delayed calls still queued, so a reused effect starts afresh.
 */
#include "effects/config/ProjectileEffectConfig.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Transform.h"

namespace effects {

LANTERN_REGISTER(ProjectileEffectConfig) {
  LANTERN_FIELD(effectType);
  LANTERN_FIELD(colliderRadius);
  LANTERN_FIELD(aoeRadius);
  LANTERN_FIELD(useMotionVector);
  LANTERN_FIELD(target);
  LANTERN_FIELD(motionVector);
  LANTERN_FIELD(speed);
  LANTERN_FIELD(moveUntilTargetReached);
  LANTERN_FIELD(flightDistance);
  LANTERN_FIELD(effectActive);
  LANTERN_FIELD(afterCollision);
  LANTERN_FIELD(deactivateDelay);
  LANTERN_FIELD(destroyDelay);
  LANTERN_FIELD(layerMask);
  LANTERN_CALLABLE(Deactivate);
  LANTERN_CALLABLE(SwitchOffNext);
  LANTERN_CALLABLE(SwitchOnNext);
}

void ProjectileEffectConfig::SwitchList::Add(engine::GameObject* object, float delay) {
  if (count >= kListCapacity) throw engine::IndexOutOfRangeException();
  objects[static_cast<size_t>(count)] = object;
  delays[static_cast<size_t>(count)] = delay;
  ++count;
}

void ProjectileEffectConfig::SwitchList::SwitchNext(bool active) {
  if (count == 0) return;
  if (engine::GameObject* g = objects[static_cast<size_t>(cursor)].get()) g->SetActive(active);
  // A destroyed object still uses up its turn; with three entries the cursor runs 0, 1, 2 and back
  // to 0.
  cursor = cursor + 1 < count ? cursor + 1 : 0;
}

void ProjectileEffectConfig::SwitchList::SetAll(bool active) {
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* g = objects[static_cast<size_t>(i)].get()) g->SetActive(active);
}

void ProjectileEffectConfig::Start() {
  if (afterCollision == kDestroyAfterStart) Destroy(gameObject(), destroyDelay);
}

void ProjectileEffectConfig::OnEnable() {
  switch_off_.SetAll(true);
  switch_on_.SetAll(false);
  deactivation_scheduled_ = false;
}

void ProjectileEffectConfig::OnDisable() {
  CancelInvoke(kSwitchOffNext);
  CancelInvoke(kSwitchOnNext);
  CancelInvoke(kDeactivate);
  // An activation cut short may leave the cursors mid-list; from zero, the next one's calls start
  // at the first entries again.
  switch_off_.cursor = 0;
  switch_on_.cursor = 0;
}

void ProjectileEffectConfig::OnCollision(const EffectCollisionInfo& info) {
  // Queues one call per entry, each acting on whatever the cursor has reached: with delays 3 and 1
  // the first object goes off after 1 second and the second after 3.
  for (int i = 0; i < switch_off_.count; ++i) Invoke(kSwitchOffNext, switch_off_.delays[static_cast<size_t>(i)]);
  for (int i = 0; i < switch_on_.count; ++i) Invoke(kSwitchOnNext, switch_on_.delays[static_cast<size_t>(i)]);
  Collided(this, info);
  // Read after the handlers, which may change it.
  if (afterCollision == kDeactivateAfterFirstCollision) {
    // Further collisions before the effect ends must not queue a second deactivation; OnEnable
    // clears the flag for the next run.
    if (!deactivation_scheduled_) {
      deactivation_scheduled_ = true;
      Invoke(kDeactivate, deactivateDelay);
    }
  } else if (afterCollision == kDestroyAfterEachCollision) {
    Destroy(gameObject(), destroyDelay);
  }
}

void ProjectileEffectConfig::Deactivate() {
  Deactivated(this);
  gameObject()->SetActive(false);
}

void ProjectileEffectConfig::AddSwitchOff(engine::GameObject* object, float delay) { switch_off_.Add(object, delay); }
void ProjectileEffectConfig::AddSwitchOn(engine::GameObject* object, float delay) { switch_on_.Add(object, delay); }
void ProjectileEffectConfig::SwitchOffNext() { switch_off_.SwitchNext(false); }
void ProjectileEffectConfig::SwitchOnNext() { switch_on_.SwitchNext(true); }

// Climbing one parent at a time lets the nearest enclosing subtree answer first; the starting
// object is itself covered as a descendant of its parent.
ProjectileEffectConfig* FindEffectConfig(const engine::Transform* own) {
  for (const engine::Transform* t = own; t != nullptr;) {
    const engine::Transform* p = t->parent();
    if (p == nullptr) return nullptr;
    if (auto* config = p->gameObject()->GetComponentInChildren<ProjectileEffectConfig>()) return config;
    t = p;
  }
  return nullptr;
}

}  // namespace effects
