/*
 * Plays listed clips on the object's AudioSource in step with the Animator's state on layer 0.
 * Each Awake fetches the source, which must happen before that class's routine runs; the main
 * routine then loops without end, polling the state. Two of the classes walk a numbered script
 * held in step, while the third keeps only a played flag. PlayListed is called only while the
 * source is idle, so a new clip does not cut off one still playing.
 */
#include "interaction/events/AnimatorSounds.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "interaction/ListElement.h"
#include "interaction/Required.h"

namespace interaction {

using engine::NextFrame;
using engine::WaitForSeconds;

namespace {
void PlayListed(const engine::Ref<engine::AudioSource>& source, const std::vector<engine::Ref<engine::AudioClip>>& clips,
                int k) {
  source->SetClip(ElementAt(clips, k).get());
  source->Play();
}

bool Idle(const engine::Ref<engine::AudioSource>& source) { return !source->isPlaying(); }

// A hash of the short state name, comparable with the StringToHash values taken by the routines.
int CurrentState(engine::Animator& animator) { return animator.GetCurrentAnimatorStateInfo(0).shortNameHash; }
}  // namespace

void AnimatorStateSoundPlayer::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  audioSource->SetVolume(kVolume);
}

engine::Coroutine AnimatorStateSoundPlayer::AnimatorStateSoundRoutine() {
  // The count is local while step is a field: a routine started again goes on at the old step with
  // the count at 0.
  int repeats = 0;
  engine::Animator& animator = Required(GetComponent<engine::Animator>());
  const int first = engine::Animator::StringToHash(kFirstState);
  const int second = engine::Animator::StringToHash(kSecondState);
  for (;;) {
    switch (step) {
      case 0:
        if (CurrentState(animator) == first && Idle(audioSource)) {
          PlayListed(audioSource, clips, 0);
          co_await SoundStepAdvanceRoutine();
        }
        break;
      case 1:
        // The pause is repeated on each try: if clip 0 lasts 1 second, the check at 0.6 fails and
        // clip 1 starts at about 1.2.
        co_await WaitForSeconds(0.6f);
        if (Idle(audioSource)) {
          PlayListed(audioSource, clips, 1);
          co_await SoundStepAdvanceRoutine();
        }
        break;
      case 2:
        if (CurrentState(animator) == second && Idle(audioSource)) {
          PlayListed(audioSource, clips, 0);
          co_await WaitForSeconds(0.5f);
          ++repeats;
        }
        break;
      default: break;
    }
    // repeats grows only in step 2, so three plays there lead back to step 0.
    if (repeats == 3) {
      step = 0;
      repeats = 0;
    }
    co_await NextFrame();
  }
}

engine::Coroutine AnimatorStateSoundPlayer::SoundStepAdvanceRoutine() {
  ++step;
  co_await NextFrame();
}

void ScriptedAnimatorEvent::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

engine::Coroutine ScriptedAnimatorEvent::AnimatorEventRoutine() {
  engine::Animator& animator = Required(GetComponent<engine::Animator>());
  const int first = engine::Animator::StringToHash(kFirstState);
  const int second = engine::Animator::StringToHash(kSecondState);
  const int third = engine::Animator::StringToHash(kThirdState);
  for (;;) {
    switch (step) {
      case 0: co_await StateWatchRoutine(&animator, first); break;
      case 1: co_await PauseThenPlay(1.5f, 1, 2.5f); break;
      case 2: co_await StateWatchRoutine(&animator, second); break;
      case 3: co_await PauseThenPlay(1.8f, 2, 4.0f); break;
      case 4: co_await StateWatchRoutine(&animator, third); break;
      case 5:
        if (Idle(audioSource)) {
          PlayListed(audioSource, clips, 3);
          co_await SoundStepAdvanceRoutine();
        }
        break;
      case 6:
        if (Idle(audioSource)) {
          PlayListed(audioSource, clips, 1);
          co_await WaitForSeconds(0.5f);
          // Stop and Play restart the clip from its beginning, so clip 1 starts three times, at
          // about 0, 0.5 and 1 second.
          audioSource->Stop();
          audioSource->Play();
          co_await WaitForSeconds(0.5f);
          audioSource->Stop();
          audioSource->Play();
          step = 0;
        }
        break;
      default: break;
    }
    co_await NextFrame();
  }
}

// Returning early leaves step unchanged, so the loop comes back and waits the whole pause again.
// Otherwise the step lasts both waits: step 1 takes 1.5 + 2.5, about 4 seconds.
engine::Coroutine ScriptedAnimatorEvent::PauseThenPlay(float pause, int clip, float after) {
  co_await WaitForSeconds(pause);
  if (!Idle(audioSource)) co_return;
  PlayListed(audioSource, clips, clip);
  co_await WaitForSeconds(after);
  co_await SoundStepAdvanceRoutine();
}

engine::Coroutine ScriptedAnimatorEvent::SoundStepAdvanceRoutine() {
  ++step;
  co_await NextFrame();
}

// Makes one check per call and replays clip 0 while the state holds. Outside the state it stops
// the source and moves on, even if the state was not entered yet, so it does not wait for an
// entry.
engine::Coroutine ScriptedAnimatorEvent::StateWatchRoutine(engine::Animator* animator, int hash) {
  const int current = CurrentState(Required(animator));
  if (current == hash && Idle(audioSource)) PlayListed(audioSource, clips, 0);
  if (current == hash) co_return;
  audioSource->Stop();
  co_await SoundStepAdvanceRoutine();
}

void AnimatorStateRandomSound::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

engine::Coroutine AnimatorStateRandomSound::RandomSoundRoutine() {
  engine::Animator& animator = Required(GetComponent<engine::Animator>());
  bool played = false;
  for (;;) {
    const bool inState = animator.GetCurrentAnimatorStateInfo(0).IsName(kWatchedState);
    if (!inState && Idle(audioSource)) {
      // Cleared only when the source is found idle outside the state: leaving and coming back
      // while a sound still plays does not allow another one for the new stay.
      played = false;
      PlayListed(audioSource, clips, 0);
      co_await NextFrame();
    } else if (Idle(audioSource) && inState && !played) {
      PlayListed(audioSource, clips, engine::Random::Range(1, 3));
      played = true;
    }
    co_await NextFrame();
  }
}

LANTERN_REGISTER(AnimatorStateSoundPlayer) {
  LANTERN_FIELD(clips);
  LANTERN_FIELD(audioSource);
  LANTERN_FIELD(step);
  LANTERN_CALLABLE(AnimatorStateSoundRoutine);
  LANTERN_CALLABLE(SoundStepAdvanceRoutine);
}

LANTERN_REGISTER(ScriptedAnimatorEvent) {
  LANTERN_FIELD(clips);
  LANTERN_FIELD(audioSource);
  LANTERN_FIELD(step);
  LANTERN_CALLABLE(AnimatorEventRoutine);
  LANTERN_CALLABLE(SoundStepAdvanceRoutine);
  LANTERN_CALLABLE(StateWatchRoutine);
}

LANTERN_REGISTER(AnimatorStateRandomSound) {
  LANTERN_FIELD(clips);
  LANTERN_FIELD(audioSource);
  LANTERN_CALLABLE(RandomSoundRoutine);
}

}  // namespace interaction
