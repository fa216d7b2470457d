#pragma once
// Runs the named states of one configurable component. Every change of state recombines the
// component's preset-able fields from scratch: first the default state (the last in the list,
// always on, holding the base values), then every other state that is on and not blocked, from
// the end of the list to its start, so that a state nearer the start wins.

#include "framework/ComponentState.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace framework {

class StateComponent;

class StateSwitcher {
 public:
  static constexpr const char* kDuplicateLead = "StateSwitcher: ";
  static constexpr const char* kDuplicateObject = " on '";
  static constexpr const char* kDuplicateName = "' has more than one state named '";
  static constexpr const char* kDuplicateTail = "'; only the first can be switched";
  static constexpr const char* kDefaultOff = "StateSwitcher: the default state can't be switched off";
  static constexpr const char* kBadBlockLead = "StateSwitcher: ";
  static constexpr const char* kBadBlockState = ": state '";
  static constexpr const char* kBadBlockIndex = "' blocks state ";
  static constexpr const char* kBadBlockTail = ", which is not in the list; that entry is skipped";

  // Captures the component's default state (which then stands last in `states`) and indexes the
  // states by name. `states` is the component's own list; it must keep its length from now on.
  StateSwitcher(StateComponent* component, StateList& states);
  StateSwitcher(const StateSwitcher&) = delete;
  StateSwitcher& operator=(const StateSwitcher&) = delete;

  // Unknown names are ignored; the default state cannot be switched off.
  void SetState(std::string_view name, bool enabled);
  // Every state off, the default on, the presets recombined. The component refreshes itself.
  void Reset();
  bool IsEnabled(std::string_view name) const;
  void ApplyEnabledPresets();
  void AddBlocks(ComponentState* state);
  void RemoveBlocks(ComponentState* state);

  StateComponent* Component() const { return component_; }
  StateList& States() const { return states_; }
  const std::unordered_map<std::string, int>& NameToIndex() const { return name_to_index_; }
  int DefaultIndex() const { return default_index_; }

 private:
  bool BlockIndexValid(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < states_.size(); }

  StateComponent* component_;  // the owner: the switcher lives and dies with it
  StateList& states_;
  std::unordered_map<std::string, int> name_to_index_;
  int default_index_ = 0;
};

}  // namespace framework
