#pragma once
// Work that finishes over frames, such as a scene loaded by SceneManager::LoadSceneAsync. A
// coroutine waits for it to finish with `co_await *operation` or `co_await operation`.

#include "engine/core/Coroutine.h"

namespace engine {

class AsyncOperation : public CustomYieldInstruction {
 public:
  // From 0 to 1. A scene load stops at 0.9, loaded but not shown, while activation is not allowed.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // True unless the game holds the loaded scene back (to show it at a moment of its choosing).
  bool allowSceneActivation() const { return allow_scene_activation_; }
  void SetAllowSceneActivation(bool allow) { allow_scene_activation_ = allow; }

  bool keepWaiting() const override { return !done_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool allow_scene_activation_ = true;
};

}  // namespace engine
