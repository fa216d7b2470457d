/*
 * Reads the first-run mark, waits, then loads one of two scenes by it.
 */
#include "progress/levels/FirstRunGate.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/levels/SceneFlow.h"

namespace progress {

void FirstRunGate::Start() { StartCoroutine(WaitAndLoad()); }

engine::Coroutine FirstRunGate::WaitAndLoad() {
  int done = engine::PlayerPrefs::GetInt(LevelFlowKeys::kFirstRunDoneKey);
  co_await engine::WaitForSeconds(kWaitSeconds);
  // Only a mark of exactly 1 leads to the menu; any other value leads to the first-run scene.
  co_await SceneFlow::LoadAsync(*this, done == 1 ? FlowScenes::kMainMenu : FlowScenes::kFirstRun);
}

LANTERN_REGISTER(FirstRunGate) {}

}  // namespace progress
