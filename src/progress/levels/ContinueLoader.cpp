#include "progress/levels/ContinueLoader.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/FlowScenes.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/levels/SceneFlow.h"
#include "progress/levels/SceneTransitionFader.h"

#include <fmt/core.h>

namespace progress {

void ContinueLoader::Start() { StartCoroutine(Resume()); }

engine::Coroutine ContinueLoader::Resume() {
  // One read per level, as each test is its own.
  for (int k = 1; k <= LevelFlowKeys::kLevelCount; ++k)
    if (engine::PlayerPrefs::GetInt(LevelFlowKeys::kLevelNumberKey) == k) {
      co_await LoadLevel(k);
      co_return;
    }
  engine::Debug::LogWarning(
      fmt::format(kOutOfRangeFormat, ToString(), engine::PlayerPrefs::GetInt(LevelFlowKeys::kLevelNumberKey)));
  co_await LoadLevel(1);
}

engine::Coroutine ContinueLoader::LoadLevel(int level) {
  co_await engine::WaitForSeconds(kWaitSeconds);
  auto load = SceneFlow::LoadAsync(*this, FlowScenes::Level(level));
  // The fade starts once the load has been asked for.
  SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  co_await load;
}

LANTERN_REGISTER(ContinueLoader) {}

}  // namespace progress
