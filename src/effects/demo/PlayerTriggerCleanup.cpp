/*
 * Destroys each listed object that still exists once a collider tagged as the player enters, then
 * its own object if destroySelf is set; other colliders are ignored.
 */
#include "effects/demo/PlayerTriggerCleanup.h"

#include "effects/config/PlayerTag.h"
#include "engine/physics/Collider.h"

namespace effects {

LANTERN_REGISTER(PlayerTriggerCleanup) {
  LANTERN_FIELD(listedObjects);
  LANTERN_FIELD(destroySelf);
}

void PlayerTriggerCleanup::OnTriggerEnter(engine::Collider* other) {
  if (other == nullptr || other->gameObject()->tag() != kPlayerTag) return;
  for (const engine::Ref<engine::GameObject>& listed : listedObjects)
    if (engine::GameObject* g = listed.get()) Destroy(g);
  if (destroySelf) Destroy(gameObject());
}

}  // namespace effects
