#pragma once
// Short scenes played behind the level-flow fader: cutscenes with the player's cameras off,
// an animation between two blackouts, objects swapped behind a short blackout, and two scripts
// that only start a fade to black. None guards against a second entry; several leave the screen
// going dark for a later script to clear.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "interaction/events/SceneSteps.h"

namespace interaction {

// A cutscene over a long sound, half a second after its entry object appears.
class SoundCutscene : public engine::Behaviour {
  LANTERN_OBJECT(SoundCutscene, engine::Behaviour)

  static constexpr const char* kEnter = "Enter";
  static constexpr const char* kScene = "Scene";

  steps::ComponentField firstCamera;
  steps::ComponentField secondCamera;
  steps::ObjectField suspendedFirst;
  steps::ObjectField suspendedSecond;
  steps::ObjectField hiddenAtEnd;
  steps::ObjectField finalFirst;
  steps::ObjectField cutsceneGroup;
  steps::SoundField sceneSound;
  steps::ComponentField soundSource;
  steps::ObjectField entryObject;
  steps::ObjectField finalSecond;
  steps::ObjectField finalThird;

  void Play() { StartCoroutine(kEnter); }
  engine::Coroutine Enter();
  void BeginScene();
  engine::Coroutine Scene();
};

// Ends in darkness with the cameras still off.
class CutsceneToBlack : public engine::Behaviour {
  LANTERN_OBJECT(CutsceneToBlack, engine::Behaviour)

  static constexpr const char* kScene = "Scene";

  steps::ComponentField firstCamera;
  steps::ComponentField secondCamera;
  steps::ObjectField cutsceneFirst;
  steps::ObjectField cutsceneSecond;
  steps::ObjectField entryObject;
  steps::ObjectField finalObject;

  void Play() { BeginScene(); }
  void BeginScene();
  engine::Coroutine Scene();
};

class CutawayTwoCameras : public engine::Behaviour {
  LANTERN_OBJECT(CutawayTwoCameras, engine::Behaviour)

  static constexpr const char* kCutaway = "Cutaway";
  static constexpr const char* kReturn = "Return";

  steps::ObjectField cutawayObject;
  steps::ObjectField cutawaySecond;
  steps::ObjectField startObject;
  steps::ObjectField endObject;
  steps::ComponentField firstCamera;
  steps::ComponentField secondCamera;
  steps::ObjectField suspendedObject;

  void Play() { StartCoroutine(kCutaway); }
  engine::Coroutine Cutaway();
  engine::Coroutine Return();
};

// Two timelines side by side: two short dips around a clip, and a late switch behind a screen
// that stays dark.
class FadeAnimationScene : public engine::Behaviour {
  LANTERN_OBJECT(FadeAnimationScene, engine::Behaviour)

  static constexpr const char* kDips = "Dips";
  static constexpr const char* kLateSwitch = "LateSwitch";

  steps::ObjectField shownFirst;
  steps::ObjectField shownSecond;
  steps::ObjectField animated;
  steps::ObjectField hiddenLate;
  steps::ClipField sceneClip;
  steps::ObjectField hiddenEarly;
  steps::ObjectField shownThird;

  void Play();
  engine::Coroutine Dips();
  engine::Coroutine LateSwitch();
};

class FadeRevealQuick : public engine::Behaviour {
  LANTERN_OBJECT(FadeRevealQuick, engine::Behaviour)

  static constexpr const char* kReveal = "Reveal";

  steps::ObjectField shownObject;
  steps::ObjectField startObject;

  void Play() { StartCoroutine(kReveal); }
  engine::Coroutine Reveal();
};

class SoundFadeSwap : public engine::Behaviour {
  LANTERN_OBJECT(SoundFadeSwap, engine::Behaviour)

  static constexpr const char* kSwap = "Swap";

  steps::ObjectField hidden;
  steps::ObjectField shown;
  steps::SoundField sound;
  steps::ComponentField soundSource;

  void Play() { StartCoroutine(kSwap); }
  engine::Coroutine Swap();
};

// Swaps two pairs of objects behind a blackout eighteen seconds after its entry.
class LateFadeSwap : public engine::Behaviour {
  LANTERN_OBJECT(LateFadeSwap, engine::Behaviour)

  static constexpr const char* kSwap = "Swap";

  steps::ObjectField hiddenFirst;
  steps::ObjectField shownFirst;
  steps::ObjectField shownSecond;
  steps::ObjectField hiddenSecond;

  void Play() { StartCoroutine(kSwap); }
  engine::Coroutine Swap();

 protected:
  virtual void AfterSwap() {}
};

// Shows one more object five seconds after the swap's fade in.
class LateFadeSwapFollowUp : public LateFadeSwap {
  LANTERN_OBJECT(LateFadeSwapFollowUp, LateFadeSwap)

  static constexpr const char* kFollowUp = "FollowUp";

  steps::ObjectField followUp;

  engine::Coroutine FollowUp();

 protected:
  void AfterSwap() override { StartCoroutine(kFollowUp); }
};

class FadeOutReveal : public engine::Behaviour {
  LANTERN_OBJECT(FadeOutReveal, engine::Behaviour)

  steps::ObjectField shownObject;

  void Play();
};

class FadeOutSwap : public engine::Behaviour {
  LANTERN_OBJECT(FadeOutSwap, engine::Behaviour)

  steps::ObjectField shownObject;
  steps::ObjectField hiddenObject;

  void Play();
};

}  // namespace interaction
