/*
 * Drives the clip chains by handing over from one short coroutine to the next: each plays its
 * clips, waits for one clip's length, then starts its successor by name. A loop is therefore a
 * ring of coroutines in which the last step starts the first again, and a sequence is the same
 * chain with an end. The names passed to StartCoroutine are those registered as callables at the
 * bottom, so renaming a coroutine means changing its constant and its registration together.
 */
#include "interaction/events/ClipLoops.h"

namespace interaction {

using namespace steps;
using engine::WaitForSeconds;

namespace {
// Shared by both loops below, so changing it shifts the rhythm of the second object's ring and of
// the sound loop alike.
constexpr float kLoopRest = 2.18f;
}  // namespace

engine::Coroutine ActivateAfterDelay::ShowLater() {
  co_await WaitForSeconds(delay);
  Show(target);
}

// Everything happens within the call, with no wait, so the object goes in the same step as the
// clip and the sound start.
void HideAnimateReaction::Play() {
  Hide(hidden);
  Animate(animated, animationClip);
  Sound(soundSource, sound, 0.6f);
}

// The two rings run independently and drift apart. With clips of 1 s and 2 s the first object
// repeats about every 3 s, the second about every 5.18 s.
void AlternatingClipLoop::Play() {
  StartCoroutine(kFirstOnFirst);
  StartCoroutine(kSecondOnSecond);
}

engine::Coroutine AlternatingClipLoop::FirstOnFirst() {
  Animate(firstObject, firstClip);
  co_await WaitLength(firstClip);
  // This coroutine ends right after the hand-over, so a ring has one waiting coroutine at a time.
  StartCoroutine(kSecondOnFirst);
}

engine::Coroutine AlternatingClipLoop::SecondOnFirst() {
  Animate(firstObject, secondClip);
  co_await WaitLength(secondClip);
  // Closes the ring through the entry that can also be called by name; such a call from elsewhere
  // adds a ring beside the running one.
  LoopFirstObject();
}

engine::Coroutine AlternatingClipLoop::SecondOnSecond() {
  Animate(secondObject, secondClip);
  co_await WaitLength(secondClip);
  StartCoroutine(kFirstOnSecond);
}

engine::Coroutine AlternatingClipLoop::FirstOnSecond() {
  Animate(secondObject, firstClip);
  co_await WaitLength(firstClip);
  StartCoroutine(kRest);
}

engine::Coroutine AlternatingClipLoop::Rest() {
  co_await WaitForSeconds(kLoopRest);
  LoopSecondObject();
}

// Both objects get the same clip in one step, so a single wait serves the pair.
engine::Coroutine TwoStageClipSequence::FirstStage() {
  Animate(leadObject, firstClip);
  Animate(partnerObject, firstClip);
  co_await WaitLength(firstClip);
  StartCoroutine(kSecondStage);
}

engine::Coroutine TwoStageClipSequence::SecondStage() {
  Animate(leadObject, secondClip);
  Animate(partnerObject, secondClip);
  Animate(firstExtra, firstExtraClip);
  Animate(secondExtra, secondExtraClip);
  // Only the first extra's clip is timed. If it lasts 3 s and the second extra's 5 s, the second
  // extra is destroyed with 2 s unplayed.
  co_await WaitLength(firstExtraClip);
  Finish();
}

// The lead and partner objects are left in place. The script's own object goes last, after the
// extras it refers to.
void TwoStageClipSequence::Finish() {
  Destroy(firstExtra);
  Destroy(secondExtra);
  DestroySelf(*this);
}

engine::Coroutine ClipSoundLoop::FirstClip() {
  Animate(animated, firstClip);
  co_await WaitLength(firstClip);
  StartCoroutine(kSecond);
}

engine::Coroutine ClipSoundLoop::SecondClip() {
  Animate(animated, secondClip);
  co_await WaitLength(secondClip);
  StartCoroutine(kSoundRest);
}

// The sound is started but not waited for, so one longer than the rest runs on into the next pass.
// With clips of 1 s and 1.5 s a pass takes about 4.68 s.
engine::Coroutine ClipSoundLoop::SoundRest() {
  Sound(soundSource, sound, 0.6f);
  co_await WaitForSeconds(kLoopRest);
  LoopAgain();
}

engine::Coroutine ClipSoundSequence::FirstStage() {
  Animate(animated, firstClip);
  co_await WaitLength(firstClip);
  Sound(soundSource, sound, 0.8f);
  StartCoroutine(kSecondStage);
}

engine::Coroutine ClipSoundSequence::SecondStage() {
  Animate(animated, secondClip);
  Animate(partner, partnerClip);
  // The partner's clip sets the length of this stage; a longer second clip simply plays on after
  // the partner is gone.
  co_await WaitLength(partnerClip);
  DropPartner();
}

void ClipSoundSequence::DropPartner() { Destroy(partner); }

LANTERN_REGISTER(ActivateAfterDelay) {
  LANTERN_FIELD(delay);
  LANTERN_FIELD(target);
  RegisterFirstEntry<&ActivateAfterDelay::Play>(t);
  LANTERN_CALLABLE(ShowLater);
}

LANTERN_REGISTER(HideAnimateReaction) {
  LANTERN_FIELD(hidden);
  LANTERN_FIELD(animated);
  LANTERN_FIELD(animationClip);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(sound);
  RegisterFirstEntry<&HideAnimateReaction::Play>(t);
}

LANTERN_REGISTER(AlternatingClipLoop) {
  LANTERN_FIELD(firstObject);
  LANTERN_FIELD(secondObject);
  LANTERN_FIELD(firstClip);
  LANTERN_FIELD(secondClip);
  RegisterFirstEntry<&AlternatingClipLoop::Play>(t);
  LANTERN_CALLABLE(LoopFirstObject);
  LANTERN_CALLABLE(LoopSecondObject);
  LANTERN_CALLABLE(FirstOnFirst);
  LANTERN_CALLABLE(SecondOnFirst);
  LANTERN_CALLABLE(SecondOnSecond);
  LANTERN_CALLABLE(FirstOnSecond);
  LANTERN_CALLABLE(Rest);
}

LANTERN_REGISTER(TwoStageClipSequence) {
  LANTERN_FIELD(leadObject);
  LANTERN_FIELD(firstExtra);
  LANTERN_FIELD(partnerObject);
  LANTERN_FIELD(secondExtra);
  LANTERN_FIELD(firstClip);
  LANTERN_FIELD(secondClip);
  LANTERN_FIELD(firstExtraClip);
  LANTERN_FIELD(secondExtraClip);
  RegisterFirstEntry<&TwoStageClipSequence::Play>(t);
  LANTERN_CALLABLE(FirstStage);
  LANTERN_CALLABLE(SecondStage);
  LANTERN_CALLABLE(Finish);
}

LANTERN_REGISTER(ClipSoundLoop) {
  LANTERN_FIELD(animated);
  LANTERN_FIELD(secondClip);
  LANTERN_FIELD(firstClip);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(sound);
  RegisterFirstEntry<&ClipSoundLoop::Play>(t);
  LANTERN_CALLABLE(LoopAgain);
  LANTERN_CALLABLE(FirstClip);
  LANTERN_CALLABLE(SecondClip);
  LANTERN_CALLABLE(SoundRest);
}

LANTERN_REGISTER(ClipSoundSequence) {
  LANTERN_FIELD(animated);
  LANTERN_FIELD(partner);
  LANTERN_FIELD(firstClip);
  LANTERN_FIELD(secondClip);
  LANTERN_FIELD(partnerClip);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(sound);
  RegisterFirstEntry<&ClipSoundSequence::Play>(t);
  LANTERN_CALLABLE(FirstStage);
  LANTERN_CALLABLE(SecondStage);
  LANTERN_CALLABLE(DropPartner);
}

}  // namespace interaction
