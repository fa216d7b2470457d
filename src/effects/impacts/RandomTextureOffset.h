#pragma once
// Gives the shader impact pattern on its renderer's own material a random offset at start, so
// that surfaces sharing one pattern do not show it in step.

#include "engine/core/Behaviour.h"

namespace effects {

class RandomTextureOffset : public engine::Behaviour {
  LANTERN_OBJECT(RandomTextureOffset, engine::Behaviour)

 public:
  void Start() override;
};

}  // namespace effects
