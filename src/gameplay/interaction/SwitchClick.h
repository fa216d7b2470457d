#pragma once
// What the two switches share: the click a use plays, and who walked into a switch's trigger.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "framework/PlayerEventHub.h"

#include <vector>

namespace engine {
class Collider;
}

namespace gameplay {

class InteractionTarget;

struct SwitchClick {
  // The switch's object's audio source, added when it has none.
  static engine::AudioSource* OwnSource(InteractionTarget& target);
  // A random clip of the list at a random pitch of the range (time scale left out); an empty list
  // or an empty entry plays nothing. False when there is no source to play on.
  static bool Play(engine::AudioSource* source, const std::vector<engine::Ref<engine::AudioClip>>& clips,
                   const engine::Vector2& pitch);
  // The hub of the player whose part entered the switch's trigger: the entering object must carry
  // one of the switch's tags, its root must hold a hub, and the part must not be the object that
  // player is carrying. Stores the hub as the switch's user; null when nobody may press it.
  static framework::PlayerEventHub* TriggerUser(InteractionTarget& target, engine::Collider* entering);
};

}  // namespace gameplay
