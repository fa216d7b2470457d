/*
 * Advances a stride cycle from the controller's horizontal speed each frame and plays a step clip
 * whenever the cycle passes nextStep while an input axis is non-zero. Each played step sets the
 * next threshold half a cycle further on.
 */
#include "player/FootstepSounds.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "player/StrideSteps.h"

namespace player {

void FootstepSounds::Start() {
  controller = GetComponent<engine::CharacterController>();
  audio = GetComponent<engine::AudioSource>();
}

void FootstepSounds::Update() {
  moving = engine::Input::GetAxis(kHorizontalAxis) != 0 || engine::Input::GetAxis(kVerticalAxis) != 0;
  if (!controller) controller = GetComponent<engine::CharacterController>();
  if (!controller) return;
  const engine::Vector3 velocity = controller->velocity();
  // Vertical speed is left out, so falling alone adds no speed to the stride.
  const float h = engine::Mathf::Sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  strideCycle = AdvanceStrideCycle(strideCycle, h, StrideSpeedGain, StrideLength, engine::Time::deltaTime());
  if (!moving || !(strideCycle > nextStep)) return;
  if (!audio) audio = GetComponent<engine::AudioSource>();
  // Returns before nextStep moves, so the step stays due until a source exists.
  if (!audio) return;
  nextStep = strideCycle + 0.5f;
  PlayNextStepClip(*audio, StepClips);
}

LANTERN_REGISTER(FootstepSounds) {
  LANTERN_FIELD(StepClips);
  LANTERN_FIELD(moving, Private);
  LANTERN_FIELD(nextStep, Private);
  LANTERN_FIELD(strideCycle, Private);
  LANTERN_FIELD(StrideLength);
  LANTERN_FIELD(StrideSpeedGain);
  LANTERN_FIELD(controller, Private);
  LANTERN_FIELD(audio, Private);
}

}  // namespace player
