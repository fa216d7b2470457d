#pragma once
// The four timed cutscenes that show and hide scene objects, play an animation, fade out slowly
// and then load the next scene asynchronously. `variant` picks the cutscene; each uses only its
// own fields:
//   A: animatedObject, cutsceneClip, revealObject — then the main menu;
//   B: firstReveal, secondReveal, removeFirst, removeSecond — then scene H;
//   C: firstReveal, secondReveal, thirdReveal, fourthReveal — then the main menu;
//   D: hideFirst, hideSecond, showAtStart, behaviourHolder, revealObject — then scene I.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

enum class Cutscene { A = 0, B = 1, C = 2, D = 3 };

class CutsceneLoader : public engine::Behaviour {
  LANTERN_OBJECT(CutsceneLoader, engine::Behaviour)

  // The behaviour cutscene D switches on, on `behaviourHolder`'s object.
  using Switched = engine::Light;

  static constexpr float kSlowFade = 0.1f;
  static constexpr float kCutFade = 0.3f;

  Cutscene variant = Cutscene::A;
  engine::Ref<engine::GameObject> animatedObject;
  engine::Ref<engine::AnimationClip> cutsceneClip;
  engine::Ref<engine::GameObject> revealObject;
  engine::Ref<engine::GameObject> firstReveal;
  engine::Ref<engine::GameObject> secondReveal;
  engine::Ref<engine::GameObject> thirdReveal;
  engine::Ref<engine::GameObject> fourthReveal;
  engine::Ref<engine::GameObject> removeFirst;
  engine::Ref<engine::GameObject> removeSecond;
  engine::Ref<engine::GameObject> hideFirst;
  engine::Ref<engine::GameObject> hideSecond;
  engine::Ref<engine::GameObject> showAtStart;
  engine::Ref<engine::Component> behaviourHolder;

  void Start() override;

 private:
  // A runs as three coroutines, each started by the one before as it ends.
  engine::Coroutine AnimationPart();
  engine::Coroutine RevealPart();
  engine::Coroutine ClosingPart();
  engine::Coroutine RevealAndRemove();
  engine::Coroutine TimedReveals();
  engine::Coroutine SwitchOnAndLeave();
};

}  // namespace progress

LANTERN_ENUM_NAMES(progress::Cutscene, {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}});
