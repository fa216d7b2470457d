#pragma once
// The levels' short scripted scenes: cameras off and on again, fades through the level-flow
// fader, groups of objects switched on a timeline. None guards against a second entry, and a step
// that fails leaves what was done (cameras off, a dark screen) as it is.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "interaction/events/SceneSteps.h"

namespace interaction {

// The actor's behaviour it switches on is its player::CharacterMotionAnimator.
class AnimatorCutscene : public engine::Behaviour {
  LANTERN_OBJECT(AnimatorCutscene, engine::Behaviour)

  static constexpr const char* kCutscene = "Cutscene";

  steps::ComponentField firstCamera;
  steps::ComponentField secondCamera;
  steps::ObjectField cutsceneGroup;
  steps::ObjectField actor;
  steps::ObjectField actorReplacement;
  steps::ObjectField entryObject;
  steps::ObjectField fadeObject;
  steps::ObjectField suspendedObject;
  steps::ObjectField finalObject;

  void Play();
  void BeginCutscene();
  void EndCutscene();
  engine::Coroutine Cutscene();
};

// The effect it switches is the engine::Light of `effectObject`: intensity 0.5, range 1.0.
class EffectBlackoutSequence : public engine::Behaviour {
  LANTERN_OBJECT(EffectBlackoutSequence, engine::Behaviour)

  static constexpr const char* kBlackout = "Blackout";

  steps::ObjectField effectObject;
  steps::ObjectField shownObject;

  void Play() { StartCoroutine(kBlackout); }
  engine::Coroutine Blackout();
};

// As EffectBlackoutSequence, but the screen never comes back.
class EffectBlackoutEnding : public engine::Behaviour {
  LANTERN_OBJECT(EffectBlackoutEnding, engine::Behaviour)

  static constexpr const char* kBlackout = "Blackout";

  steps::ObjectField effectObject;
  steps::ObjectField shownObject;
  steps::ObjectField endObject;

  void Play() { StartCoroutine(kBlackout); }
  engine::Coroutine Blackout();
};

// A cutaway to another view behind two fades, run once: the script's object goes at the end.
// CutawaySequenceLong holds the cutaway a second longer.
class CutawaySequence : public engine::Behaviour {
  LANTERN_OBJECT(CutawaySequence, engine::Behaviour)

  static constexpr const char* kOpening = "Opening";
  static constexpr const char* kCutaway = "Cutaway";
  static constexpr const char* kClosing = "Closing";

  steps::ObjectField keptObject;
  steps::ObjectField cutawayObject;
  steps::ComponentField switchedCamera;
  steps::ObjectField startObject;
  steps::ObjectField endObject;

  void Play() { StartCoroutine(kOpening); }
  engine::Coroutine Opening();
  engine::Coroutine Cutaway();
  engine::Coroutine Closing();

 protected:
  virtual float CutawayTime() const { return 5.0f; }
};

class CutawaySequenceLong : public CutawaySequence {
  LANTERN_OBJECT(CutawaySequenceLong, CutawaySequence)

 protected:
  float CutawayTime() const override { return 6.0f; }
};

// Reveals its group behind a fade, then conceals it on the next entry. The holder's behaviours:
// its engine::Light goes on and its engine::AudioSource off with the reveal, and back.
class FadeStateSwitch : public engine::Behaviour {
  LANTERN_OBJECT(FadeStateSwitch, engine::Behaviour)

  static constexpr const char* kReveal = "Reveal";
  static constexpr const char* kConceal = "Conceal";

  steps::ObjectField soundSource;
  steps::ObjectField groupFifth;
  bool groupHidden = true;
  steps::ObjectField groupFirst;
  steps::ObjectField groupSecond;
  steps::ObjectField groupThird;
  steps::ObjectField groupFourth;
  steps::SoundField revealSound;
  steps::SoundField concealSound;
  steps::ComponentField behaviourHolder;
  steps::ObjectField revealedMarker;
  steps::ObjectField concealedMarker;

  void Play() { StartCoroutine(groupHidden ? kReveal : kConceal); }
  engine::Coroutine Reveal() { return Switch(true); }
  engine::Coroutine Conceal() { return Switch(false); }

 private:
  engine::Coroutine Switch(bool reveal);
};

class SwitchAndRevealSequence : public engine::Behaviour {
  LANTERN_OBJECT(SwitchAndRevealSequence, engine::Behaviour)

  static constexpr const char* kSwitch = "Switch";
  static constexpr const char* kSecondEntry = "PlaySecond";

  steps::ObjectField soundSource;
  steps::SoundField firstSound;
  steps::SoundField secondSound;
  steps::ObjectField hiddenFirst;
  steps::ObjectField hiddenSecond;
  steps::ObjectField swapObject;
  steps::ObjectField shownObject;
  steps::ObjectField delayedObject;
  steps::ObjectField secondShown;
  steps::ObjectField hiddenThird;

  void Play() { StartCoroutine(kSwitch); }
  engine::Coroutine Switch();
  void PlaySecond();
};

class ChainedSwapSequence : public engine::Behaviour {
  LANTERN_OBJECT(ChainedSwapSequence, engine::Behaviour)

  static constexpr const char* kStageOne = "StageOne";
  static constexpr const char* kStageTwo = "StageTwo";
  static constexpr const char* kStageThree = "StageThree";

  steps::ObjectField finalObject;
  steps::ObjectField stageOneHidden;
  steps::ObjectField stageOneShown;
  steps::ObjectField stageTwoHidden;
  steps::ObjectField stageTwoShown;
  steps::ObjectField stageThreeHiddenA;
  steps::ObjectField stageThreeHiddenB;
  steps::ObjectField stageThreeShown;

  void Play() { StartCoroutine(kStageOne); }
  engine::Coroutine StageOne();
  engine::Coroutine StageTwo();
  engine::Coroutine StageThree();
};

class SoundRevealSequence : public engine::Behaviour {
  LANTERN_OBJECT(SoundRevealSequence, engine::Behaviour)

  static constexpr const char* kRevealLater = "RevealLater";
  static constexpr const char* kSecondEntry = "PlaySecond";
  static constexpr const char* kThirdEntry = "PlayThird";

  steps::ObjectField soundSource;
  steps::SoundField secondSound;
  steps::SoundField firstSound;
  steps::SoundField thirdSound;
  steps::ObjectField hiddenObject;
  steps::ObjectField shownObject;
  steps::ObjectField secondShown;
  steps::ObjectField delayedFirst;
  steps::ObjectField delayedSecond;
  steps::ObjectField delayedThird;
  steps::ObjectField destroyedObject;

  void Play();
  engine::Coroutine RevealLater();
  void PlaySecond();
  void PlayThird();
};

class FadeCameraSwitch : public engine::Behaviour {
  LANTERN_OBJECT(FadeCameraSwitch, engine::Behaviour)

  static constexpr const char* kSwitch = "Switch";

  steps::ObjectField hiddenFirst;
  steps::ObjectField hiddenSecond;
  steps::ObjectField hiddenThird;
  steps::ComponentField firstCamera;
  steps::ComponentField secondCamera;
  steps::ObjectField shownObject;

  void Play() { StartCoroutine(kSwitch); }
  engine::Coroutine Switch();
};

}  // namespace interaction
