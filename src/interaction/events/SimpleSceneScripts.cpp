/*
 * Bodies and registration of the small scene scripts. An entry either runs its steps at once, in
 * the order written, or starts a coroutine by its registered name, which waits a fixed time before
 * its remaining steps. The two toggles keep a flag between entries and TimedActivator sums frame
 * time; the other scripts hold no state that changes. Because a step that fails throws, the order
 * of the lines decides what is already done by then.
 */
#include "interaction/events/SimpleSceneScripts.h"

#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "player/FirstPersonInput.h"

namespace interaction {

using namespace steps;

void TimedActivator::Update() {
  elapsed += engine::Time::deltaTime();
  if (elapsed > delay) ShowRecursively(target);
}

engine::Coroutine DelayedBehaviourEnable::EnableLater() {
  // The target is looked up only after the wait, so an empty field or a missing input component
  // shows its error ten seconds after the entry.
  co_await engine::WaitForSeconds(10);
  SwitchBehaviour<player::FirstPersonInput>(target, true);
}

engine::Coroutine WaitThenShow::ShowLater() {
  co_await engine::WaitForSeconds(3);
  Show(target);
}

engine::Coroutine TemporaryReveal::Reveal() {
  Show(revealed);
  // With the collider off, the object can't be hit and used again until the four seconds are over,
  // which keeps two reveals from overlapping.
  Collider(colliderObject, false);
  co_await engine::WaitForSeconds(4);
  Collider(colliderObject, true);
  Hide(revealed);
}

// The engine counts the delay; the entry itself returns at once and the object lives on until
// then.
void SelfDestroy::Play() { engine::Object::Destroy(gameObject(), delay); }
void SelfDestroyDelayed::Play() { engine::Object::Destroy(gameObject(), delay); }

void AnimationPlayToggle::Play() {
  engine::Animation& animation = Required(target->GetComponent<engine::Animation>());
  // The flag records what this entry did last and isn't read from the animation: a clip that ended
  // by itself still counts as playing, so the next entry stops it.
  if (playing) {
    animation.Stop();
    playing = false;
  } else {
    animation.Play();
    playing = true;
  }
}

// The flag changes after the call, so an entry that throws on an empty target leaves it as it was.
// Starting from true, entries hide, show, hide in turn, whatever else has switched the target
// meanwhile.
void RecursiveActiveToggle::Play() {
  target->SetActiveRecursively(!active);
  active = !active;
}

void SoundObjectSwitch::Play() {
  // The sound leads: if its source or clip is missing, the entry ends with no object switched.
  Sound(soundSource, sound);
  Show(showFirst);
  Show(showSecond);
  Show(showThird);
  Hide(hideSecond);
  Hide(hideFirst);
}

void SoundObjectSwap::Play() {
  Sound(soundSource, sound);
  Show(shown);
  Hide(hidden);
}

void SoundObjectReveal::Play() {
  Sound(soundSource, sound);
  Show(shown);
}

void SoundObjectHide::Play() {
  // Played at half volume, unlike the other sound scripts here, which take the default of 1.
  Sound(soundSource, sound, 0.5f);
  Hide(hidden);
}

void SoundAnimationPlayer::Play() {
  // One object must carry both an audio source and a legacy animation; without the animation the
  // sound has already started when the entry ends.
  Sound(target, sound);
  Animate(target, animationClip);
}

void SoundAnimationPair::Play() {
  Sound(target, firstSound);
  Animate(target, firstAnimation);
}

// Neither entry depends on the other, so they may come in either order and be repeated.
void SoundAnimationPair::PlaySecond() {
  Sound(target, secondSound);
  Animate(target, secondAnimation);
}

// Sets fixed states instead of toggling, so a repeated entry changes nothing more. Were one object
// in two fields, the later line would win.
void ObjectStateSwitch::Play() {
  Hide(first);
  Show(second);
  Show(third);
  Hide(fourth);
  Show(fifth);
}

void ObjectSwitchPair::Play() {
  Hide(first);
  Show(fourth);
  Show(second);
}

// Works on the two fields that Play leaves alone, so the entries don't undo each other.
void ObjectSwitchPair::PlaySecond() {
  Show(fifth);
  Hide(third);
}

// Each field may name any component on the camera's object, since the camera is looked up from
// that object. Nothing in this script switches the cameras on again.
void CameraPairDisabler::Play() {
  Camera(firstCamera, false);
  Camera(secondCamera, false);
}

LANTERN_REGISTER(TimedActivator) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(delay);
  LANTERN_FIELD(elapsed);
}

LANTERN_REGISTER(DelayedBehaviourEnable) {
  LANTERN_FIELD(target);
  RegisterFirstEntry<&DelayedBehaviourEnable::Play>(t);
  // StartCoroutine finds the routine by name, so it must be registered and its name must match the
  // class's constant; the same holds for the coroutines below.
  LANTERN_CALLABLE(EnableLater);
}

LANTERN_REGISTER(WaitThenShow) {
  LANTERN_FIELD(target);
  RegisterFirstEntry<&WaitThenShow::Play>(t);
  LANTERN_CALLABLE(ShowLater);
}

LANTERN_REGISTER(TemporaryReveal) {
  LANTERN_FIELD(revealed);
  LANTERN_FIELD(colliderObject);
  RegisterFirstEntry<&TemporaryReveal::Play>(t);
  LANTERN_CALLABLE(Reveal);
}

LANTERN_REGISTER(SelfDestroy) {
  LANTERN_FIELD(delay);
  RegisterFirstEntry<&SelfDestroy::Play>(t);
}

LANTERN_REGISTER(SelfDestroyDelayed) {
  LANTERN_FIELD(delay);
  RegisterFirstEntry<&SelfDestroyDelayed::Play>(t);
  LANTERN_CALLABLE(Rest);
}

LANTERN_REGISTER(AnimationPlayToggle) {
  LANTERN_FIELD(playing);
  LANTERN_FIELD(target);
  RegisterFirstEntry<&AnimationPlayToggle::Play>(t);
}

LANTERN_REGISTER(RecursiveActiveToggle) {
  LANTERN_FIELD(active);
  LANTERN_FIELD(target);
  RegisterFirstEntry<&RecursiveActiveToggle::Play>(t);
}

LANTERN_REGISTER(SoundObjectSwitch) {
  LANTERN_FIELD(hideFirst);
  LANTERN_FIELD(hideSecond);
  LANTERN_FIELD(showFirst);
  LANTERN_FIELD(showSecond);
  LANTERN_FIELD(showThird);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
  RegisterFirstEntry<&SoundObjectSwitch::Play>(t);
}

LANTERN_REGISTER(SoundObjectSwap) {
  LANTERN_FIELD(shown);
  LANTERN_FIELD(hidden);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
  RegisterFirstEntry<&SoundObjectSwap::Play>(t);
}

LANTERN_REGISTER(SoundObjectReveal) {
  LANTERN_FIELD(shown);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
  RegisterFirstEntry<&SoundObjectReveal::Play>(t);
}

LANTERN_REGISTER(SoundObjectHide) {
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(hidden);
  RegisterFirstEntry<&SoundObjectHide::Play>(t);
}

LANTERN_REGISTER(SoundAnimationPlayer) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(animationClip);
  LANTERN_FIELD(sound);
  RegisterFirstEntry<&SoundAnimationPlayer::Play>(t);
}

LANTERN_REGISTER(SoundAnimationPair) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(firstAnimation);
  LANTERN_FIELD(firstSound);
  LANTERN_FIELD(secondSound);
  LANTERN_FIELD(secondAnimation);
  RegisterFirstEntry<&SoundAnimationPair::Play>(t);
  // Not tied to the use message: only a sender that names this entry reaches it.
  LANTERN_CALLABLE(PlaySecond);
}

LANTERN_REGISTER(ObjectStateSwitch) {
  LANTERN_FIELD(first);
  LANTERN_FIELD(second);
  LANTERN_FIELD(third);
  LANTERN_FIELD(fourth);
  LANTERN_FIELD(fifth);
  RegisterFirstEntry<&ObjectStateSwitch::Play>(t);
}

LANTERN_REGISTER(ObjectSwitchPair) {
  LANTERN_FIELD(first);
  LANTERN_FIELD(second);
  LANTERN_FIELD(third);
  LANTERN_FIELD(fourth);
  LANTERN_FIELD(fifth);
  RegisterFirstEntry<&ObjectSwitchPair::Play>(t);
  LANTERN_CALLABLE(PlaySecond);
}

LANTERN_REGISTER(CameraPairDisabler) {
  LANTERN_FIELD(firstCamera);
  LANTERN_FIELD(secondCamera);
  RegisterFirstEntry<&CameraPairDisabler::Play>(t);
}

LANTERN_REGISTER(EmptyBehaviour) {}
LANTERN_REGISTER(EmptyBehaviourB) {}

}  // namespace interaction
