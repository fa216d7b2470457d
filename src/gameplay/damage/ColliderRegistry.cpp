#include "gameplay/damage/ColliderRegistry.h"

#include "engine/reflection/Delegate.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <vector>

namespace gameplay {

namespace {

std::vector<void (*)()>& Cleanups() {
  static std::vector<void (*)()> cleanups;
  return cleanups;
}

void RunCleanups(engine::Scene) {
  for (void (*cleanup)() : Cleanups()) cleanup();
}

}  // namespace

void CallAfterEverySceneLoad(void (*cleanup)()) {
  // The list outlives statics resets: it holds functions, and each finds its own state or none.
  std::vector<void (*)()>& cleanups = Cleanups();
  if (std::find(cleanups.begin(), cleanups.end(), cleanup) == cleanups.end()) cleanups.push_back(cleanup);
  const auto hook = engine::Delegate<void(engine::Scene)>::Function(&RunCleanups, "ColliderRegistry.RunCleanups");
  engine::SceneManager::sceneLoaded -= hook;
  engine::SceneManager::sceneLoaded += hook;
}

}  // namespace gameplay
