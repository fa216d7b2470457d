#pragma once
// The engine's list of running coroutines, resumed by the frame loop at the point of the frame
// their wait belongs to. Internal to the engine.

#include "engine/core/Coroutine.h"
#include "engine/core/ObjectHandle.h"

#include <coroutine>
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Behaviour;

struct Routine {
  uint64_t id = 0;
  ObjectHandle owner;
  const Behaviour* owner_ptr = nullptr;
  std::string name;
  Coroutine::Handle root;
  std::coroutine_handle<> current;
  Wait wait;
  uint64_t wait_seq = 0;  // when the wait began, on the runner's clock of suspensions
  bool done = false;
  bool stopped = false;
  bool running = false;
  std::exception_ptr error;
};

class CoroutineRunner {
 public:
  static CoroutineHandle Start(Behaviour* owner, Coroutine routine, std::string name);
  static void Stop(const Behaviour* owner, std::string_view name);
  static void Stop(CoroutineHandle handle);
  static void StopAllOf(const Behaviour* owner);
  static bool IsRunning(uint64_t id);

  // Resumption points of the frame.
  static void RunAfterUpdate();
  static void RunAfterFixedStep();
  static void RunEndOfFrame();

  static size_t Count();
  static void Reset();

  // Called by the awaiters.
  static void Suspended(Routine* r, Wait wait, std::coroutine_handle<> at);
};

}  // namespace engine
