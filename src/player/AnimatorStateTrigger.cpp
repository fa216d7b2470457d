/*
 * The tag check gates both the cross-fade and the self-destruction; a missing target or animator
 * skips only the fade, so a trigger with DestroyAfter set is still used up.
 */
#include "player/AnimatorStateTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"

namespace player {

void AnimatorStateTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other == nullptr || !other->CompareTag(kTriggerTag)) return;
  if (Target) {
    if (auto* animator = Target->GetComponent<engine::Animator>()) animator->CrossFade(StateName, TransitionTime, Layer);
  }
  if (DestroyAfter) Destroy(gameObject());
}

LANTERN_REGISTER(AnimatorStateTrigger) {
  LANTERN_FIELD(Target);
  LANTERN_FIELD(StateName);
  LANTERN_FIELD(Layer);
  LANTERN_FIELD(TransitionTime);
  LANTERN_FIELD(DestroyAfter);
}

}  // namespace player
