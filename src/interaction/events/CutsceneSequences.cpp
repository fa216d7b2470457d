/*
 * Plays the scripted scenes as timelines: a coroutine switches objects, lights and cameras, waits
 * a fixed number of seconds and goes on, and longer scenes pass from stage to stage by starting
 * the next coroutine by name. Most changes of view are placed some time after a fade-out begins
 * and before the matching fade-in, so the waits and the fades depend on each other and have to be
 * changed together. Several scenes have further entries that are called separately and do not
 * check how far the first one has come.
 */
#include "interaction/events/CutsceneSequences.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "player/CharacterMotionAnimator.h"

namespace interaction {

using namespace steps;
using engine::WaitForSeconds;

namespace {
constexpr float kFlow = 0.5f;
constexpr float kCutawayFade = 0.7f;

// The effect runs at half strength over a unit range while the screen goes dark.
void EffectOn(const ObjectField& effectObject) {
  // Neither blackout puts the former intensity and range back; they only switch the light off
  // again, so these values stay on it.
  SwitchBehaviour<engine::Light>(effectObject, true);
  engine::Light& effect = BehaviourOf<engine::Light>(effectObject);
  effect.SetIntensity(0.5f);
  effect.SetRange(1.0f);
}

// Steps one to three of both blackouts.
engine::Coroutine BlackoutOpening(const ObjectField& effectObject, const ObjectField& shownObject) {
  // The fields come by reference and are read again after the waits. That holds because both
  // callers await this coroutine and pass their own members.
  EffectOn(effectObject);
  Show(shownObject);
  co_await WaitForSeconds(2);
  FadeOut(kFlow);
  // The fade gets a second to darken the screen before the object goes; with the last half second
  // the opening takes 3.5 s in all.
  co_await WaitForSeconds(1);
  Hide(shownObject);
  co_await WaitForSeconds(0.5f);
}
}  // namespace

void AnimatorCutscene::Play() {
  Show(entryObject);
  BeginCutscene();
}

// Also registered as a callable, so the scene can be started without showing the entry object.
void AnimatorCutscene::BeginCutscene() {
  Hide(suspendedObject);
  Camera(firstCamera, false);
  Camera(secondCamera, false);
  Show(cutsceneGroup);
  AnimatorOn(actor);
  SwitchBehaviour<player::CharacterMotionAnimator>(actor, true);
  StartCoroutine(kCutscene);
}

// Counted from BeginCutscene, the actor is swapped at 9.55 s, the fade starts at 10.85 s and
// EndCutscene runs at 11.85 s.
engine::Coroutine AnimatorCutscene::Cutscene() {
  co_await WaitForSeconds(9.55f);
  // The swap happens before the fade, in full view, so both calls stay in one step with no wait
  // between them.
  Hide(actor);
  Show(actorReplacement);
  co_await WaitForSeconds(1.3f);
  FadeOut(kFlow);
  Show(fadeObject);
  co_await WaitForSeconds(1);
  EndCutscene();
}

// Undoes the switches of BeginCutscene under the dark screen and only then fades in. The
// replacement and the fade object are not hidden here. A call by name does not stop a running
// Cutscene, which will still arrive here itself.
void AnimatorCutscene::EndCutscene() {
  Hide(cutsceneGroup);
  Camera(firstCamera, true);
  Camera(secondCamera, true);
  Show(suspendedObject);
  FadeIn(kFlow);
  Show(finalObject);
}

engine::Coroutine EffectBlackoutSequence::Blackout() {
  co_await BlackoutOpening(effectObject, shownObject);
  // Comes 1.5 s after the fade-out began. The light goes off in the same step, so the picture
  // returns without it.
  FadeIn(kFlow);
  SwitchBehaviour<engine::Light>(effectObject, false);
}

engine::Coroutine EffectBlackoutEnding::Blackout() {
  co_await BlackoutOpening(effectObject, shownObject);
  // With no fade-in after it, the end object is shown while the screen is still faded out.
  SwitchBehaviour<engine::Light>(effectObject, false);
  Show(endObject);
}

// From entry, the camera goes off at 0.5 s, the cutaway fades in at 1 s and out at 6 s, the view
// returns at 7 s and the object is destroyed at 8 s. In the long variant the last three come a
// second later.
engine::Coroutine CutawaySequence::Opening() {
  Show(startObject);
  FadeOut(kCutawayFade);
  co_await WaitForSeconds(0.5f);
  Camera(switchedCamera, false);
  StartCoroutine(kCutaway);
}

engine::Coroutine CutawaySequence::Cutaway() {
  co_await WaitForSeconds(0.5f);
  FadeIn(kFlow);
  Show(cutawayObject);
  // Unlike the cutaway object, this one is not hidden again in Closing.
  Show(keptObject);
  // The virtual call is the only point where the two variants differ.
  co_await WaitForSeconds(CutawayTime());
  FadeOut(kFlow);
  StartCoroutine(kClosing);
}

engine::Coroutine CutawaySequence::Closing() {
  // Waits out the fade that Cutaway started just before handing over, so the camera and objects
  // change in the dark.
  co_await WaitForSeconds(1);
  Hide(cutawayObject);
  Camera(switchedCamera, true);
  Show(endObject);
  FadeIn(kFlow);
  co_await WaitForSeconds(1);
  DestroySelf(*this);
}

// Serves both directions: with `reveal` true the group and the light go on and the audio source
// off, with false the reverse. The changes are made one second into the fade.
engine::Coroutine FadeStateSwitch::Switch(bool reveal) {
  Sound(soundSource, reveal ? revealSound : concealSound, 0.5f);
  FadeOut(kFlow);
  co_await WaitForSeconds(1);
  if (reveal) {
    Show(revealedMarker);
    Hide(concealedMarker);
  } else {
    Hide(revealedMarker);
    Show(concealedMarker);
  }
  // The list holds addresses so that the loop works on the fields themselves instead of copies.
  for (const ObjectField* member : {&groupFirst, &groupSecond, &groupThird, &groupFourth, &groupFifth})
    (*member)->SetActive(reveal);
  SwitchBehaviour<engine::Light>(behaviourHolder, reveal);
  SwitchBehaviour<engine::AudioSource>(behaviourHolder, !reveal);
  co_await WaitForSeconds(0.5f);
  // Play reads this flag to choose the direction, and it changes only 1.5 s after the start. From
  // true, the first entry reveals and sets false, and the next conceals; an entry within those 1.5
  // s still picks the old direction.
  groupHidden = !reveal;
  FadeIn(kFlow);
}

engine::Coroutine SwitchAndRevealSequence::Switch() {
  Sound(soundSource, firstSound);
  Hide(hiddenSecond);
  Hide(hiddenFirst);
  Show(swapObject);
  Show(shownObject);
  Hide(hiddenThird);
  co_await WaitForSeconds(2);
  Show(delayedObject);
}

// Takes away the swap object that Switch showed. A Switch still in its two-second wait is not
// stopped and shows its delayed object all the same.
void SwitchAndRevealSequence::PlaySecond() {
  Show(secondShown);
  Hide(swapObject);
  Sound(soundSource, secondSound);
}

// The stages start at 0, 6 and 10 s, and the script's object is destroyed at 11 s. What a stage
// shows stays on unless the same object is also set as one to hide later.
engine::Coroutine ChainedSwapSequence::StageOne() {
  Hide(stageOneHidden);
  Show(stageOneShown);
  co_await WaitForSeconds(6);
  StartCoroutine(kStageTwo);
}

engine::Coroutine ChainedSwapSequence::StageTwo() {
  Hide(stageTwoHidden);
  Show(stageTwoShown);
  co_await WaitForSeconds(4);
  StartCoroutine(kStageThree);
}

engine::Coroutine ChainedSwapSequence::StageThree() {
  Hide(stageThreeHiddenA);
  Hide(stageThreeHiddenB);
  Show(stageThreeShown);
  Show(finalObject);
  co_await WaitForSeconds(1);
  DestroySelf(*this);
}

void SoundRevealSequence::Play() {
  Sound(soundSource, firstSound, 0.8f);
  Hide(hiddenObject);
  Show(shownObject);
  // Destroying is final, unlike the hiding above, so this step cannot be undone or repeated on the
  // same object.
  Destroy(destroyedObject);
  StartCoroutine(kRevealLater);
}

engine::Coroutine SoundRevealSequence::RevealLater() {
  co_await WaitForSeconds(4);
  Show(delayedFirst);
  Show(delayedSecond);
  Show(delayedThird);
}

// Independent of the four-second wait: it may run before or after the delayed objects appear.
void SoundRevealSequence::PlaySecond() {
  Sound(soundSource, secondSound, 1.0f);
  Show(secondShown);
}

void SoundRevealSequence::PlayThird() { Sound(soundSource, thirdSound, 0.8f); }

// The cameras go off in the same step as the fade begins, not under a dark screen as in the
// cutaway, and nothing here switches them on again.
engine::Coroutine FadeCameraSwitch::Switch() {
  Hide(hiddenThird);
  Hide(hiddenSecond);
  Hide(hiddenFirst);
  FadeOut(kFlow);
  Camera(firstCamera, false);
  Camera(secondCamera, false);
  Show(shownObject);
  co_await WaitForSeconds(1);
  FadeIn(kFlow);
}

LANTERN_REGISTER(AnimatorCutscene) {
  LANTERN_FIELD(firstCamera);
  LANTERN_FIELD(secondCamera);
  LANTERN_FIELD(cutsceneGroup);
  LANTERN_FIELD(actor);
  LANTERN_FIELD(actorReplacement);
  LANTERN_FIELD(entryObject);
  LANTERN_FIELD(fadeObject);
  LANTERN_FIELD(suspendedObject);
  LANTERN_FIELD(finalObject);
  RegisterFirstEntry<&AnimatorCutscene::Play>(t);
  LANTERN_CALLABLE(BeginCutscene);
  LANTERN_CALLABLE(EndCutscene);
  LANTERN_CALLABLE(Cutscene);
}

LANTERN_REGISTER(EffectBlackoutSequence) {
  LANTERN_FIELD(effectObject);
  LANTERN_FIELD(shownObject);
  RegisterFirstEntry<&EffectBlackoutSequence::Play>(t);
  LANTERN_CALLABLE(Blackout);
}

LANTERN_REGISTER(EffectBlackoutEnding) {
  LANTERN_FIELD(effectObject);
  LANTERN_FIELD(shownObject);
  LANTERN_FIELD(endObject);
  RegisterFirstEntry<&EffectBlackoutEnding::Play>(t);
  LANTERN_CALLABLE(Blackout);
}

LANTERN_REGISTER(CutawaySequence) {
  LANTERN_FIELD(keptObject);
  LANTERN_FIELD(cutawayObject);
  LANTERN_FIELD(switchedCamera);
  LANTERN_FIELD(startObject);
  LANTERN_FIELD(endObject);
  RegisterFirstEntry<&CutawaySequence::Play>(t);
  LANTERN_CALLABLE(Opening);
  LANTERN_CALLABLE(Cutaway);
  LANTERN_CALLABLE(Closing);
}

// Adds no fields or callables; the override of CutawayTime is its whole difference from the base.
LANTERN_REGISTER(CutawaySequenceLong) {}

LANTERN_REGISTER(FadeStateSwitch) {
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(groupFifth);
  LANTERN_FIELD(groupHidden);
  LANTERN_FIELD(groupFirst);
  LANTERN_FIELD(groupSecond);
  LANTERN_FIELD(groupThird);
  LANTERN_FIELD(groupFourth);
  LANTERN_FIELD(revealSound);
  LANTERN_FIELD(concealSound);
  LANTERN_FIELD(behaviourHolder);
  LANTERN_FIELD(revealedMarker);
  LANTERN_FIELD(concealedMarker);
  RegisterFirstEntry<&FadeStateSwitch::Play>(t);
  // Both directions can be called by name, which bypasses the choice in Play but still updates the
  // flag. Switch is not registered, as it needs an argument.
  LANTERN_CALLABLE(Reveal);
  LANTERN_CALLABLE(Conceal);
}

LANTERN_REGISTER(SwitchAndRevealSequence) {
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(firstSound);
  LANTERN_FIELD(secondSound);
  LANTERN_FIELD(hiddenFirst);
  LANTERN_FIELD(hiddenSecond);
  LANTERN_FIELD(swapObject);
  LANTERN_FIELD(shownObject);
  LANTERN_FIELD(delayedObject);
  LANTERN_FIELD(secondShown);
  LANTERN_FIELD(hiddenThird);
  RegisterFirstEntry<&SwitchAndRevealSequence::Play>(t);
  LANTERN_CALLABLE(Switch);
  LANTERN_CALLABLE(PlaySecond);
}

LANTERN_REGISTER(ChainedSwapSequence) {
  LANTERN_FIELD(finalObject);
  LANTERN_FIELD(stageOneHidden);
  LANTERN_FIELD(stageOneShown);
  LANTERN_FIELD(stageTwoHidden);
  LANTERN_FIELD(stageTwoShown);
  LANTERN_FIELD(stageThreeHiddenA);
  LANTERN_FIELD(stageThreeHiddenB);
  LANTERN_FIELD(stageThreeShown);
  RegisterFirstEntry<&ChainedSwapSequence::Play>(t);
  LANTERN_CALLABLE(StageOne);
  LANTERN_CALLABLE(StageTwo);
  LANTERN_CALLABLE(StageThree);
}

LANTERN_REGISTER(SoundRevealSequence) {
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(secondSound);
  LANTERN_FIELD(firstSound);
  LANTERN_FIELD(thirdSound);
  LANTERN_FIELD(hiddenObject);
  LANTERN_FIELD(shownObject);
  LANTERN_FIELD(secondShown);
  LANTERN_FIELD(delayedFirst);
  LANTERN_FIELD(delayedSecond);
  LANTERN_FIELD(delayedThird);
  LANTERN_FIELD(destroyedObject);
  RegisterFirstEntry<&SoundRevealSequence::Play>(t);
  LANTERN_CALLABLE(RevealLater);
  LANTERN_CALLABLE(PlaySecond);
  LANTERN_CALLABLE(PlayThird);
}

LANTERN_REGISTER(FadeCameraSwitch) {
  LANTERN_FIELD(hiddenFirst);
  LANTERN_FIELD(hiddenSecond);
  LANTERN_FIELD(hiddenThird);
  LANTERN_FIELD(firstCamera);
  LANTERN_FIELD(secondCamera);
  LANTERN_FIELD(shownObject);
  RegisterFirstEntry<&FadeCameraSwitch::Play>(t);
  LANTERN_CALLABLE(Switch);
}

}  // namespace interaction
