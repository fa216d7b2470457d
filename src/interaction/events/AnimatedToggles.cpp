/*
 * Runs props by clips whose lengths time what follows them. In the four toggles Play starts
 * Forward or Back by name, and both go through PlayToggleClip with their own sound, clip, hidden
 * object, flag value and collider guard. The runs share two pieces of state: forwardNext picks the
 * next clip, and the collider decides whether a next use can arrive. Runs that relock hand over to
 * a separate Relock coroutine. DualAnimationTimeline uses neither flag nor collider and plays two
 * timed tracks side by side.
 */
#include "interaction/events/AnimatedToggles.h"

namespace interaction {

using namespace steps;
using engine::WaitForSeconds;

// The coroutine still uses clip, forwardNext and colliderObject when its wait begins or ends, so
// these references must name objects that outlive the run; the callers here pass their own fields,
// not locals.
engine::Coroutine PlayToggleClip(const ObjectField& animated, const ObjectField& colliderObject,
                                 const SoundField& sound, const ClipField& clip, const ObjectField* hidden,
                                 bool& forwardNext, bool nextValue, ToggleGuard guard) {
  if (guard != ToggleGuard::Untouched) Collider(colliderObject, false);
  Sound(animated, sound);
  if (hidden != nullptr) Hide(*hidden);
  Animate(animated, clip);
  co_await WaitLength(clip);
  // Set before the collider returns, so the first use that gets through already picks the other
  // clip.
  forwardNext = nextValue;
  if (guard == ToggleGuard::OffWhilePlaying) Collider(colliderObject, true);
}

engine::Coroutine AnimatedToggle::Forward() {
  return PlayToggleClip(animated, colliderObject, forwardSound, forwardClip, nullptr, forwardNext, false,
                        ToggleGuard::OffWhilePlaying);
}
engine::Coroutine AnimatedToggle::Back() {
  return PlayToggleClip(animated, colliderObject, backSound, backClip, nullptr, forwardNext, true,
                        ToggleGuard::OffWhilePlaying);
}

// forwardNext still turns false at the end, so a Play that arrives by another way than the
// raycaster would run Back.
engine::Coroutine AnimatedToggleLatch::Forward() {
  return PlayToggleClip(animated, colliderObject, forwardSound, forwardClip, nullptr, forwardNext, false,
                        ToggleGuard::OffForGood);
}
// Untouched also means not restored: if Forward left the collider off, it is still off when this
// ends.
engine::Coroutine AnimatedToggleLatch::Back() {
  return PlayToggleClip(animated, colliderObject, backSound, backClip, nullptr, forwardNext, true,
                        ToggleGuard::Untouched);
}

engine::Coroutine AnimatedToggleRelock::Forward() {
  return PlayToggleClip(animated, colliderObject, forwardSound, forwardClip, nullptr, forwardNext, false,
                        ToggleGuard::OffForGood);
}
engine::Coroutine AnimatedToggleRelock::Back() {
  return PlayToggleClip(animated, colliderObject, backSound, backClip, nullptr, forwardNext, true,
                        ToggleGuard::Untouched);
}
engine::Coroutine AnimatedToggleRelock::Third() {
  return PlayToggleClip(animated, colliderObject, thirdSound, thirdClip, nullptr, forwardNext, false,
                        ToggleGuard::OffForGood);
}
// The inner run is awaited to its end, so the relock delay counts from the end of the clip: with a
// clip of 2 seconds the collider is off for about 22. forwardNext is already true during the
// delay.
engine::Coroutine AnimatedToggleRelock::BackAndRelock() {
  co_await PlayToggleClip(animated, colliderObject, backSound, backClip, nullptr, forwardNext, true,
                          ToggleGuard::OffForGood);
  StartCoroutine(kToggleRelock);
}
engine::Coroutine AnimatedToggleRelock::Relock() {
  co_await WaitForSeconds(kRelockDelay);
  Collider(colliderObject, true);
}

// forwardHidden disappears as the clip starts. Back does not show it again; Third does.
engine::Coroutine AnimatedToggleSwap::Forward() {
  return PlayToggleClip(animated, colliderObject, forwardSound, forwardClip, &forwardHidden, forwardNext, false,
                        ToggleGuard::OffWhilePlaying);
}
engine::Coroutine AnimatedToggleSwap::Back() {
  return PlayToggleClip(animated, colliderObject, backSound, backClip, nullptr, forwardNext, true,
                        ToggleGuard::OffWhilePlaying);
}
// PlayToggleClip hides before its clip, while here the swap waits for the clip to end. The swap
// and the flag come before Relock is started, so the prop is in its new state when the collider
// returns.
engine::Coroutine AnimatedToggleSwap::Third() {
  Collider(colliderObject, false);
  Sound(animated, thirdSound);
  Animate(animated, thirdClip);
  co_await WaitLength(thirdClip);
  Hide(thirdHidden);
  Show(forwardHidden);
  forwardNext = true;
  StartCoroutine(kToggleRelock);
}
engine::Coroutine AnimatedToggleSwap::Relock() {
  co_await WaitForSeconds(kRelockDelay);
  Collider(colliderObject, true);
}

// The tracks run independently: with lead clips of 4 and 2 seconds the follow-ups start at about 9
// and 8 seconds, the second pair's before the first's.
void DualAnimationTimeline::Play() {
  StartCoroutine(kFirstTrack);
  StartCoroutine(kSecondTrack);
}
engine::Coroutine DualAnimationTimeline::FirstTrack() {
  co_await WaitForSeconds(5);
  StartCoroutine(kFirstPair);
}
engine::Coroutine DualAnimationTimeline::SecondTrack() {
  co_await WaitForSeconds(6);
  StartCoroutine(kSecondPair);
}
engine::Coroutine DualAnimationTimeline::FirstPair() {
  Animate(firstLead, firstLeadClip);
  Animate(firstActor, sharedClip);
  // Only the lead's clip is timed; the length of sharedClip is not consulted, so the follow-up
  // comes even if that clip has not ended.
  co_await WaitLength(firstLeadClip);
  Animate(firstActor, firstFollowUp);
}
engine::Coroutine DualAnimationTimeline::SecondPair() {
  Animate(secondLead, secondLeadClip);
  Animate(secondActor, sharedClip);
  co_await WaitLength(secondLeadClip);
  Animate(secondActor, secondFollowUp);
}

namespace {
template <typename C>
void RegisterToggle(engine::TypeBuilder<C>& t) {
  RegisterFirstEntry<&C::Play>(t);
  t.template Method<&C::Forward>(kToggleForward);
  t.template Method<&C::Back>(kToggleBack);
}
}  // namespace

LANTERN_REGISTER(AnimatedToggle) {
  LANTERN_FIELD(animated);
  LANTERN_FIELD(colliderObject);
  LANTERN_FIELD(forwardClip);
  LANTERN_FIELD(backClip);
  LANTERN_FIELD(forwardNext);
  LANTERN_FIELD(forwardSound);
  LANTERN_FIELD(backSound);
  RegisterToggle(t);
}

LANTERN_REGISTER(AnimatedToggleLatch) {
  LANTERN_FIELD(animated);
  LANTERN_FIELD(colliderObject);
  LANTERN_FIELD(forwardClip);
  LANTERN_FIELD(backClip);
  LANTERN_FIELD(forwardNext);
  LANTERN_FIELD(forwardSound);
  LANTERN_FIELD(backSound);
  RegisterToggle(t);
}

LANTERN_REGISTER(AnimatedToggleRelock) {
  LANTERN_FIELD(animated);
  LANTERN_FIELD(colliderObject);
  LANTERN_FIELD(forwardClip);
  LANTERN_FIELD(backClip);
  LANTERN_FIELD(thirdClip);
  LANTERN_FIELD(forwardNext);
  LANTERN_FIELD(forwardSound);
  LANTERN_FIELD(backSound);
  LANTERN_FIELD(thirdSound);
  RegisterToggle(t);
  LANTERN_CALLABLE(PlayThird);
  LANTERN_CALLABLE(PlayBackAndRelock);
  // These are started by the names in kThird, kBackAndRelock and kToggleRelock, so renaming a
  // method means changing its constant too.
  LANTERN_CALLABLE(Third);
  LANTERN_CALLABLE(BackAndRelock);
  LANTERN_CALLABLE(Relock);
}

LANTERN_REGISTER(AnimatedToggleSwap) {
  LANTERN_FIELD(animated);
  LANTERN_FIELD(colliderObject);
  LANTERN_FIELD(forwardClip);
  LANTERN_FIELD(backClip);
  LANTERN_FIELD(thirdClip);
  LANTERN_FIELD(forwardNext);
  LANTERN_FIELD(forwardSound);
  LANTERN_FIELD(backSound);
  LANTERN_FIELD(thirdSound);
  LANTERN_FIELD(thirdHidden);
  LANTERN_FIELD(forwardHidden);
  RegisterToggle(t);
  LANTERN_CALLABLE(PlayThird);
  LANTERN_CALLABLE(Third);
  LANTERN_CALLABLE(Relock);
}

LANTERN_REGISTER(DualAnimationTimeline) {
  LANTERN_FIELD(firstActor);
  LANTERN_FIELD(secondActor);
  LANTERN_FIELD(sharedClip);
  LANTERN_FIELD(firstFollowUp);
  LANTERN_FIELD(secondFollowUp);
  LANTERN_FIELD(firstLead);
  LANTERN_FIELD(secondLead);
  LANTERN_FIELD(firstLeadClip);
  LANTERN_FIELD(secondLeadClip);
  RegisterFirstEntry<&DualAnimationTimeline::Play>(t);
  LANTERN_CALLABLE(FirstTrack);
  LANTERN_CALLABLE(SecondTrack);
  LANTERN_CALLABLE(FirstPair);
  LANTERN_CALLABLE(SecondPair);
}

}  // namespace interaction
