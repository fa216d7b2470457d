#pragma once
// Scene objects that save (ChargeStateSaver) or delete (ChargeListResetter) the charge list's
// saved state when their scene starts, then remove themselves.

#include "engine/core/MonoBehaviour.h"

namespace progress {

class ChargeStateSaver : public engine::MonoBehaviour {
  LANTERN_OBJECT(ChargeStateSaver, engine::MonoBehaviour)

  void Start() override;
};

class ChargeListResetter : public engine::MonoBehaviour {
  LANTERN_OBJECT(ChargeListResetter, engine::MonoBehaviour)

  void Start() override;
};

}  // namespace progress
