#pragma once
// Objects shown and hidden on a timeline, without the fader or the cameras: captions and
// pictures one after another, groups revealed half a second apart, delays set in the scene, a
// prefab copied into place, and two multi-step switches with a sound. Those that end by removing
// their object run once.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "interaction/events/SceneSteps.h"

namespace interaction {

class SpawnThenHide : public engine::Behaviour {
  LANTERN_OBJECT(SpawnThenHide, engine::Behaviour)

  static constexpr const char* kSpawn = "Spawn";

  engine::Ref<engine::Transform> spawnPoint;
  engine::Ref<engine::Object> prefab;
  steps::ObjectField hidden;

  void Play() { StartCoroutine(kSpawn); }
  engine::Coroutine Spawn();
};

// Four slides, each shown alone for its time.
class TimedSlides : public engine::Behaviour {
  LANTERN_OBJECT(TimedSlides, engine::Behaviour)

  static constexpr const char* kSlides = "Slides";

  steps::ObjectField item1;
  steps::ObjectField item2;
  steps::ObjectField item3;
  steps::ObjectField item4;

  void Play() { StartCoroutine(kSlides); }
  engine::Coroutine Slides();
};

class StaggeredRevealShort : public engine::Behaviour {
  LANTERN_OBJECT(StaggeredRevealShort, engine::Behaviour)

  static constexpr const char* kReveal = "Reveal";

  steps::ObjectField item1;
  steps::ObjectField item2;
  steps::ObjectField item3;

  void Play() { StartCoroutine(kReveal); }
  engine::Coroutine Reveal();
};

// Twelve items half a second apart, with a second's pause after the sixth and the tenth.
class StaggeredRevealLong : public engine::Behaviour {
  LANTERN_OBJECT(StaggeredRevealLong, engine::Behaviour)

  static constexpr const char* kReveal = "Reveal";

  steps::ObjectField item1;
  steps::ObjectField item2;
  steps::ObjectField item3;
  steps::ObjectField item4;
  steps::ObjectField item5;
  steps::ObjectField item6;
  steps::ObjectField item7;
  steps::ObjectField item8;
  steps::ObjectField item9;
  steps::ObjectField item10;
  steps::ObjectField item11;
  steps::ObjectField item12;

  void Play() { StartCoroutine(kReveal); }
  engine::Coroutine Reveal();
};

class DelayedTripleReveal : public engine::Behaviour {
  LANTERN_OBJECT(DelayedTripleReveal, engine::Behaviour)

  static constexpr const char* kReveal = "Reveal";

  steps::ObjectField item1;
  steps::ObjectField item2;
  steps::ObjectField item3;

  void Play() { StartCoroutine(kReveal); }
  engine::Coroutine Reveal();
};

// The delay is read when the wait starts; a zero wait still takes a frame.
class TimedShow : public engine::Behaviour {
  LANTERN_OBJECT(TimedShow, engine::Behaviour)

  static constexpr const char* kShowLater = "ShowLater";

  float delay = 0;
  steps::ObjectField target;

  void Play() { StartCoroutine(kShowLater); }
  engine::Coroutine ShowLater();
  void ShowTarget();
};

// Shows one object and hides another, each after its own delay; with equal delays the show first.
class TimedShowHide : public engine::Behaviour {
  LANTERN_OBJECT(TimedShowHide, engine::Behaviour)

  static constexpr const char* kShowLater = "ShowLater";
  static constexpr const char* kHideLater = "HideLater";

  float hideDelay = 0;
  float showDelay = 0;
  steps::ObjectField shown;
  steps::ObjectField hidden;

  void Play();
  engine::Coroutine ShowLater();
  engine::Coroutine HideLater();
};

class SoundSwapReveal : public engine::Behaviour {
  LANTERN_OBJECT(SoundSwapReveal, engine::Behaviour)

  static constexpr const char* kShowLater = "ShowLater";

  engine::Ref<engine::Object> destroyedObject;
  steps::ObjectField shownFirst;
  steps::ObjectField hiddenObject;
  steps::ObjectField delayedObject;
  steps::ObjectField shownSecond;
  steps::ObjectField shownThird;
  steps::ObjectField shownFourth;
  steps::ObjectField shownFifth;
  steps::ObjectField shownSixth;
  steps::SoundField sound;
  steps::ComponentField soundSource;

  void Play();
  engine::Coroutine ShowLater();
};

// Five captions for their times, then a switch of the scene's objects; run once.
class CaptionSequence : public engine::Behaviour {
  LANTERN_OBJECT(CaptionSequence, engine::Behaviour)

  static constexpr const char* kCaptions = "Captions";
  static constexpr const char* kClosing = "Closing";

  steps::ObjectField item1;
  steps::ObjectField item2;
  steps::ObjectField item3;
  steps::ObjectField item4;
  steps::ObjectField item5;
  steps::ObjectField hiddenFirst;
  steps::ObjectField shownFirst;
  steps::ObjectField shownSecond;
  steps::ObjectField delayedObject;
  steps::ObjectField restoredObject;
  steps::ObjectField shownThird;
  steps::ObjectField hiddenSecond;

  void Play();
  engine::Coroutine Captions();
  engine::Coroutine Closing();
};

// Three captions; the last stays shown.
class CaptionSequenceShort : public engine::Behaviour {
  LANTERN_OBJECT(CaptionSequenceShort, engine::Behaviour)

  static constexpr const char* kCaptions = "Captions";

  steps::ObjectField item1;
  steps::ObjectField item2;
  steps::ObjectField item3;

  void Play() { StartCoroutine(kCaptions); }
  engine::Coroutine Captions();
};

// Two independent entries: a switch (E1), and a finishing switch with a sound (E2) that removes
// the script's object.
class SwitchAndFinish : public engine::Behaviour {
  LANTERN_OBJECT(SwitchAndFinish, engine::Behaviour)

  static constexpr const char* kSwitch = "Switch";
  static constexpr const char* kSecondEntry = "Finish";
  static constexpr const char* kFinishing = "Finishing";

  steps::ObjectField objectA;
  steps::ObjectField objectB;
  steps::ObjectField objectC;
  steps::ObjectField soundSource;
  steps::SoundField sound;
  steps::ObjectField objectD;
  steps::ObjectField objectE;
  steps::ObjectField objectF;
  steps::ObjectField objectG;
  steps::ObjectField objectH;
  steps::ObjectField objectI;
  steps::ObjectField objectJ;
  steps::ObjectField objectK;
  steps::ObjectField objectL;
  steps::ObjectField objectM;

  void Play() { StartCoroutine(kSwitch); }
  engine::Coroutine Switch();
  void Finish();
  engine::Coroutine Finishing();
};

}  // namespace interaction
