#pragma once
// A worker thread, for work that would stall the frame (reducing a large mesh). It starts at once
// on a function and the one argument it is given. The engine is single-threaded: a worker touches
// no engine object and never the log, and shares with the main thread only what its argument
// holds, publishing through atomics (a done flag written last, with release order).
//
// The engine keeps every worker: it joins the running ones when the game quits and when the
// engine is reset, so no worker outlives the world whose work it does. A worker whose function
// throws ends there; the main thread reports it as one error line when it collects the worker.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace engine {

class Thread {
 public:
  // No worker: IsAlive is false and Join returns at once.
  Thread() = default;

  // Starts work(argument) on a new worker. Call from the main thread.
  template <typename F, typename A>
  static Thread Start(F work, A argument) {
    return Thread(std::function<void()>([work = std::move(work), argument = std::move(argument)]() mutable {
      work(std::move(argument));
    }));
  }

  // True until the worker's function has returned.
  bool IsAlive() const { return worker_ && worker_->alive.load(std::memory_order_acquire); }
  // Waits for the worker's end. Main thread only.
  void Join() const;

  // Joins every worker the engine keeps (at quit and reset).
  static void JoinAll();
  // Workers started and not yet collected, for tests.
  static int pendingCount();

 private:
  struct Kept;
  struct Worker {
    std::thread thread;
    std::atomic<bool> alive{true};
    std::exception_ptr error;  // written by the worker before `alive` turns false
  };

  explicit Thread(std::function<void()> body);
  // Joins the workers that have ended (or all of them) and lets them go, one error line for each
  // that threw.
  static void Collect(bool all);

  std::shared_ptr<Worker> worker_;
};

}  // namespace engine
