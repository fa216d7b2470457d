/*
 * Turns activity starts and stops into state switches on the components below the hub's root.
 * Awake gathers the targets after the base class's own Awake; binding then hangs callbacks on an
 * activity that pass its name on as a state name. Those callbacks and the resynchronising pass
 * both go through SetStateOnAll, which leaves nested components to the recursive flag.
 */
#include "framework/StateEventHub.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ActivityEvent.h"
#include "framework/StateComponent.h"

#include <string>

namespace framework {

LANTERN_REGISTER(StateEventHub) {}

void StateEventHub::Awake() {
  EventHub::Awake();
  CollectStateTargets();
}

void StateEventHub::CollectStateTargets() {
  StateTargets.clear();
  for (StateComponent* c : transform()->root()->GetComponentsInChildren<StateComponent>(true)) {
    engine::Transform* parent = c->transform()->parent();
    // Looks one level up only: with components on A and its grandchild C but none on B between
    // them, both A and C become targets.
    if (parent != nullptr && parent->GetComponent<StateComponent>() != nullptr) continue;
    StateTargets.emplace_back(c);
  }
}

bool StateEventHub::CanBind(const ActivityEvent* activity) const {
  if (activity != nullptr && !activity->Name().empty()) return true;
  engine::Debug::LogError(std::string(kBindErrorLead) + ToString() + kBindErrorTail);
  return false;
}

void StateEventHub::BindStateToActivityStart(ActivityEvent* activity) {
  if (!CanBind(activity)) return;
  // The lambda keeps its own copy of the name, so renaming the activity after binding leaves the
  // binding on the old state.
  const std::string name = activity->Name();
  // Owned by the hub, so a component's detach never takes it out.
  activity->StartCallbacks += ActivityCallback::Lambda(
      [this, name] { SetStateOnAll(name, true, true, false); }, kStartedMethodName, this);
}

void StateEventHub::BindStateToActivityStop(ActivityEvent* activity) {
  if (!CanBind(activity)) return;
  const std::string name = activity->Name();
  activity->StopCallbacks += ActivityCallback::Lambda(
      [this, name] { SetStateOnAll(name, false, true, false); }, kStoppedMethodName, this);
}

void StateEventHub::BindStateToActivity(ActivityEvent* activity) {
  BindStateToActivityStart(activity);
  BindStateToActivityStop(activity);
}

void StateEventHub::RefreshActivityStates() {
  // Once per handler key of each activity; applying a state again changes nothing.
  for (const auto& [key, event] : EventIndex())
    if (auto* activity = dynamic_cast<ActivityEvent*>(event))
      SetStateOnAll(activity->Name(), activity->IsRunning(), true, false);
}

void StateEventHub::ResetAllStates() {
  // A target whose reference no longer resolves is skipped; the list itself is not pruned.
  for (const auto& target : StateTargets)
    if (StateComponent* c = target.get()) c->ResetState();
}

void StateEventHub::SetStateOnAll(std::string_view name, bool enabled, bool recursive, bool includeDisabled) {
  for (const auto& target : StateTargets)
    if (StateComponent* c = target.get()) c->SetNamedState(name, enabled, recursive, includeDisabled);
}

}  // namespace framework
