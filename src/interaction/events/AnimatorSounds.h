#pragma once
// Sounds for an animated character or machine: each component watches which state the Animator
// of its own object is in (layer 0) and plays clips from its list on the object's AudioSource, in
// one endless coroutine from its start. The watched state names are those of the scenes' animator
// controllers. A missing animator or source, or a list too short for a step's clip, ends the
// coroutine with an error line and the sounds stop for good.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

#include <vector>

namespace interaction {

// The source of the own object, at 0.3; clip 0 once in the first state, clip 1 after it, then
// clip 0 three times in the second state.
class AnimatorStateSoundPlayer : public engine::Behaviour {
  LANTERN_OBJECT(AnimatorStateSoundPlayer, engine::Behaviour)

  static constexpr const char* kFirstState = "SoundFirst";
  static constexpr const char* kSecondState = "SoundSecond";
  static constexpr const char* kMainRoutine = "AnimatorStateSoundRoutine";
  static constexpr float kVolume = 0.3f;

  std::vector<engine::Ref<engine::AudioClip>> clips;
  engine::Ref<engine::AudioSource> audioSource;
  int step = 0;

  void Awake() override;
  void Start() override { StartCoroutine(kMainRoutine); }
  engine::Coroutine AnimatorStateSoundRoutine();
  engine::Coroutine SoundStepAdvanceRoutine();
};

// Seven steps round and round: a watch of the first state, clip 1, a watch of the second, clip 2,
// a watch of the third, clip 3, and clip 1 cut twice before it plays through.
class ScriptedAnimatorEvent : public engine::Behaviour {
  LANTERN_OBJECT(ScriptedAnimatorEvent, engine::Behaviour)

  static constexpr const char* kFirstState = "EventFirst";
  static constexpr const char* kSecondState = "EventSecond";
  static constexpr const char* kThirdState = "EventThird";
  static constexpr const char* kMainRoutine = "AnimatorEventRoutine";

  std::vector<engine::Ref<engine::AudioClip>> clips;
  engine::Ref<engine::AudioSource> audioSource;
  int step = 0;

  void Awake() override;
  void Start() override { StartCoroutine(kMainRoutine); }
  engine::Coroutine AnimatorEventRoutine();
  engine::Coroutine SoundStepAdvanceRoutine();
  // Clip 0 again whenever it ended while the animator stays in the state; once it is found
  // elsewhere, the sound stops and the sequence moves on.
  engine::Coroutine StateWatchRoutine(engine::Animator* animator, int hash);

 private:
  // Waits `pause`; then, when the source is idle, plays the clip, waits `after` and moves on.
  engine::Coroutine PauseThenPlay(float pause, int clip, float after);
};

// Clip 0 back to back outside the watched state; on each visit of the state one of clips 1 and 2,
// at random, once clip 0 has ended.
class AnimatorStateRandomSound : public engine::Behaviour {
  LANTERN_OBJECT(AnimatorStateRandomSound, engine::Behaviour)

  static constexpr const char* kWatchedState = "RandomSound";
  static constexpr const char* kMainRoutine = "RandomSoundRoutine";

  std::vector<engine::Ref<engine::AudioClip>> clips;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void Start() override { StartCoroutine(kMainRoutine); }
  engine::Coroutine RandomSoundRoutine();
};

}  // namespace interaction
