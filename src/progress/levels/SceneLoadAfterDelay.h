#pragma once
// Loads a fixed scene a fixed time after it starts, asynchronously, with or without a fade out
// before or after the load is asked for. The game's 16 configurations are the rows of kVariants;
// `variant` picks one. Variant 16 also offers a fade out by message.

#include "engine/core/Coroutine.h"
#include "engine/core/Behaviour.h"

#include <array>

namespace progress {

class SceneLoadAfterDelay : public engine::Behaviour {
  LANTERN_OBJECT(SceneLoadAfterDelay, engine::Behaviour)

  static constexpr float kFadeWaitSeconds = 1.0f;
  static constexpr const char* kNoVariantFormat = "{}: no delayed load variant {}; nothing happens";
  static constexpr const char* kNoFadeHandlerFormat = "{}: variant {} has no fade handler; nothing happens";

  enum class Then {
    FadeWaitLoad,  // fade out, wait a second, then ask for the load
    LoadThenFade,  // ask for the load, then fade out while it runs
    Load,          // no fade
  };
  struct Variant {
    int number;
    float firstWait;
    Then then;
    const char* scene;
    bool fadeHandler;
  };
  static const std::array<Variant, 16> kVariants;
  static const Variant* Find(int number);

  // 1 to 16.
  int variant = 1;

  void Start() override;
  // Variant 16's second handler: a fade out at the flow's speed.
  void FadeOut();

 private:
  engine::Coroutine WaitAndLoad(const Variant& row);
};

}  // namespace progress
