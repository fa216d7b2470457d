#include "progress/FirstRunGate.h"

#include "engine/PlayerPrefs.h"
#include "progress/FlowScenes.h"
#include "progress/LevelFlowKeys.h"
#include "progress/SceneFlow.h"

namespace progress {

void FirstRunGate::Start() { StartCoroutine(WaitAndLoad()); }

engine::Coroutine FirstRunGate::WaitAndLoad() {
  int done = engine::PlayerPrefs::GetInt(LevelFlowKeys::kFirstRunDoneKey);
  co_await engine::WaitForSeconds(kWaitSeconds);
  co_await SceneFlow::LoadAsync(*this, done == 1 ? FlowScenes::kMainMenu : FlowScenes::kFirstRun);
}

LANTERN_REGISTER(FirstRunGate) {}

}  // namespace progress
