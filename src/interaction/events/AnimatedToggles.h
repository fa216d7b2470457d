#pragma once
// Usable props that move by animation clips: each use plays the other one of two clips with its
// sound on `animated`. The collider of `colliderObject` is the guard: while it is off the
// interaction raycaster cannot hit the prop, so no use arrives in the middle of a clip. Some
// toggles leave it off for good or bring it back only much later. `forwardNext` flips only once
// the clip's length has passed.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "interaction/events/SceneSteps.h"

namespace interaction {

// What a toggle's run does with the collider of its used object.
enum class ToggleGuard {
  Untouched,
  OffForGood,
  OffWhilePlaying,
};

// The shared run of every toggle: collider off first (unless untouched), the sound, the optional
// hide, the clip, its length, the flag, the collider back (while playing only).
engine::Coroutine PlayToggleClip(const steps::ObjectField& animated, const steps::ObjectField& colliderObject,
                                 const steps::SoundField& sound, const steps::ClipField& clip,
                                 const steps::ObjectField* hidden, bool& forwardNext, bool nextValue,
                                 ToggleGuard guard);

inline constexpr const char* kToggleForward = "Forward";
inline constexpr const char* kToggleBack = "Back";
// Waits twenty seconds and gives the prop its collider back.
inline constexpr const char* kToggleRelock = "Relock";
inline constexpr float kRelockDelay = 20.0f;

class AnimatedToggle : public engine::Behaviour {
  LANTERN_OBJECT(AnimatedToggle, engine::Behaviour)

  steps::ObjectField animated;
  steps::ObjectField colliderObject;
  steps::ClipField forwardClip;
  steps::ClipField backClip;
  bool forwardNext = true;
  steps::SoundField forwardSound;
  steps::SoundField backSound;

  void Play() { StartCoroutine(forwardNext ? kToggleForward : kToggleBack); }
  engine::Coroutine Forward();
  engine::Coroutine Back();
};

// Goes forward once for good: the collider stays off after the forward clip.
class AnimatedToggleLatch : public engine::Behaviour {
  LANTERN_OBJECT(AnimatedToggleLatch, engine::Behaviour)

  steps::ObjectField animated;
  steps::ObjectField colliderObject;
  steps::ClipField forwardClip;
  steps::ClipField backClip;
  bool forwardNext = true;
  steps::SoundField forwardSound;
  steps::SoundField backSound;

  void Play() { StartCoroutine(forwardNext ? kToggleForward : kToggleBack); }
  engine::Coroutine Forward();
  engine::Coroutine Back();
};

// A latch with a third clip (E2) and a back run that relocks the prop twenty seconds later (E3).
class AnimatedToggleRelock : public engine::Behaviour {
  LANTERN_OBJECT(AnimatedToggleRelock, engine::Behaviour)

  static constexpr const char* kSecondEntry = "PlayThird";
  static constexpr const char* kThirdEntry = "PlayBackAndRelock";

  steps::ObjectField animated;
  steps::ObjectField colliderObject;
  steps::ClipField forwardClip;
  steps::ClipField backClip;
  steps::ClipField thirdClip;
  bool forwardNext = true;
  steps::SoundField forwardSound;
  steps::SoundField backSound;
  steps::SoundField thirdSound;

  void Play() { StartCoroutine(forwardNext ? kToggleForward : kToggleBack); }
  engine::Coroutine Forward();
  engine::Coroutine Back();
  void PlayThird() { StartCoroutine(kThird); }
  void PlayBackAndRelock() { StartCoroutine(kBackAndRelock); }
  engine::Coroutine Third();
  engine::Coroutine BackAndRelock();
  engine::Coroutine Relock();

  static constexpr const char* kThird = "Third";
  static constexpr const char* kBackAndRelock = "BackAndRelock";
};

// A toggle whose third clip (E2) swaps two objects and sets the next use forward.
class AnimatedToggleSwap : public engine::Behaviour {
  LANTERN_OBJECT(AnimatedToggleSwap, engine::Behaviour)

  static constexpr const char* kSecondEntry = "PlayThird";
  static constexpr const char* kThird = "Third";

  steps::ObjectField animated;
  steps::ObjectField colliderObject;
  steps::ClipField forwardClip;
  steps::ClipField backClip;
  steps::ClipField thirdClip;
  bool forwardNext = true;
  steps::SoundField forwardSound;
  steps::SoundField backSound;
  steps::SoundField thirdSound;
  steps::ObjectField thirdHidden;
  steps::ObjectField forwardHidden;

  void Play() { StartCoroutine(forwardNext ? kToggleForward : kToggleBack); }
  engine::Coroutine Forward();
  engine::Coroutine Back();
  void PlayThird() { StartCoroutine(kThird); }
  engine::Coroutine Third();
  engine::Coroutine Relock();
};

// Two actors play the same clip one second apart, each behind its lead, and switch to a follow-up
// clip of their own when their lead's clip ends.
class DualAnimationTimeline : public engine::Behaviour {
  LANTERN_OBJECT(DualAnimationTimeline, engine::Behaviour)

  static constexpr const char* kFirstTrack = "FirstTrack";
  static constexpr const char* kSecondTrack = "SecondTrack";
  static constexpr const char* kFirstPair = "FirstPair";
  static constexpr const char* kSecondPair = "SecondPair";

  steps::ObjectField firstActor;
  steps::ObjectField secondActor;
  steps::ClipField sharedClip;
  steps::ClipField firstFollowUp;
  steps::ClipField secondFollowUp;
  steps::ObjectField firstLead;
  steps::ObjectField secondLead;
  steps::ClipField firstLeadClip;
  steps::ClipField secondLeadClip;

  void Play();
  engine::Coroutine FirstTrack();
  engine::Coroutine SecondTrack();
  engine::Coroutine FirstPair();
  engine::Coroutine SecondPair();
};

}  // namespace interaction
