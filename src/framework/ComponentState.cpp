/*
 * Implements a component's states, the list that owns them and the list's scene file form.
 * Switching a state on or off stores its flag and hands the state to its switcher, while
 * AddBlocker and RemoveBlocker keep the record of blockers on the blocked state. Each entry is a
 * heap object of its own, so pointers between states survive a reordering.
 */
#include "framework/ComponentState.h"

#include "framework/PresetLoader.h"
#include "framework/StateSwitcher.h"

#include "engine/scene/FileForm.h"

#include <algorithm>

namespace framework {

ComponentState::ComponentState(std::string typeName, std::string name, engine::TextAsset* textAsset)
    : TypeName(std::move(typeName)), Name(std::move(name)), TextAsset(textAsset) {}

// Blockers are pointers to other states, so a copy that took them would be tied to the states of
// the list it came from. The enabled flag is copied, but no blocks are added for it.
ComponentState::ComponentState(const ComponentState& other)
    : TypeName(other.TypeName),
      Name(other.Name),
      TextAsset(other.TextAsset),
      StatesToBlock(other.StatesToBlock),
      enabled_(other.enabled_) {}

// The target keeps its own Switcher, Preset and blockers.
ComponentState& ComponentState::operator=(const ComponentState& other) {
  if (this == &other) return *this;
  TypeName = other.TypeName;
  Name = other.Name;
  TextAsset = other.TextAsset;
  StatesToBlock = other.StatesToBlock;
  enabled_ = other.enabled_;
  return *this;
}

void ComponentState::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Without a switcher only the flag changes. The old value is not compared, so repeating a call
  // reaches the switcher again.
  if (Switcher == nullptr) return;
  if (enabled)
    Switcher->AddBlocks(this);
  else
    Switcher->RemoveBlocks(this);
}

// Duplicates are dropped, so BlockCount() counts distinct blockers and one RemoveBlocker undoes
// repeated adds of the same state.
void ComponentState::AddBlocker(ComponentState* state) {
  if (std::find(blocked_by_.begin(), blocked_by_.end(), state) == blocked_by_.end()) blocked_by_.push_back(state);
}

void ComponentState::RemoveBlocker(ComponentState* state) {
  auto it = std::find(blocked_by_.begin(), blocked_by_.end(), state);
  if (it != blocked_by_.end()) blocked_by_.erase(it);
}

StateList::StateList(std::initializer_list<ComponentState> states) {
  for (const ComponentState& s : states) Add(s);
}

StateList::StateList(const StateList& other) {
  for (const auto& s : other.items_) Add(*s);
}

StateList& StateList::operator=(const StateList& other) {
  // Without this check, clear() would destroy the very states about to be copied.
  if (this == &other) return *this;
  items_.clear();
  for (const auto& s : other.items_) Add(*s);
  return *this;
}

ComponentState& StateList::Add(ComponentState state) {
  // ComponentState declares its copy operations and so has no implicit move: this std::move
  // copies, and the new entry starts without switcher, preset or blockers.
  items_.push_back(std::make_unique<ComponentState>(std::move(state)));
  return *items_.back();
}

void StateList::MoveToEnd(size_t index) {
  // at() throws on a bad index before anything changes. Taking the pointer out first means erase
  // removes an empty slot, not the state. Index 0 of A, B, C gives B, C, A.
  std::unique_ptr<ComponentState> taken = std::move(items_.at(index));
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  items_.push_back(std::move(taken));
}

}  // namespace framework

namespace {

using engine::ReadFileForm;
using engine::Ref;
using engine::TextAsset;
using engine::ValueReadContext;
using engine::ValueWriteContext;
using engine::WriteFileForm;

// In scene files a state list reads
//   [{"Name": "Crouch", "TypeName": "FirstPersonMotor", "TextAsset": {"asset": "presets/crouch"},
//     "StatesToBlock": [2]}]
// with every key but "Name" optional.
bool ReadStates(const nlohmann::json& j, framework::StateList& out, ValueReadContext* ctx, std::string& error) {
  if (!j.is_array()) return error = "expected a list of states", false;
  // Filled aside and moved to out at the end, so an error leaves the caller's list as it was.
  framework::StateList states;
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& s = j[i];
    // Put before each entry's error; the count starts at 0.
    const std::string at = "state " + std::to_string(i) + ": ";
    if (!s.is_object() || !s.contains("Name") || !s["Name"].is_string())
      return error = at + "expected an object with a \"Name\"", false;
    framework::ComponentState state("", s["Name"].get<std::string>());
    if (s.contains("TypeName") && !ReadFileForm(s["TypeName"], state.TypeName, ctx, error))
      return error = at + error, false;
    if (s.contains("TextAsset") && !ReadFileForm(s["TextAsset"], state.TextAsset, ctx, error))
      return error = at + error, false;
    if (s.contains("StatesToBlock") && !ReadFileForm(s["StatesToBlock"], state.StatesToBlock, ctx, error))
      return error = at + error, false;
    states.Add(std::move(state));
  }
  out = std::move(states);
  return true;
}

// The enabled flag is not written, so a state read back starts off. Keys left out here are ones
// ReadStates takes as optional.
nlohmann::json WriteStates(const framework::StateList& v, ValueWriteContext* ctx) {
  nlohmann::json a = nlohmann::json::array();
  for (size_t i = 0; i < v.size(); ++i) {
    const framework::ComponentState& s = v[i];
    nlohmann::json o = {{"Name", s.Name}, {"TypeName", s.TypeName}};
    if (s.TextAsset) o["TextAsset"] = WriteFileForm(s.TextAsset, ctx);
    if (!s.StatesToBlock.empty()) o["StatesToBlock"] = s.StatesToBlock;
    a.push_back(std::move(o));
  }
  return a;
}

}  // namespace

LANTERN_FILE_FORM(framework::StateList, ReadStates, WriteStates);
