#include "engine/core/Thread.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kWorkerFailed = "A worker thread ended with an exception: ";

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

}  // namespace

// The engine's workers, touched by the main thread only. Those still kept at the end of the
// process are joined there, without a word: the log may already be gone.
struct Thread::Kept {
  std::vector<std::shared_ptr<Worker>> workers;
  ~Kept() {
    for (auto& w : workers)
      if (w->thread.joinable()) w->thread.join();
  }
  static Kept& Get() {
    static Kept kept;
    return kept;
  }
};

Thread::Thread(std::function<void()> body) : worker_(std::make_shared<Worker>()) {
  Collect(false);
  Worker* w = worker_.get();
  worker_->thread = std::thread([w, body = std::move(body)]() mutable {
    {
      // Released before the flag turns: a reader that sees the worker ended may drop what it shares.
      auto work = std::move(body);
      try {
        work();
      } catch (...) {
        w->error = std::current_exception();
      }
    }
    w->alive.store(false, std::memory_order_release);
  });
  Kept::Get().workers.push_back(worker_);
}

void Thread::Join() const {
  if (worker_ && worker_->thread.joinable()) worker_->thread.join();
}

void Thread::Collect(bool all) {
  auto& workers = Kept::Get().workers;
  std::vector<std::shared_ptr<Worker>> keep;
  for (auto& w : workers) {
    if (!all && w->alive.load(std::memory_order_acquire)) {
      keep.push_back(std::move(w));
      continue;
    }
    if (w->thread.joinable()) w->thread.join();
    if (w->error) Debug::LogError(kWorkerFailed + Describe(w->error));
  }
  workers = std::move(keep);
}

void Thread::JoinAll() { Collect(true); }

int Thread::pendingCount() { return static_cast<int>(Kept::Get().workers.size()); }

// Before anything else is reset: a worker may still hold what a test handed it.
LANTERN_STATIC_RESET_PRIORITY(Thread, -200) { Thread::JoinAll(); }

}  // namespace engine
