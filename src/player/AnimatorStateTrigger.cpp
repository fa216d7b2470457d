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
  t.Field("Target", &AnimatorStateTrigger::Target);
  t.Field("StateName", &AnimatorStateTrigger::StateName);
  t.Field("Layer", &AnimatorStateTrigger::Layer);
  t.Field("TransitionTime", &AnimatorStateTrigger::TransitionTime);
  t.Field("DestroyAfter", &AnimatorStateTrigger::DestroyAfter);
}

}  // namespace player
