/*
 * Picks a scene from the started mark when the component starts, then lets one coroutine hide the
 * menu objects, fade, wait and load it.
 */
#include "progress/levels/NewOrContinueLoader.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/levels/SceneFlow.h"
#include "progress/levels/SceneTransitionFader.h"

namespace progress {

void NewOrContinueLoader::Start() {
  using engine::PlayerPrefs;
  if (PlayerPrefs::GetInt(LevelFlowKeys::kGameStartedKey) == 1) StartCoroutine(HideFadeAndLoad(FlowScenes::kContinue));
  if (PlayerPrefs::GetInt(LevelFlowKeys::kGameStartedKey) == 0)
    StartCoroutine(HideFadeAndLoad(std::string(FlowScenes::Level(1))));
}

// Takes the name by value so that the coroutine owns it across the wait; a reference to the
// temporary made in Start would dangle.
engine::Coroutine NewOrContinueLoader::HideFadeAndLoad(std::string scene) {
  hideFirst->SetActive(false);
  hideSecond->SetActive(false);
  SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  co_await engine::WaitForSeconds(kWaitSeconds);
  SceneFlow::Load(*this, scene);
}

LANTERN_REGISTER(NewOrContinueLoader) {
  LANTERN_FIELD(hideFirst);
  LANTERN_FIELD(hideSecond);
}

}  // namespace progress
