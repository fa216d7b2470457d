/*
 * Both trigger callbacks end in Activate, which tests the player and the dialogue before it
 * switches anything. The stay callback also serves a player who entered during a dialogue.
 */
#include "interaction/relays/TaggedObjectActivator.h"

#include "interaction/dialogue/DialogueNode.h"
#include "interaction/relays/MessageRelay.h"
#include "player/KeyToggledBehaviour.h"
#include "progress/saved/GameTags.h"

namespace interaction {

void TaggedObjectActivator::OnTriggerEnter(engine::Collider* other) { Activate(other); }

void TaggedObjectActivator::OnTriggerStay(engine::Collider* other) {
  if (target->activeSelf()) return;
  Activate(other);
}

void TaggedObjectActivator::Activate(const engine::Collider* other) {
  if (!IsPlayer(other) || DialogueNode::dialogueActive) return;
  target->SetActive(true);
  if (writeToPlayer) {
    // The light component is looked up on the object found by tag, since `other` may be a
    // different object with the same tag.
    if (engine::GameObject* player = engine::GameObject::FindGameObjectWithTag(progress::GameTags::kPlayer))
      if (auto* light = player->GetComponent<player::KeyToggledBehaviour>()) light->light = playerValue;
  }
  // Runs after the target is shown, so a target that is also listed here ends up hidden.
  for (const engine::Ref<engine::GameObject>& object : deactivateList)
    if (object) object->SetActive(false);
}

LANTERN_REGISTER(TaggedObjectActivator) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(deactivateList);
  LANTERN_FIELD(writeToPlayer);
  LANTERN_FIELD(playerValue);
}

}  // namespace interaction
