#pragma once
// One of the first-run scene's two choices: stores quality setting 2 (and applies its engine
// level), the variant choice it stands for and the first-run mark, then fades out and loads the
// main menu. The scene runs it by activating its object.

#include "engine/core/Coroutine.h"
#include "engine/core/Behaviour.h"

namespace progress {

class FirstRunChoice : public engine::Behaviour {
  LANTERN_OBJECT(FirstRunChoice, engine::Behaviour)

  static constexpr int kFirstRunQuality = 2;
  static constexpr float kWaitSeconds = 1.0f;
  static constexpr const char* kBadChoiceFormat = "{}: variant choice {} is neither 1 nor 2; nothing stored";

  // The stored variant choice: 2 for the first of the two choices, 1 for the second.
  int variantChoice = 2;

  void Start() override;

 private:
  engine::Coroutine StoreAndLoad();
};

}  // namespace progress
