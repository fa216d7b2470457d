/*
 * Gives a component named states, cached links to its surroundings and a delayed way to switch
 * off. Awake gathers the lists of children, siblings, family, renderers and audio sources, then
 * builds the state switcher over States; the other methods work from those lists. Presets applied
 * or loaded later are followed by a new capture of the default state and a Refresh. Switching off
 * goes through a timer that polls until the sounds have ended, and Activate cancels it.
 */
#include "framework/StateComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/EventHub.h"
#include "framework/FrameworkUtility.h"
#include "framework/PresetLoader.h"
#include "framework/TimerScheduler.h"

namespace framework {
namespace {

template <typename T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& found) {
  return std::vector<engine::Ref<T>>(found.begin(), found.end());
}

}  // namespace

LANTERN_REGISTER(StateComponent) { LANTERN_FIELD(States); }

StateComponent::StateComponent() = default;
StateComponent::~StateComponent() = default;

void StateComponent::Awake() {
  CollectChildren();
  CollectSiblings();
  CollectFamily();
  CollectRenderers();
  CollectAudioSources();
  // Building the switcher captures the default state and switches it on; a component disabled in
  // the scene then asks to switch it off, which the switcher refuses with its warning.
  StateSwitcher()->SetState(kDefaultStateName, enabled());
}

void StateComponent::Start() { ResetState(); }

// The type is written framework::EventHub because the member function of the same name hides it
// inside the class.
void StateComponent::OnEnable() {
  if (framework::EventHub* hub = EventHub()) hub->AttachListener(this);
}

void StateComponent::OnDisable() {
  if (framework::EventHub* hub = EventHub()) hub->DetachListener(this);
}

// Init runs in the first Update, not in Awake or Start, and the flag is set only once it has
// returned.
void StateComponent::Update() {
  if (initialised_) return;
  Init();
  initialised_ = true;
}

// The timer goes first: a poll left over from DeactivateAfterSound would otherwise switch the
// object off again.
void StateComponent::Activate() {
  deactivation_timer_.Cancel();
  FrameworkUtility::SetActive(gameObject(), true);
}

void StateComponent::Deactivate() { FrameworkUtility::SetActive(gameObject(), false); }

// Searches down from the root and keeps what it finds. While there is no hub, each call searches
// again, so a hub added later is still picked up.
framework::EventHub* StateComponent::EventHub() {
  if (!event_hub_) event_hub_ = Root()->GetComponentInChildren<framework::EventHub>();
  return event_hub_.get();
}

framework::StateSwitcher* StateComponent::StateSwitcher() {
  if (!state_switcher_) state_switcher_ = std::make_unique<framework::StateSwitcher>(this, States);
  return state_switcher_.get();
}

engine::AudioSource* StateComponent::Audio() {
  if (!audio_) audio_ = GetComponent<engine::AudioSource>();
  return audio_.get();
}

engine::Collider* StateComponent::Collider() {
  if (!collider_) collider_ = GetComponent<engine::Collider>();
  return collider_.get();
}

const engine::Type& StateComponent::Type() {
  if (type_ == nullptr) type_ = &GetType();
  return *type_;
}

// Public instance fields, gathered once. The separate flag keeps a class without such fields from
// being scanned on every call.
const std::vector<const engine::FieldInfo*>& StateComponent::Fields() {
  if (!fields_cached_) {
    for (const engine::FieldInfo* f : Type().Fields())
      if (f->IsPublic() && !f->is_static) fields_.push_back(f);
    fields_cached_ = true;
  }
  return fields_;
}

// The first renderer answers for all of them; with no renderers the answer is false.
bool StateComponent::Rendering() const { return !renderers_.empty() && renderers_.front()->enabled(); }

void StateComponent::SetRendering(bool value) {
  for (const auto& r : renderers_)
    if (r) r->SetEnabled(value);
}

// Frame time in units of a 60th of a second: 1 at 60 frames a second, 2 at 30. Amounts tuned per
// frame at 60 can be multiplied by it.
float StateComponent::Delta() { return engine::Time::deltaTime() * 60.0f; }
float StateComponent::SmoothDelta() { return engine::Time::smoothDeltaTime() * 60.0f; }

// Recursion runs through direct children, each passing the call on to its own. A child skipped for
// being inactive or disabled therefore cuts off everything below it too, unless includeDisabled is
// set.
void StateComponent::SetNamedState(std::string_view name, bool enabled, bool recursive, bool includeDisabled) {
  StateSwitcher()->SetState(name, enabled);
  if (!recursive) return;
  for (const auto& ref : children_) {
    StateComponent* child = ref.get();
    if (child == nullptr) continue;
    if ((!child->gameObject()->activeSelf() || !child->enabled()) && !includeDisabled) continue;
    child->SetNamedState(name, enabled, true, includeDisabled);
  }
}

void StateComponent::ResetState() {
  StateSwitcher()->Reset();
  Refresh();
}

bool StateComponent::IsStateEnabled(std::string_view name) { return StateSwitcher()->IsEnabled(name); }

// Makes the default state the last in States, adding one if there is none, and fills its preset
// from the component's current values.
void StateComponent::CaptureDefaultState() {
  ComponentState* found = nullptr;
  // From the end: each default-named state moves to the end, and the one that stood nearest the
  // start, moved last, becomes the default.
  for (size_t i = States.size(); i-- > 0;) {
    if (States[i].Name != kDefaultStateName) continue;
    States.MoveToEnd(i);
    found = &States[States.size() - 1];
  }
  if (found == nullptr) found = &States.Add(ComponentState(Type().Name(), kDefaultStateName));
  if (!found->Preset || found->Preset->ComponentType() == nullptr) found->Preset = std::make_shared<PresetLoader>();
  // A default state with a text keeps the preset read from it.
  if (!found->TextAsset) found->Preset->InitFromComponent(this);
  found->SetEnabled(true);
  default_state_ = found;
}

// The capture must follow Apply, so that the default state takes in the new values. It also runs
// when Apply fails, and then records the values as they stand.
void StateComponent::ApplyPreset(const PresetLoader* preset) {
  PresetLoader::Apply(this, preset);
  CaptureDefaultState();
  Refresh();
}

std::shared_ptr<PresetLoader> StateComponent::LoadPresetFromResources(const std::string& path) {
  std::shared_ptr<PresetLoader> preset = PresetLoader::LoadFromResources(this, path);
  CaptureDefaultState();
  Refresh();
  return preset;
}

std::shared_ptr<PresetLoader> StateComponent::LoadPresetFromAsset(const engine::TextAsset* asset) {
  std::shared_ptr<PresetLoader> preset = PresetLoader::LoadFromTextAsset(this, asset);
  CaptureDefaultState();
  Refresh();
  return preset;
}

// The search returns components from the whole subtree, inactive ones included; the parent test
// keeps only those one level down.
void StateComponent::CollectChildren() {
  children_.clear();
  for (StateComponent* c : GetComponentsInChildren<StateComponent>(true))
    if (c->transform()->parent() == transform()) children_.emplace_back(c);
}

void StateComponent::CollectSiblings() {
  siblings_.clear();
  for (StateComponent* c : GetComponents<StateComponent>())
    if (c != this) siblings_.emplace_back(c);
}

void StateComponent::CollectFamily() {
  family_.clear();
  for (StateComponent* c : Root()->GetComponentsInChildren<StateComponent>(true))
    if (c != this) family_.emplace_back(c);
}

void StateComponent::CollectRenderers() { renderers_ = Refs(GetComponentsInChildren<engine::Renderer>(true)); }

void StateComponent::CollectAudioSources() {
  audio_sources_ = Refs(GetComponentsInChildren<engine::AudioSource>(true));
}

// Only the first renderer is tested, as a sign for the whole list: if it is gone or no longer
// below this transform, the list is gathered anew. An empty list stays empty.
void StateComponent::RecollectRenderersIfMoved() {
  if (renderers_.empty()) return;
  const engine::Renderer* first = renderers_.front().get();
  if (first != nullptr && FrameworkUtility::IsDescendant(first->transform(), transform())) return;
  CollectRenderers();
}

void StateComponent::ActivateWithSiblings(bool active) {
  if (active) {
    Activate();
    for (const auto& s : siblings_)
      if (s) s->Activate();
    RecollectRenderersIfMoved();
    return;
  }
  DeactivateAfterSound();
  for (const auto& s : siblings_)
    if (s) s->DeactivateAfterSound();
}

// Calls itself through the timer until no one-shot sound is playing, then deactivates. The object
// is hidden meanwhile but stays active, so the sound can finish. The component may be destroyed
// between two polls, hence the first test.
void StateComponent::DeactivateAfterSound() {
  if (!IsAlive()) return;
  if (gameObject()->activeSelf()) {
    for (const auto& ref : audio_sources_) {
      const engine::AudioSource* source = ref.get();
      // Looping sources are passed over, since waiting for one would never end.
      if (source == nullptr || !source->isPlaying() || source->loop()) continue;
      SetRendering(false);
      TimerScheduler::Schedule(kDeactivationPollSeconds, LANTERN_METHOD(this, &StateComponent::DeactivateAfterSound),
                               &deactivation_timer_);
      return;
    }
  }
  Deactivate();
}

// An object already active in the scene is switched off first, so asking for active restarts it.
void StateComponent::SetObjectActive(engine::GameObject* gameObject, bool active) {
  if (active && gameObject->activeInHierarchy()) gameObject->SetActive(false);
  gameObject->SetActive(active);
}

}  // namespace framework
