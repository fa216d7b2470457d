/*
 * Keeps a component's fields equal to the combination of its enabled states by reapplying presets
 * in full after a change instead of undoing one. The constructor fixes the order and the name
 * index that the rest depends on. SetState and Reset alter flags, then hand over to
 * ApplyEnabledPresets; only SetState calls Refresh itself.
 */
#include "framework/StateSwitcher.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/PresetLoader.h"
#include "framework/StateComponent.h"

namespace framework {

StateSwitcher::StateSwitcher(StateComponent* component, StateList& states) : component_(component), states_(states) {
  // Must come first: it can add or move the default entry, and the indexes stored below rely on
  // the final order.
  component_->CaptureDefaultState();
  for (size_t i = 0; i < states_.size(); ++i) {
    ComponentState& state = states_[i];
    state.Switcher = this;
    // An existing key is left alone: for Run, Run, Default the map holds Run at 0 and Default at
    // 2.
    if (!name_to_index_.emplace(state.Name, static_cast<int>(i)).second)
      engine::Debug::LogWarning(kDuplicateLead + component_->GetType().Name() + kDuplicateObject +
                                component_->gameObject()->name() + kDuplicateName + state.Name + kDuplicateTail);
    if (!state.Preset) state.Preset = std::make_shared<PresetLoader>();
    if (state.TextAsset) state.Preset->LoadFromTextAsset(state.TextAsset.get());
    // A block-list index outside the list is a data error of the scene: said once, then skipped.
    for (int32_t index : state.StatesToBlock)
      if (!BlockIndexValid(index))
        engine::Debug::LogWarning(kBadBlockLead + component_->ToString() + kBadBlockState + state.Name +
                                  kBadBlockIndex + std::to_string(index) + kBadBlockTail);
  }
  default_index_ = static_cast<int>(states_.size()) - 1;
}

void StateSwitcher::SetState(std::string_view name, bool enabled) {
  auto it = name_to_index_.find(std::string(name));
  if (it == name_to_index_.end()) return;
  if (it->second == default_index_ && !enabled) {
    engine::Debug::LogWarning(kDefaultOff);
    return;
  }
  states_[static_cast<size_t>(it->second)].SetEnabled(enabled);
  ApplyEnabledPresets();
  component_->Refresh();
}

// Bypasses SetState, so the default may be off for a moment; the fields are recombined once, after
// the flags have settled.
void StateSwitcher::Reset() {
  for (size_t i = 0; i < states_.size(); ++i) states_[i].SetEnabled(false);
  if (default_index_ >= 0) states_[static_cast<size_t>(default_index_)].SetEnabled(true);
  ApplyEnabledPresets();
}

bool StateSwitcher::IsEnabled(std::string_view name) const {
  auto it = name_to_index_.find(std::string(name));
  return it != name_to_index_.end() && states_[static_cast<size_t>(it->second)].Enabled();
}

void StateSwitcher::ApplyEnabledPresets() {
  // With Zoom at 0, Crouch at 1 and Default at 2, all on and unblocked, the order is Default,
  // Crouch, Zoom, so a field set by all three ends with Zoom's value.
  for (int i = static_cast<int>(states_.size()) - 1; i >= 0; --i) {
    ComponentState& state = states_[static_cast<size_t>(i)];
    // The default counts whatever its flag or blockers and needs no text asset, as its preset
    // holds captured values.
    const bool taken = i == default_index_ || (state.Enabled() && !state.Blocked() && state.TextAsset);
    if (!taken || !state.Preset || state.Preset->ComponentType() == nullptr) continue;
    PresetLoader::Apply(component_, state.Preset.get());
  }
}

void StateSwitcher::AddBlocks(ComponentState* state) {
  for (int32_t index : state->StatesToBlock)
    if (BlockIndexValid(index)) states_[static_cast<size_t>(index)].AddBlocker(state);
}

void StateSwitcher::RemoveBlocks(ComponentState* state) {
  for (int32_t index : state->StatesToBlock)
    if (BlockIndexValid(index)) states_[static_cast<size_t>(index)].RemoveBlocker(state);
}

}  // namespace framework
