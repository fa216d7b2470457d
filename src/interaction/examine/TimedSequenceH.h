#pragma once
// An object that can only be inspected, as text alone or in a close-up; its text stays 2.3 s.

#include "engine/core/Behaviour.h"
#include "interaction/examine/ExamineScheme.h"

namespace interaction {

class TimedSequenceH : public engine::Behaviour {
  LANTERN_OBJECT(TimedSequenceH, engine::Behaviour)

  static constexpr float kMessageTime = 2.3f;

  TimedSequenceH() { inspect.messageTime = kMessageTime; }

  ExamineScheme inspect;

  // The inspect-only object's action message reaches it.
  void Inspect() { inspect.Inspect(*this); }
  engine::Coroutine InspectRoutineA() { return inspect.RoutineA(); }
  engine::Coroutine InspectRoutineB() { return inspect.RoutineB(); }
};

}  // namespace interaction
