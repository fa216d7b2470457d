#pragma once
// One named state of a configurable component: a text preset that overrides some of the
// component's public fields while the state is on, and the list of states it blocks meanwhile.
// StateList is the component's list of them as the scene sets it.

#include "engine/core/Ref.h"
#include "engine/scene/TextAsset.h"
#include "engine/reflection/Value.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace framework {

class PresetLoader;
class StateSwitcher;

class ComponentState {
 public:
  ComponentState() = default;
  ComponentState(std::string typeName, std::string name, engine::TextAsset* textAsset = nullptr);
  // A copy takes what the scene sets; the switcher, the preset read and the blockers stay behind.
  ComponentState(const ComponentState& other);
  ComponentState& operator=(const ComponentState& other);

  StateSwitcher* Switcher = nullptr;  // set when the owning switcher is built
  std::string TypeName;               // the class the state was made for; informative
  std::string Name;
  engine::Ref<engine::TextAsset> TextAsset;
  std::shared_ptr<PresetLoader> Preset;
  // Indexes into the component's state list of the states this one blocks while it is on.
  std::vector<int32_t> StatesToBlock;

  bool Enabled() const { return enabled_; }
  // Stores the flag, then adds (on) or releases (off) this state's blocks through the switcher.
  void SetEnabled(bool enabled);
  bool Blocked() const { return !blocked_by_.empty(); }
  int BlockCount() const { return static_cast<int>(blocked_by_.size()); }
  void AddBlocker(ComponentState* state);
  void RemoveBlocker(ComponentState* state);
  const std::vector<ComponentState*>& BlockedBy() const { return blocked_by_; }

 private:
  bool enabled_ = false;
  std::vector<ComponentState*> blocked_by_;
};

// The states of a component. Entries keep their addresses when the list is reordered (blocked
// states point at their blockers), and copying the list (Instantiate) copies the states themselves.
class StateList {
 public:
  StateList() = default;
  StateList(std::initializer_list<ComponentState> states);
  StateList(const StateList& other);
  StateList& operator=(const StateList& other);
  StateList(StateList&&) noexcept = default;
  StateList& operator=(StateList&&) noexcept = default;

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  ComponentState& operator[](size_t index) { return *items_.at(index); }
  const ComponentState& operator[](size_t index) const { return *items_.at(index); }
  ComponentState& Add(ComponentState state);
  // Takes the entry out and appends it at the end; it keeps its address.
  void MoveToEnd(size_t index);

 private:
  std::vector<std::unique_ptr<ComponentState>> items_;
};

}  // namespace framework
