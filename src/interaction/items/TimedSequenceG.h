#pragma once
// An object that, used, names itself on the message line for two seconds: a fixed prefix and
// its object's name as it is then.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace interaction {

class TimedSequenceG : public engine::Behaviour {
  LANTERN_OBJECT(TimedSequenceG, engine::Behaviour)

  // Joined with the name with nothing between them.
  static constexpr const char* kObjectNamePrefix = "This is ";
  static constexpr const char* kShowObjectName = "ShowObjectName";

  // The use message reaches it.
  void ShowName() { StartCoroutine(kShowObjectName); }
  engine::Coroutine ShowObjectName();
};

}  // namespace interaction
