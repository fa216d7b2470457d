/*
 * Starts the sound when the controller is faster than kMovingSpeed, the last playback has ended
 * and the delay has run out. Vertical speed counts too.
 */
#include "player/FootstepPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace player {

void FootstepPlayer::Start() { controller = GetComponent<engine::CharacterController>(); }

void FootstepPlayer::FixedUpdate() {
  if (!controller) controller = GetComponent<engine::CharacterController>();
  if (!controller || !Audio) return;
  if (controller->velocity().magnitude() > kMovingSpeed && !Audio->isPlaying() && delay <= 0) {
    Audio->Play();
    delay = kReplayDelay;
  }
  // Counts down while standing still too, so after a long enough rest the sound starts at once.
  delay -= engine::Time::fixedDeltaTime();
}

LANTERN_REGISTER(FootstepPlayer) {
  LANTERN_FIELD(Audio);
  LANTERN_FIELD(controller, Private);
  LANTERN_FIELD(delay, Private);
}

}  // namespace player
