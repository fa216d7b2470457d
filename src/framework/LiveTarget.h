#pragma once
// Whether a callback still has somebody to call: a member bound to a destroyed engine object is
// skipped, so a callback whose every member is bound to one is never called at all.

#include "engine/reflection/Delegate.h"

namespace framework {

template <typename Signature>
bool HasLiveTarget(const engine::Delegate<Signature>& callback) {
  for (size_t i = 0; i < callback.Count(); ++i)
    if (callback.At(i).TargetAlive()) return true;
  return false;
}

}  // namespace framework
