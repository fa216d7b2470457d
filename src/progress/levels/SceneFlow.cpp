/*
 * Writes one log line with the calling object and the scene, then passes the scene name to the
 * engine's load.
 */
#include "progress/levels/SceneFlow.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <fmt/core.h>

namespace progress {

void SceneFlow::Load(const engine::Object& who, std::string_view scene) {
  engine::Debug::Log(fmt::format(kLoadFormat, who.ToString(), scene));
  engine::Application::LoadLevel(scene);
}

std::shared_ptr<engine::AsyncOperation> SceneFlow::LoadAsync(const engine::Object& who, std::string_view scene) {
  engine::Debug::Log(fmt::format(kLoadAsyncFormat, who.ToString(), scene));
  // The operation goes back to the caller, which can await it.
  return engine::Application::LoadLevelAsync(scene);
}

}  // namespace progress
