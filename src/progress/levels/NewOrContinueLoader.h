#pragma once
// The menu's play entry: hides two menu objects, fades out and, a second later, starts level 1 for
// a player who never started it, or goes to the continue scene. A started mark other than 0 or 1
// (never written by the game) starts neither.

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace progress {

class NewOrContinueLoader : public engine::Behaviour {
  LANTERN_OBJECT(NewOrContinueLoader, engine::Behaviour)

  static constexpr float kWaitSeconds = 1.0f;

  engine::Ref<engine::GameObject> hideFirst;
  engine::Ref<engine::GameObject> hideSecond;

  void Start() override;

 private:
  engine::Coroutine HideFadeAndLoad(std::string scene);
};

}  // namespace progress
