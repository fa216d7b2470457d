/*
 * Plays a door clip, waits for its length and then carries out the effect that the mode selects.
 * PlaySequence only picks a coroutine by name; the coroutine does the waiting and the work. Update
 * supplies the clipLength those waits depend on, and the saved flag written at the end of two of
 * the routines is what Start reads in a later run.
 */
#include "interaction/doors/AnimatedDoorSequence.h"

#include "engine/physics/Collider.h"
#include "interaction/ListElement.h"
#include "interaction/Required.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/SaveFlags.h"

namespace interaction {

using progress::SaveFlags;

// Restores the result without the clip: objects are switched directly, and a message already sent
// is not sent again. ToggleObjects has no branch because its routine saves no flag.
void AnimatedDoorSequence::Start() {
  if (mode == DoorSequenceMode::SetObjects && SaveFlags::GetBool(saveKey)) {
    SetObjects();
    SwitchOwnColliderOff();
  } else if (mode == DoorSequenceMode::SendNotify && SaveFlags::GetBool(saveKey)) {
    SwitchOwnColliderOff();
  }
}

// A scene without the animation or its state keeps the last length rather than logging an error
// every frame; a sequence that needs the animation reports it when it runs.
void AnimatedDoorSequence::Update() {
  if (!doorAnimation) return;
  if (const engine::AnimationState* state = (*doorAnimation)[clipName]) clipLength = state->length();
}

void AnimatedDoorSequence::PlaySequence() {
  switch (mode) {
    case DoorSequenceMode::SetObjects: StartCoroutine(kPlayAndSetObjects); break;
    case DoorSequenceMode::ToggleObjects: StartCoroutine(kPlayAndToggleObjects); break;
    case DoorSequenceMode::SendNotify: StartCoroutine(kPlayAndNotify); break;
  }
}

// With a clip of 2 seconds and a notifyDelay of 1.5, the objects switch at 2 seconds and the
// message goes out at 3.5. The flag comes last, so a run cut short before that point is not
// remembered.
engine::Coroutine AnimatedDoorSequence::PlayAndSetObjects() {
  doorAnimation->CrossFade(clipName);
  co_await engine::WaitForSeconds(clipLength);
  SetObjects();
  if (notifyAfterObjects) {
    co_await engine::WaitForSeconds(notifyDelay);
    Notify();
  }
  SaveFlags::SetBool(saveKey, true);
}

engine::Coroutine AnimatedDoorSequence::PlayAndToggleObjects() {
  doorAnimation->CrossFade(clipName);
  co_await engine::WaitForSeconds(clipLength);
  // The first object decides for the whole list, and its state is read once, before the loop
  // changes it. A list that is on, off, off becomes all off, and all on at the next use.
  const bool shown = !ElementAt(objects, 0)->activeSelf();
  for (const auto& object : objects) object->SetActive(shown);
}

engine::Coroutine AnimatedDoorSequence::PlayAndNotify() {
  doorAnimation->CrossFade(clipName);
  // A single wait covers both times, as nothing happens between the clip's end and the message.
  co_await engine::WaitForSeconds(clipLength + notifyDelay);
  Notify();
  SaveFlags::SetBool(saveKey, true);
}

void AnimatedDoorSequence::SetObjects() const {
  // Without this test, an unknown action would compare unequal to ActivateObjects below and switch
  // everything off.
  if (objectAction != ObjectAction::ActivateObjects && objectAction != ObjectAction::DeactivateObjects) return;
  for (const auto& object : objects) object->SetActive(objectAction == ObjectAction::ActivateObjects);
}

void AnimatedDoorSequence::SwitchOwnColliderOff() const { Required(GetComponent<engine::Collider>()).SetEnabled(false); }

void AnimatedDoorSequence::Notify() const {
  notifyTarget->SendMessage(notifyMessage, engine::SendMessageOptions::RequireReceiver);
}

LANTERN_REGISTER(AnimatedDoorSequence) {
  LANTERN_FIELD(modeLabels);
  LANTERN_FIELD(mode);
  LANTERN_FIELD(doorAnimation);
  LANTERN_FIELD(clipName);
  LANTERN_FIELD(objects);
  LANTERN_FIELD(clipLength);
  LANTERN_FIELD(objectActionLabels);
  LANTERN_FIELD(objectAction);
  LANTERN_FIELD(notifyAfterObjects);
  LANTERN_FIELD(notifyDelay);
  LANTERN_FIELD(notifyMessage);
  LANTERN_FIELD(notifyTarget);
  LANTERN_FIELD(saveKey);
  LANTERN_CALLABLE(PlaySequence);
  LANTERN_CALLABLE_ALIAS(PlaySequence, InteractionVocabulary::kUse);
  // The three routines are started by name, so they must be registered under the names that
  // PlaySequence uses.
  LANTERN_CALLABLE(PlayAndSetObjects);
  LANTERN_CALLABLE(PlayAndToggleObjects);
  LANTERN_CALLABLE(PlayAndNotify);
}

}  // namespace interaction
