/*
 * Gives switches their audio source, their random click and the test of who pressed them by
 * walking in. It keeps no state of its own; TriggerUser writes the user into the switch it is
 * given.
 */
#include "gameplay/interaction/SwitchClick.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "gameplay/interaction/InteractionTarget.h"

#include <algorithm>
#include <string>

namespace gameplay {

engine::AudioSource* SwitchClick::OwnSource(InteractionTarget& target) {
  auto* source = target.GetComponent<engine::AudioSource>();
  return source != nullptr ? source : target.gameObject()->AddComponent<engine::AudioSource>();
}

bool SwitchClick::Play(engine::AudioSource* source, const std::vector<engine::Ref<engine::AudioClip>>& clips,
                       const engine::Vector2& pitch) {
  if (source == nullptr) return false;
  // Still true: ToggleSwitch turns false into a warning about a missing source, which silence by
  // choice is not.
  if (clips.empty()) return true;
  // The integer range must leave out its upper bound: with three clips, index 3 would read past
  // the end.
  engine::AudioClip* clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].get();
  if (clip == nullptr) return true;
  source->SetPitch(engine::Random::Range(pitch.x, pitch.y));
  source->PlayOneShot(clip);
  return true;
}

framework::PlayerEventHub* SwitchClick::TriggerUser(InteractionTarget& target, engine::Collider* entering) {
  if (target.Mode != InteractionMode::Trigger || entering == nullptr) return nullptr;
  engine::GameObject* object = entering->gameObject();
  if (std::none_of(target.AllowedTags.begin(), target.AllowedTags.end(),
                   [object](const std::string& tag) { return object->CompareTag(tag); }))
    return nullptr;
  // The tag is tested on the part that entered but the hub is looked up at its root, so a child
  // collider of the player counts.
  auto* hub = entering->transform()->root()->GetComponent<framework::PlayerEventHub>();
  target.Player = hub;
  if (hub == nullptr) return nullptr;
  // A carried object brushing the switch is not the player pressing it.
  if (auto* carried = dynamic_cast<InteractionTarget*>(hub->Interactable->Get().AsObject()))
    if (carried->GetComponent<engine::Collider>() == entering) return nullptr;
  return hub;
}

}  // namespace gameplay
