#include "progress/levels/CutsceneLoader.h"

#include "engine/animation/Animation.h"
#include "engine/core/Exceptions.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/SceneFlow.h"
#include "progress/levels/SceneTransitionFader.h"

#include <fmt/format.h>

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
  auto load = SceneFlow::LoadAsync(*this, FlowScenes::kSceneH);
  engine::Object::Destroy(removeFirst.operator->());
  engine::Object::Destroy(removeSecond.operator->());
  co_await load;
}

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
  t.Field("variant", &CutsceneLoader::variant);
  t.Field("animatedObject", &CutsceneLoader::animatedObject);
  t.Field("cutsceneClip", &CutsceneLoader::cutsceneClip);
  t.Field("revealObject", &CutsceneLoader::revealObject);
  t.Field("firstReveal", &CutsceneLoader::firstReveal);
  t.Field("secondReveal", &CutsceneLoader::secondReveal);
  t.Field("thirdReveal", &CutsceneLoader::thirdReveal);
  t.Field("fourthReveal", &CutsceneLoader::fourthReveal);
  t.Field("removeFirst", &CutsceneLoader::removeFirst);
  t.Field("removeSecond", &CutsceneLoader::removeSecond);
  t.Field("hideFirst", &CutsceneLoader::hideFirst);
  t.Field("hideSecond", &CutsceneLoader::hideSecond);
  t.Field("showAtStart", &CutsceneLoader::showAtStart);
  t.Field("behaviourHolder", &CutsceneLoader::behaviourHolder);
}

}  // namespace progress
