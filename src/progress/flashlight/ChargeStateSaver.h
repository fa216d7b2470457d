#pragma once
// Scene objects that save (ChargeStateSaver) or delete (ChargeListResetter) the charge list's
// saved state when their scene starts, then remove themselves.

#include "engine/core/Behaviour.h"

namespace progress {

class ChargeStateSaver : public engine::Behaviour {
  LANTERN_OBJECT(ChargeStateSaver, engine::Behaviour)

  void Start() override;
};

class ChargeListResetter : public engine::Behaviour {
  LANTERN_OBJECT(ChargeListResetter, engine::Behaviour)

  void Start() override;
};

}  // namespace progress
