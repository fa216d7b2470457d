#pragma once
// The behaviour from which the framework's configurable components derive (motors, input, camera,
// weapons). It runs named states that reconfigure its public fields through text presets,
// attaches its handler methods to the first event hub under its root while it is enabled, caches
// its transform, parent, root, audio source and collider, collects related components, renderers
// and audio sources when it wakes, runs Init once from its first update, and deactivates its
// object only when its one-shot sounds have ended.
//
// Settings a level designer sets are public registered fields (presets capture and set them);
// run-time state is registered non-public or not at all, or every change of state would reset it.
// An override of Awake, Start, OnEnable, OnDisable or Update calls this class's.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextAsset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/ComponentState.h"
#include "framework/StateSwitcher.h"
#include "framework/TimerHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class EventHub;
class PresetLoader;

class StateComponent : public engine::Behaviour {
  LANTERN_OBJECT(StateComponent, engine::Behaviour)

  // The state that holds the captured base values; it stands last in every state list.
  static constexpr const char* kDefaultStateName = "Default";
  static constexpr float kDeactivationPollSeconds = 0.1f;

  StateComponent();
  ~StateComponent() override;

  // Set in the scene. The default state is kept as its last entry.
  StateList States;

  void Awake() override;
  void Start() override;
  // Runs once, from the first Update.
  virtual void Init() {}
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Cancels a pending deactivation and activates the object.
  virtual void Activate();
  virtual void Deactivate();
  // Runs after every change of state and every preset applied at run time: recompute what derives
  // from the public fields here.
  virtual void Refresh() {}

  // The first hub under the root (active objects, the root first); searched again while missing.
  framework::EventHub* EventHub();
  framework::StateSwitcher* StateSwitcher();
  ComponentState* DefaultState() const { return default_state_; }
  bool Initialised() const { return initialised_; }
  engine::Transform* Transform() const { return transform(); }
  engine::Transform* Parent() const { return transform()->parent(); }
  engine::Transform* Root() const { return transform()->root(); }
  engine::AudioSource* Audio();
  engine::Collider* Collider();
  const std::vector<engine::Ref<StateComponent>>& Children() const { return children_; }
  const std::vector<engine::Ref<StateComponent>>& Siblings() const { return siblings_; }
  const std::vector<engine::Ref<StateComponent>>& Family() const { return family_; }
  const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return renderers_; }
  const std::vector<engine::Ref<engine::AudioSource>>& AudioSources() const { return audio_sources_; }
  const engine::Type& Type();
  // The class's public instance fields: what a preset can set.
  const std::vector<const engine::FieldInfo*>& Fields();
  TimerHandle& DeactivationTimer() { return deactivation_timer_; }

  // False without renderers, else whether the first one draws.
  bool Rendering() const;
  void SetRendering(bool value);
  // Time.deltaTime × 60: 1 at 60 frames a second.
  static float Delta();
  static float SmoothDelta();

  // Switches the state here and, when recursive, on the child components, skipping children that
  // are disabled or whose object is inactive unless includeDisabled. Unknown names are ignored.
  void SetNamedState(std::string_view name, bool enabled, bool recursive = false, bool includeDisabled = false);
  // All states off, the default on, recombined, then Refresh. Also: RestoreDefaultState.
  void ResetState();
  bool IsStateEnabled(std::string_view name);
  // Makes sure the default state exists, stands last and holds the base values.
  void CaptureDefaultState();
  // Each makes what it applies the new base: later resets return to it.
  void ApplyPreset(const PresetLoader* preset);
  std::shared_ptr<PresetLoader> LoadPresetFromResources(const std::string& path);
  std::shared_ptr<PresetLoader> LoadPresetFromAsset(const engine::TextAsset* asset);

  void CollectChildren();
  void CollectSiblings();
  void CollectFamily();
  void CollectRenderers();
  void CollectAudioSources();
  // Collects the renderers again unless the first still exists strictly below this object.
  void RecollectRenderersIfMoved();
  // True: this and every sibling activated; false: each deactivated after its sounds.
  void ActivateWithSiblings(bool active);
  // Hides the renderers at once and deactivates the object when no non-looping sound plays,
  // polling every kDeactivationPollSeconds.
  void DeactivateAfterSound();
  // Activating an object that is already active runs its disable and enable messages again.
  static void SetObjectActive(engine::GameObject* gameObject, bool active);

 private:
  std::unique_ptr<framework::StateSwitcher> state_switcher_;
  engine::Ref<framework::EventHub> event_hub_;
  ComponentState* default_state_ = nullptr;
  bool initialised_ = false;
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<engine::Collider> collider_;
  std::vector<engine::Ref<StateComponent>> children_;
  std::vector<engine::Ref<StateComponent>> siblings_;
  std::vector<engine::Ref<StateComponent>> family_;
  std::vector<engine::Ref<engine::Renderer>> renderers_;
  std::vector<engine::Ref<engine::AudioSource>> audio_sources_;
  const engine::Type* type_ = nullptr;
  std::vector<const engine::FieldInfo*> fields_;
  bool fields_cached_ = false;
  TimerHandle deactivation_timer_;
};

}  // namespace framework
