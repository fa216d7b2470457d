#include "progress/NewOrContinueLoader.h"

#include "engine/PlayerPrefs.h"
#include "progress/FlowScenes.h"
#include "progress/LevelFlowKeys.h"
#include "progress/SceneFlow.h"
#include "progress/SceneTransitionFader.h"

namespace progress {

void NewOrContinueLoader::Start() {
  using engine::PlayerPrefs;
  if (PlayerPrefs::GetInt(LevelFlowKeys::kGameStartedKey) == 1) StartCoroutine(HideFadeAndLoad(FlowScenes::kContinue));
  if (PlayerPrefs::GetInt(LevelFlowKeys::kGameStartedKey) == 0)
    StartCoroutine(HideFadeAndLoad(std::string(FlowScenes::Level(1))));
}

engine::Coroutine NewOrContinueLoader::HideFadeAndLoad(std::string scene) {
  hideFirst->SetActive(false);
  hideSecond->SetActive(false);
  SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  co_await engine::WaitForSeconds(kWaitSeconds);
  SceneFlow::Load(*this, scene);
}

LANTERN_REGISTER(NewOrContinueLoader) {
  t.Field("hideFirst", &NewOrContinueLoader::hideFirst);
  t.Field("hideSecond", &NewOrContinueLoader::hideSecond);
}

}  // namespace progress
