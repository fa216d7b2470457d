#pragma once
// How the level-flow scripts switch scenes: through the engine's level loads, each announced by one
// log line naming the script and the scene, so that a run's log reads as its road through the game.

#include "engine/scene/AsyncOperation.h"
#include "engine/core/Object.h"

#include <memory>
#include <string_view>

namespace progress {

class SceneFlow {
 public:
  static constexpr const char* kLoadFormat = "{}: loads {}";
  static constexpr const char* kLoadAsyncFormat = "{}: starts loading {}";

  // Application.LoadLevel: the switch happens at the end of the frame.
  static void Load(const engine::Object& who, std::string_view scene);
  // Application.LoadLevelAsync; null (after the engine's error line) for a scene not in the build list,
  // which a coroutine's co_await takes as one frame.
  static std::shared_ptr<engine::AsyncOperation> LoadAsync(const engine::Object& who, std::string_view scene);
};

}  // namespace progress
