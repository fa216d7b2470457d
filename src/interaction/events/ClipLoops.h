#pragma once
// Animation loops and one-time clip sequences of the levels, with a delayed reveal and a one-shot
// reaction beside them. Each clip waits for its own length; the loops never end, and a second
// entry starts a second loop on the same objects.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "interaction/events/SceneSteps.h"

namespace interaction {

// A zero delay still waits a frame: the target never shows within the entry itself.
class ActivateAfterDelay : public engine::Behaviour {
  LANTERN_OBJECT(ActivateAfterDelay, engine::Behaviour)

  static constexpr const char* kShowLater = "ShowLater";

  float delay = 0;
  steps::ObjectField target;

  void Play() { StartCoroutine(kShowLater); }
  engine::Coroutine ShowLater();
};

class HideAnimateReaction : public engine::Behaviour {
  LANTERN_OBJECT(HideAnimateReaction, engine::Behaviour)

  steps::ObjectField hidden;
  steps::ObjectField animated;
  steps::ClipField animationClip;
  steps::ObjectField soundSource;
  steps::SoundField sound;

  void Play();
};

// The first object plays the two clips back to back for ever; the second plays them the other
// way round with a rest of 2.18 s after each pair.
class AlternatingClipLoop : public engine::Behaviour {
  LANTERN_OBJECT(AlternatingClipLoop, engine::Behaviour)

  static constexpr const char* kSecondEntry = "LoopFirstObject";
  static constexpr const char* kThirdEntry = "LoopSecondObject";
  static constexpr const char* kFirstOnFirst = "FirstOnFirst";
  static constexpr const char* kSecondOnFirst = "SecondOnFirst";
  static constexpr const char* kSecondOnSecond = "SecondOnSecond";
  static constexpr const char* kFirstOnSecond = "FirstOnSecond";
  static constexpr const char* kRest = "Rest";

  steps::ObjectField firstObject;
  steps::ObjectField secondObject;
  steps::ClipField firstClip;
  steps::ClipField secondClip;

  void Play();
  void LoopFirstObject() { StartCoroutine(kFirstOnFirst); }
  void LoopSecondObject() { StartCoroutine(kSecondOnSecond); }
  engine::Coroutine FirstOnFirst();
  engine::Coroutine SecondOnFirst();
  engine::Coroutine SecondOnSecond();
  engine::Coroutine FirstOnSecond();
  engine::Coroutine Rest();
};

// Two stages of clips on a pair of objects and their extras; the second stage lasts as long as
// the first extra's clip, then the extras and the script's object go.
class TwoStageClipSequence : public engine::Behaviour {
  LANTERN_OBJECT(TwoStageClipSequence, engine::Behaviour)

  static constexpr const char* kSecondEntry = "Finish";
  static constexpr const char* kFirstStage = "FirstStage";
  static constexpr const char* kSecondStage = "SecondStage";

  steps::ObjectField leadObject;
  steps::ObjectField firstExtra;
  steps::ObjectField partnerObject;
  steps::ObjectField secondExtra;
  steps::ClipField firstClip;
  steps::ClipField secondClip;
  steps::ClipField firstExtraClip;
  steps::ClipField secondExtraClip;

  void Play() { StartCoroutine(kFirstStage); }
  engine::Coroutine FirstStage();
  engine::Coroutine SecondStage();
  void Finish();
};

// Two clips, then the sound and a rest of 2.18 s, for ever.
class ClipSoundLoop : public engine::Behaviour {
  LANTERN_OBJECT(ClipSoundLoop, engine::Behaviour)

  static constexpr const char* kSecondEntry = "LoopAgain";
  static constexpr const char* kFirst = "FirstClip";
  static constexpr const char* kSecond = "SecondClip";
  static constexpr const char* kSoundRest = "SoundRest";

  steps::ObjectField animated;
  steps::ClipField secondClip;
  steps::ClipField firstClip;
  steps::ObjectField soundSource;
  steps::SoundField sound;

  void Play() { StartCoroutine(kFirst); }
  void LoopAgain() { StartCoroutine(kFirst); }
  engine::Coroutine FirstClip();
  engine::Coroutine SecondClip();
  engine::Coroutine SoundRest();
};

// A clip, the sound with the second clip and the partner's, then the partner goes.
class ClipSoundSequence : public engine::Behaviour {
  LANTERN_OBJECT(ClipSoundSequence, engine::Behaviour)

  static constexpr const char* kSecondEntry = "DropPartner";
  static constexpr const char* kFirstStage = "FirstStage";
  static constexpr const char* kSecondStage = "SecondStage";

  steps::ObjectField animated;
  steps::ObjectField partner;
  steps::ClipField firstClip;
  steps::ClipField secondClip;
  steps::ClipField partnerClip;
  steps::ObjectField soundSource;
  steps::SoundField sound;

  void Play() { StartCoroutine(kFirstStage); }
  engine::Coroutine FirstStage();
  engine::Coroutine SecondStage();
  void DropPartner();
};

}  // namespace interaction
