/*
 * Plays one timed sequence for each component. Start picks a coroutine by `variant`, which
 * alternates waits with changes to scene objects, starts a fade and ends by awaiting an
 * asynchronous scene load. The fade is started, not awaited, so the waits after it decide how long
 * it runs before the load is asked for. Variant A hands over through three coroutines; the others
 * stay in one.
 */
#include "progress/levels/CutsceneLoader.h"

#include "engine/animation/Animation.h"
#include "engine/core/Exceptions.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/SceneFlow.h"
#include "progress/levels/SceneTransitionFader.h"

#include <fmt/core.h>

namespace progress {

using engine::WaitForSeconds;

void CutsceneLoader::Start() {
  switch (variant) {
    case Cutscene::A:
      StartCoroutine(AnimationPart());
      break;
    case Cutscene::B:
      StartCoroutine(RevealAndRemove());
      break;
    case Cutscene::C:
      StartCoroutine(TimedReveals());
      break;
    case Cutscene::D:
      // These switches belong to Start itself, so they take effect ahead of the coroutine's
      // one-second wait.
      hideFirst->SetActive(false);
      hideSecond->SetActive(false);
      showAtStart->SetActive(true);
      StartCoroutine(SwitchOnAndLeave());
      break;
  }
}

engine::Coroutine CutsceneLoader::AnimationPart() {
  co_await WaitForSeconds(3);
  auto* animation = animatedObject->GetComponent<engine::Animation>();
  if (animation == nullptr)
    throw engine::NullReferenceException(fmt::format("{} has no Animation to play the cutscene", animatedObject->ToString()));
  animation->SetClip(cutsceneClip.get());
  animation->Play();
  // The wait is the clip's length, not a check on the animation, so changing the playback speed
  // would put the reveal out of step.
  co_await WaitForSeconds(cutsceneClip->length());
  StartCoroutine(RevealPart());
}

engine::Coroutine CutsceneLoader::RevealPart() {
  co_await WaitForSeconds(1.45f);
  revealObject->SetActive(true);
  co_await WaitForSeconds(3);
  SceneTransitionFader::StartFadeOut(kSlowFade);
  StartCoroutine(ClosingPart());
}

// The two waits add up: the load is asked for 6 seconds after the fade began.
engine::Coroutine CutsceneLoader::ClosingPart() {
  co_await WaitForSeconds(5);
  co_await WaitForSeconds(1);
  co_await SceneFlow::LoadAsync(*this, FlowScenes::kMainMenu);
}

engine::Coroutine CutsceneLoader::RevealAndRemove() {
  firstReveal->SetActive(true);
  co_await WaitForSeconds(8);
  SceneTransitionFader::StartFadeOut(kCutFade);
  secondReveal->SetActive(true);
  co_await WaitForSeconds(2);
  // The load is asked for first and awaited last, so both removals are requested without waiting
  // for it to finish.
  auto load = SceneFlow::LoadAsync(*this, FlowScenes::kSceneH);
  engine::Object::Destroy(removeFirst.operator->());
  engine::Object::Destroy(removeSecond.operator->());
  co_await load;
}

// Measured from the start: first object on at 35 s, swapped for the third at 49 s, fourth and fade
// at 49.25 s, load at 52.25 s.
engine::Coroutine CutsceneLoader::TimedReveals() {
  co_await WaitForSeconds(35);
  firstReveal->SetActive(true);
  co_await WaitForSeconds(14);
  firstReveal->SetActive(false);
  secondReveal->SetActive(false);
  thirdReveal->SetActive(true);
  co_await WaitForSeconds(0.25f);
  fourthReveal->SetActive(true);
  SceneTransitionFader::StartFadeOut(kCutFade);
  co_await WaitForSeconds(3);
  co_await SceneFlow::LoadAsync(*this, FlowScenes::kMainMenu);
}

engine::Coroutine CutsceneLoader::SwitchOnAndLeave() {
  co_await WaitForSeconds(1);
  // The holder may be any component, as the light is looked up on its object. Without one the
  // throw ends the sequence here, before the fade and the load.
  auto* switched = behaviourHolder->gameObject()->GetComponent<Switched>();
  if (switched == nullptr)
    throw engine::NullReferenceException(
        fmt::format("{} has no {} to switch on", behaviourHolder->gameObject()->ToString(), Switched::StaticType().Name()));
  switched->SetEnabled(true);
  revealObject->SetActive(true);
  SceneTransitionFader::StartFadeOut(kSlowFade);
  co_await WaitForSeconds(5);
  co_await SceneFlow::LoadAsync(*this, FlowScenes::kSceneI);
}

LANTERN_REGISTER(CutsceneLoader) {
  LANTERN_FIELD(variant);
  LANTERN_FIELD(animatedObject);
  LANTERN_FIELD(cutsceneClip);
  LANTERN_FIELD(revealObject);
  LANTERN_FIELD(firstReveal);
  LANTERN_FIELD(secondReveal);
  LANTERN_FIELD(thirdReveal);
  LANTERN_FIELD(fourthReveal);
  LANTERN_FIELD(removeFirst);
  LANTERN_FIELD(removeSecond);
  LANTERN_FIELD(hideFirst);
  LANTERN_FIELD(hideSecond);
  LANTERN_FIELD(showAtStart);
  LANTERN_FIELD(behaviourHolder);
}

}  // namespace progress
