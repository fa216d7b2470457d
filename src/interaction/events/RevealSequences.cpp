/*
 * Runs timed sequences that show, hide, copy or destroy scene objects. A coroutine does one step,
 * waits and goes on, so its delays add up from step to step. TimedShowHide instead runs two timers
 * side by side, and CaptionSequence hands over from its captions to a closing coroutine.
 * SwitchAndFinish is split into two entries, Switch and Finish, that work on some of the same
 * objects. Several sequences end with DestroySelf, which has to stay behind their last step.
 */
#include "interaction/events/RevealSequences.h"

namespace interaction {

using namespace steps;
using engine::WaitForSeconds;

// The copy is made first, so it and the object to be hidden overlap for half a second.
engine::Coroutine SpawnThenHide::Spawn() {
  Copy(prefab, spawnPoint);
  co_await WaitForSeconds(0.5f);
  Hide(hidden);
}

// Each slide is hidden in the same step that shows the next, so no gap falls between them. They
// start at 0, 4.5, 11.5 and 17.5 seconds, and the last goes at 23.5.
engine::Coroutine TimedSlides::Slides() {
  Show(item1);
  co_await WaitForSeconds(4.5f);
  Hide(item1);
  Show(item2);
  co_await WaitForSeconds(7);
  Hide(item2);
  Show(item3);
  co_await WaitForSeconds(6);
  Hide(item3);
  Show(item4);
  co_await WaitForSeconds(6);
  Hide(item4);
}

engine::Coroutine StaggeredRevealShort::Reveal() {
  Show(item1);
  co_await WaitForSeconds(0.5f);
  Show(item2);
  co_await WaitForSeconds(0.5f);
  Show(item3);
  DestroySelf(*this);
}

engine::Coroutine StaggeredRevealLong::Reveal() {
  // Holds pointers to the fields, not copies, so the loop can recognise an item by its address.
  const ObjectField* items[] = {&item1, &item2, &item3, &item4,  &item5,  &item6,
                                &item7, &item8, &item9, &item10, &item11, &item12};
  // Stops at item11 because every pass ends in a wait; item12 is shown after the loop so that
  // DestroySelf follows it at once. The waits add up to nine of 0.5 and two of 1 second, which
  // puts item7 at 3.5, item11 at 6 and item12 at 6.5 seconds.
  for (int i = 0; i < 11; ++i) {
    Show(*items[i]);
    // The sixth and the tenth hold the eye a little longer.
    co_await WaitForSeconds(items[i] == &item6 || items[i] == &item10 ? 1.0f : 0.5f);
  }
  Show(item12);
  DestroySelf(*this);
}

engine::Coroutine DelayedTripleReveal::Reveal() {
  co_await WaitForSeconds(2);
  Show(item1);
  Show(item2);
  Show(item3);
  DestroySelf(*this);
}

engine::Coroutine TimedShow::ShowLater() {
  co_await WaitForSeconds(delay);
  ShowTarget();
}

// Also registered as a callable of its own, which shows the target without the delay.
void TimedShow::ShowTarget() { Show(target); }

// Both delays count from this call, not from each other: with showDelay 2 and hideDelay 5, the
// show comes at second 2 and the hide at second 5. If both fields name one object, the longer
// delay decides how it ends up.
void TimedShowHide::Play() {
  StartCoroutine(kShowLater);
  StartCoroutine(kHideLater);
}

engine::Coroutine TimedShowHide::ShowLater() {
  co_await WaitForSeconds(showDelay);
  Show(shown);
}

engine::Coroutine TimedShowHide::HideLater() {
  co_await WaitForSeconds(hideDelay);
  Hide(hidden);
}

// Everything but delayedObject changes within this call; that one follows two seconds later.
void SoundSwapReveal::Play() {
  Sound(soundSource, sound, 1.0f);
  Destroy(destroyedObject);
  Show(shownFirst);
  Hide(hiddenObject);
  for (const ObjectField* shown : {&shownSecond, &shownThird, &shownFourth, &shownFifth, &shownSixth}) Show(*shown);
  StartCoroutine(kShowLater);
}

engine::Coroutine SoundSwapReveal::ShowLater() {
  co_await WaitForSeconds(2);
  Show(delayedObject);
}

void CaptionSequence::Play() {
  // Stays hidden while the captions run and returns 35 seconds later, when Captions has hidden the
  // last one.
  Hide(restoredObject);
  StartCoroutine(kCaptions);
}

// The captions start at 0, 5, 14, 19 and 32 seconds and the last ends at 35. A changed wait shifts
// all that follows, including the return of restoredObject and the start of Closing.
engine::Coroutine CaptionSequence::Captions() {
  Show(item1);
  co_await WaitForSeconds(5);
  Hide(item1);
  Show(item2);
  co_await WaitForSeconds(9);
  Hide(item2);
  Show(item3);
  co_await WaitForSeconds(5);
  Hide(item3);
  Show(item4);
  co_await WaitForSeconds(13);
  Hide(item4);
  Show(item5);
  co_await WaitForSeconds(3);
  Hide(item5);
  Hide(hiddenFirst);
  Hide(hiddenSecond);
  Show(shownThird);
  Show(shownFirst);
  Show(shownSecond);
  Show(restoredObject);
  StartCoroutine(kClosing);
}

// Counts from the end of the captions: delayedObject appears at second 36 of the whole sequence
// and DestroySelf runs at 38.
engine::Coroutine CaptionSequence::Closing() {
  co_await WaitForSeconds(1);
  Show(delayedObject);
  co_await WaitForSeconds(2);
  DestroySelf(*this);
}

// The captions start at 0, 5 and 8 seconds; item3 is left shown.
engine::Coroutine CaptionSequenceShort::Captions() {
  Show(item1);
  co_await WaitForSeconds(5);
  Hide(item1);
  Show(item2);
  co_await WaitForSeconds(3);
  Hide(item2);
  Show(item3);
  co_await WaitForSeconds(5);
}

// Hides objectG only for a time, since Finishing shows it again, and shows objectB, which Finish
// hides.
engine::Coroutine SwitchAndFinish::Switch() {
  Hide(objectG);
  Hide(objectA);
  Show(objectB);
  co_await WaitForSeconds(1);
  Show(objectC);
  Show(objectL);
  Hide(objectM);
}

void SwitchAndFinish::Finish() {
  Sound(soundSource, sound, 1.0f);
  Hide(objectD);
  Hide(objectE);
  Hide(objectB);
  // Finishing calls DestroySelf 1.5 seconds from here. A Switch begun before this call has its
  // last step due within one second, so that step still comes first.
  StartCoroutine(kFinishing);
}

engine::Coroutine SwitchAndFinish::Finishing() {
  Hide(objectD);
  Hide(objectE);
  Show(objectF);
  co_await WaitForSeconds(1);
  for (const ObjectField* shown : {&objectG, &objectH, &objectI, &objectJ}) Show(*shown);
  Hide(objectK);
  co_await WaitForSeconds(0.5f);
  DestroySelf(*this);
}

LANTERN_REGISTER(SpawnThenHide) {
  LANTERN_FIELD(spawnPoint);
  LANTERN_FIELD(prefab);
  LANTERN_FIELD(hidden);
  RegisterFirstEntry<&SpawnThenHide::Play>(t);
  LANTERN_CALLABLE(Spawn);
}

LANTERN_REGISTER(TimedSlides) {
  LANTERN_FIELD(item1);
  LANTERN_FIELD(item2);
  LANTERN_FIELD(item3);
  LANTERN_FIELD(item4);
  RegisterFirstEntry<&TimedSlides::Play>(t);
  LANTERN_CALLABLE(Slides);
}

LANTERN_REGISTER(StaggeredRevealShort) {
  LANTERN_FIELD(item1);
  LANTERN_FIELD(item2);
  LANTERN_FIELD(item3);
  RegisterFirstEntry<&StaggeredRevealShort::Play>(t);
  LANTERN_CALLABLE(Reveal);
}

LANTERN_REGISTER(StaggeredRevealLong) {
  LANTERN_FIELD(item1);
  LANTERN_FIELD(item2);
  LANTERN_FIELD(item3);
  LANTERN_FIELD(item4);
  LANTERN_FIELD(item5);
  LANTERN_FIELD(item6);
  LANTERN_FIELD(item7);
  LANTERN_FIELD(item8);
  LANTERN_FIELD(item9);
  LANTERN_FIELD(item10);
  LANTERN_FIELD(item11);
  LANTERN_FIELD(item12);
  RegisterFirstEntry<&StaggeredRevealLong::Play>(t);
  LANTERN_CALLABLE(Reveal);
}

LANTERN_REGISTER(DelayedTripleReveal) {
  LANTERN_FIELD(item1);
  LANTERN_FIELD(item2);
  LANTERN_FIELD(item3);
  RegisterFirstEntry<&DelayedTripleReveal::Play>(t);
  LANTERN_CALLABLE(Reveal);
}

LANTERN_REGISTER(TimedShow) {
  LANTERN_FIELD(delay);
  LANTERN_FIELD(target);
  RegisterFirstEntry<&TimedShow::Play>(t);
  LANTERN_CALLABLE(ShowLater);
  LANTERN_CALLABLE(ShowTarget);
}

LANTERN_REGISTER(TimedShowHide) {
  LANTERN_FIELD(hideDelay);
  LANTERN_FIELD(showDelay);
  LANTERN_FIELD(shown);
  LANTERN_FIELD(hidden);
  RegisterFirstEntry<&TimedShowHide::Play>(t);
  LANTERN_CALLABLE(ShowLater);
  LANTERN_CALLABLE(HideLater);
}

LANTERN_REGISTER(SoundSwapReveal) {
  LANTERN_FIELD(destroyedObject);
  LANTERN_FIELD(shownFirst);
  LANTERN_FIELD(hiddenObject);
  LANTERN_FIELD(delayedObject);
  LANTERN_FIELD(shownSecond);
  LANTERN_FIELD(shownThird);
  LANTERN_FIELD(shownFourth);
  LANTERN_FIELD(shownFifth);
  LANTERN_FIELD(shownSixth);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
  RegisterFirstEntry<&SoundSwapReveal::Play>(t);
  LANTERN_CALLABLE(ShowLater);
}

LANTERN_REGISTER(CaptionSequence) {
  LANTERN_FIELD(item1);
  LANTERN_FIELD(item2);
  LANTERN_FIELD(item3);
  LANTERN_FIELD(item4);
  LANTERN_FIELD(item5);
  LANTERN_FIELD(hiddenFirst);
  LANTERN_FIELD(shownFirst);
  LANTERN_FIELD(shownSecond);
  LANTERN_FIELD(delayedObject);
  LANTERN_FIELD(restoredObject);
  LANTERN_FIELD(shownThird);
  LANTERN_FIELD(hiddenSecond);
  RegisterFirstEntry<&CaptionSequence::Play>(t);
  LANTERN_CALLABLE(Captions);
  LANTERN_CALLABLE(Closing);
}

LANTERN_REGISTER(CaptionSequenceShort) {
  LANTERN_FIELD(item1);
  LANTERN_FIELD(item2);
  LANTERN_FIELD(item3);
  RegisterFirstEntry<&CaptionSequenceShort::Play>(t);
  LANTERN_CALLABLE(Captions);
}

// Finishing is registered beside Finish, so it can also be entered by itself, without the sound
// and without hiding objectB.
LANTERN_REGISTER(SwitchAndFinish) {
  LANTERN_FIELD(objectA);
  LANTERN_FIELD(objectB);
  LANTERN_FIELD(objectC);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(objectD);
  LANTERN_FIELD(objectE);
  LANTERN_FIELD(objectF);
  LANTERN_FIELD(objectG);
  LANTERN_FIELD(objectH);
  LANTERN_FIELD(objectI);
  LANTERN_FIELD(objectJ);
  LANTERN_FIELD(objectK);
  LANTERN_FIELD(objectL);
  LANTERN_FIELD(objectM);
  RegisterFirstEntry<&SwitchAndFinish::Play>(t);
  LANTERN_CALLABLE(Switch);
  LANTERN_CALLABLE(Finish);
  LANTERN_CALLABLE(Finishing);
}

}  // namespace interaction
