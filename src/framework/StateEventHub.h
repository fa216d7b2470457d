#pragma once
// The event hub that also ties the player's named states to the player's activities: when a bound
// activity starts, every configurable component under the hub's root switches on the state named
// like the activity, and when it stops, switches it off. The changes happen inside the activity's
// start and stop, so every component has refreshed before the caller of TryBegin gets its answer.

#include "engine/core/Ref.h"
#include "framework/EventHub.h"

#include <string_view>
#include <vector>

namespace framework {

class ActivityEvent;
class StateComponent;

class StateEventHub : public EventHub {
  LANTERN_OBJECT(StateEventHub, EventHub)

  static constexpr const char* kBindErrorLead = "StateEventHub: ";
  static constexpr const char* kBindErrorTail = " can't bind a state to an activity that is missing or has no name";
  static constexpr const char* kStartedMethodName = "<SwitchActivityStateOn>";
  static constexpr const char* kStoppedMethodName = "<SwitchActivityStateOff>";

  // The hub's events first, then the state targets.
  void Awake() override;

  void BindStateToActivity(ActivityEvent* activity);
  void BindStateToActivityStart(ActivityEvent* activity);
  void BindStateToActivityStop(ActivityEvent* activity);
  // Brings every target's activity states in line with the running flags (after a load).
  // Also: SyncStatesWithActivities.
  void RefreshActivityStates();
  void ResetAllStates();
  void SetStateOnAll(std::string_view name, bool enabled, bool recursive, bool includeDisabled);

  // Filled once, in awake: every state component under the root, inactive ones included, except
  // those whose parent object carries one; those hear each change through their parent's
  // recursive switch, and only once.
  std::vector<engine::Ref<StateComponent>> StateTargets;

 private:
  bool CanBind(const ActivityEvent* activity) const;
  void CollectStateTargets();
};

}  // namespace framework
