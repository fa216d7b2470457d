/*
 * Runs scenes built around screen fades: each coroutine starts a fade, waits a fixed time for it
 * to take effect, switches objects and cameras, and then fades back in or leaves the screen dark
 * on purpose for what it shows last. The fade calls are not awaited, so only the waits between
 * them keep a switch hidden. Scenes with several stages start the next coroutine by name, and one
 * runs two timelines side by side.
 */
#include "interaction/events/FadeCutscenes.h"

namespace interaction {

using namespace steps;
using engine::WaitForSeconds;

namespace {
constexpr float kFlow = 0.5f;
// The long sound scene darkens more slowly than the usual fade.
constexpr float kSlowFade = 0.4f;
// Used only for the first fade of the two-camera cutaway; its later fades take the usual value.
constexpr float kOpeningFade = 0.7f;
constexpr float kQuickFade = 0.9f;
}  // namespace

// Leads in only: the entry object is up for half a second before BeginScene takes the cameras
// away.
engine::Coroutine SoundCutscene::Enter() {
  Show(entryObject);
  co_await WaitForSeconds(0.5f);
  BeginScene();
}

void SoundCutscene::BeginScene() {
  Camera(firstCamera, false);
  Camera(secondCamera, false);
  Hide(suspendedFirst);
  Hide(suspendedSecond);
  Show(cutsceneGroup);
  StartCoroutine(kScene);
}

engine::Coroutine SoundCutscene::Scene() {
  PlayClip(soundSource, sceneSound);
  // The scene's length is this number, not the length of the sound, so a longer or shorter sound
  // needs it adjusted. Counted from here, the switch back comes at 14 s and the fade-in at 15 s.
  co_await WaitForSeconds(13);
  FadeOut(kSlowFade);
  co_await WaitForSeconds(1);
  // The normal view is put back in one step while the screen is dark, and stays covered for
  // another second. This object is not part of the restoring and remains hidden.
  Hide(hiddenAtEnd);
  Show(suspendedFirst);
  Show(suspendedSecond);
  Camera(firstCamera, true);
  Camera(secondCamera, true);
  Hide(cutsceneGroup);
  co_await WaitForSeconds(1);
  FadeIn(kFlow);
  // The final objects come with the fade-in, a second after the rest of the scene was restored.
  Show(finalFirst);
  Show(finalSecond);
  Show(finalThird);
}

void CutsceneToBlack::BeginScene() {
  Show(entryObject);
  Camera(firstCamera, false);
  Camera(secondCamera, false);
  Show(cutsceneFirst);
  Show(cutsceneSecond);
  StartCoroutine(kScene);
}

// Ends at 4 s with the final object shown half a second into the fade. The cameras stay off and
// the screen is not brought back here.
engine::Coroutine CutsceneToBlack::Scene() {
  co_await WaitForSeconds(3.5f);
  FadeOut(kFlow);
  co_await WaitForSeconds(0.5f);
  Show(finalObject);
}

// The view changes at 0.5 s under the first fade, is visible from 1 s, and fades out again at 13
// s; Return then restores everything at 14 s.
engine::Coroutine CutawayTwoCameras::Cutaway() {
  Show(startObject);
  FadeOut(kOpeningFade);
  co_await WaitForSeconds(0.5f);
  Camera(firstCamera, false);
  Camera(secondCamera, false);
  Show(cutawayObject);
  Hide(suspendedObject);
  Show(cutawaySecond);
  co_await WaitForSeconds(0.5f);
  FadeIn(kFlow);
  co_await WaitForSeconds(12);
  FadeOut(kFlow);
  StartCoroutine(kReturn);
}

// Relies on the fade-out that Cutaway began just before starting it; called alone, it would switch
// the view back on a lit screen.
engine::Coroutine CutawayTwoCameras::Return() {
  co_await WaitForSeconds(1);
  Hide(cutawayObject);
  Hide(cutawaySecond);
  Show(suspendedObject);
  Camera(firstCamera, true);
  Camera(secondCamera, true);
  FadeIn(kFlow);
  Show(endObject);
}

// The two timelines share the fader but do not meet: Dips is through at 6.5 s, and LateSwitch
// first fades at 21 s.
void FadeAnimationScene::Play() {
  StartCoroutine(kDips);
  StartCoroutine(kLateSwitch);
}

engine::Coroutine FadeAnimationScene::Dips() {
  co_await WaitForSeconds(3.5f);
  FadeOut(kFlow);
  co_await WaitForSeconds(0.5f);
  // Started at 4 s, in the dark. LateSwitch hides the animated object at 22.5 s, so the clip has
  // about 18.5 s whatever its length.
  Animate(animated, sceneClip);
  Hide(hiddenEarly);
  FadeIn(kFlow);
  co_await WaitForSeconds(2);
  FadeOut(kFlow);
  co_await WaitForSeconds(0.5f);
  FadeIn(kFlow);
}

engine::Coroutine FadeAnimationScene::LateSwitch() {
  co_await WaitForSeconds(21);
  FadeOut(kFlow);
  co_await WaitForSeconds(1.5f);
  // The last switch is made 1.5 s into the fade, and this timeline has no fade-in: the screen is
  // left dark.
  Hide(hiddenLate);
  Show(shownFirst);
  Show(shownSecond);
  Show(shownThird);
  Hide(animated);
}

engine::Coroutine FadeRevealQuick::Reveal() {
  Show(startObject);
  co_await WaitForSeconds(1);
  FadeOut(kQuickFade);
  co_await WaitForSeconds(0.5f);
  // Placed halfway between the fade-out at 1 s and the fade-in at 2 s.
  Show(shownObject);
  co_await WaitForSeconds(0.5f);
  FadeIn(kFlow);
}

engine::Coroutine SoundFadeSwap::Swap() {
  Sound(soundSource, sound);
  FadeOut(kFlow);
  co_await WaitForSeconds(1);
  // The swap follows in the same step with no wait, so the old object is gone before the coroutine
  // ends and the picture returns.
  FadeIn(kFlow);
  Hide(hidden);
  Show(shown);
}

// From entry, the fade starts at 18 s, the objects change at 19 s and the screen returns at 20 s.
engine::Coroutine LateFadeSwap::Swap() {
  co_await WaitForSeconds(18);
  FadeOut(kFlow);
  co_await WaitForSeconds(1);
  Hide(hiddenSecond);
  Hide(hiddenFirst);
  Show(shownFirst);
  Show(shownSecond);
  co_await WaitForSeconds(1);
  FadeIn(kFlow);
  // Called last, so whatever it adds starts after the swap is complete and the fade-in has begun.
  AfterSwap();
}

engine::Coroutine LateFadeSwapFollowUp::FollowUp() {
  // Counted from this coroutine's own start, not from the entry of the swap.
  co_await WaitForSeconds(5);
  Show(followUp);
}

// The object appears as the fade begins, not after it, and the screen is left dark.
void FadeOutReveal::Play() {
  FadeOut(kFlow);
  Show(shownObject);
}

void FadeOutSwap::Play() {
  FadeOut(kFlow);
  Show(shownObject);
  Hide(hiddenObject);
}

LANTERN_REGISTER(SoundCutscene) {
  LANTERN_FIELD(firstCamera);
  LANTERN_FIELD(secondCamera);
  LANTERN_FIELD(suspendedFirst);
  LANTERN_FIELD(suspendedSecond);
  LANTERN_FIELD(hiddenAtEnd);
  LANTERN_FIELD(finalFirst);
  LANTERN_FIELD(cutsceneGroup);
  LANTERN_FIELD(sceneSound);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(entryObject);
  LANTERN_FIELD(finalSecond);
  LANTERN_FIELD(finalThird);
  RegisterFirstEntry<&SoundCutscene::Play>(t);
  LANTERN_CALLABLE(Enter);
  LANTERN_CALLABLE(BeginScene);
  LANTERN_CALLABLE(Scene);
}

LANTERN_REGISTER(CutsceneToBlack) {
  LANTERN_FIELD(firstCamera);
  LANTERN_FIELD(secondCamera);
  LANTERN_FIELD(cutsceneFirst);
  LANTERN_FIELD(cutsceneSecond);
  LANTERN_FIELD(entryObject);
  LANTERN_FIELD(finalObject);
  RegisterFirstEntry<&CutsceneToBlack::Play>(t);
  LANTERN_CALLABLE(BeginScene);
  LANTERN_CALLABLE(Scene);
}

LANTERN_REGISTER(CutawayTwoCameras) {
  LANTERN_FIELD(cutawayObject);
  LANTERN_FIELD(cutawaySecond);
  LANTERN_FIELD(startObject);
  LANTERN_FIELD(endObject);
  LANTERN_FIELD(firstCamera);
  LANTERN_FIELD(secondCamera);
  LANTERN_FIELD(suspendedObject);
  RegisterFirstEntry<&CutawayTwoCameras::Play>(t);
  LANTERN_CALLABLE(Cutaway);
  LANTERN_CALLABLE(Return);
}

LANTERN_REGISTER(FadeAnimationScene) {
  LANTERN_FIELD(shownFirst);
  LANTERN_FIELD(shownSecond);
  LANTERN_FIELD(animated);
  LANTERN_FIELD(hiddenLate);
  LANTERN_FIELD(sceneClip);
  LANTERN_FIELD(hiddenEarly);
  LANTERN_FIELD(shownThird);
  RegisterFirstEntry<&FadeAnimationScene::Play>(t);
  LANTERN_CALLABLE(Dips);
  LANTERN_CALLABLE(LateSwitch);
}

LANTERN_REGISTER(FadeRevealQuick) {
  LANTERN_FIELD(shownObject);
  LANTERN_FIELD(startObject);
  RegisterFirstEntry<&FadeRevealQuick::Play>(t);
  LANTERN_CALLABLE(Reveal);
}

LANTERN_REGISTER(SoundFadeSwap) {
  LANTERN_FIELD(hidden);
  LANTERN_FIELD(shown);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
  RegisterFirstEntry<&SoundFadeSwap::Play>(t);
  LANTERN_CALLABLE(Swap);
}

LANTERN_REGISTER(LateFadeSwap) {
  LANTERN_FIELD(hiddenFirst);
  LANTERN_FIELD(shownFirst);
  LANTERN_FIELD(shownSecond);
  LANTERN_FIELD(hiddenSecond);
  RegisterFirstEntry<&LateFadeSwap::Play>(t);
  LANTERN_CALLABLE(Swap);
}

// Registers no first entry, unlike the other scenes here, only its own field and coroutine.
LANTERN_REGISTER(LateFadeSwapFollowUp) {
  LANTERN_FIELD(followUp);
  LANTERN_CALLABLE(FollowUp);
}

LANTERN_REGISTER(FadeOutReveal) {
  LANTERN_FIELD(shownObject);
  RegisterFirstEntry<&FadeOutReveal::Play>(t);
}

LANTERN_REGISTER(FadeOutSwap) {
  LANTERN_FIELD(shownObject);
  LANTERN_FIELD(hiddenObject);
  RegisterFirstEntry<&FadeOutSwap::Play>(t);
}

}  // namespace interaction
