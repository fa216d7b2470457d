/*
 * Runs coroutines on behalf of behaviours. Start registers a routine and resumes it to its first
 * wait; each co_await turns its instruction into a Wait, which Suspended stores in the routine
 * together with the innermost handle. The frame loop's three passes then test those waits and
 * resume the routines that are ready. Nested coroutines share one routine, so stopping it or an
 * uncaught error ends the whole chain. A finished routine leaves the id table at once, but its
 * entry in the list is freed only when no pass or start is in progress.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/CoroutineRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <cassert>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// The list owns the routines; by_id points into it and holds only unfinished ones. Ids start at 1
// because 0 is the null handle.
struct RunnerState {
  std::vector<std::unique_ptr<Routine>> routines;  // in start order
  std::unordered_map<uint64_t, Routine*> by_id;
  uint64_t next_id = 1;
  uint64_t seq = 1;  // counts suspensions and resumption passes
  int depth = 0;     // resumption passes in progress; the list is compacted only at depth 0
};

RunnerState& S() {
  static RunnerState s;
  return s;
}

// Ends a routine but leaves its Routine object for Compact to free. Calling it again does nothing.
void Finish(Routine* r) {
  if (r->done) return;
  // A running routine is only marked stopped: destroying its frame would pull it from under itself.
  assert(!r->running && "a coroutine's frame is never destroyed while it runs");
  // Marked done, removed from the table and detached from its frame before destroy(), because
  // destructors of the coroutine's locals may call back into the runner and must find it finished.
  // Destroying the root also destroys nested frames, since each awaiting frame holds its child.
  r->done = true;
  S().by_id.erase(r->id);
  if (r->root) {
    auto root = r->root;
    r->root = {};
    root.destroy();
  }
}

void Resume(Routine* r) {
  assert(!r->done && "a finished coroutine is never resumed");
  assert(!r->running && "a running coroutine is never resumed from inside itself");
  assert(r->current && !r->current.done() && "a coroutine resumes where it suspended");
  r->running = true;
  // Clearing the wait releases its predicate and any shared instruction before the coroutine goes
  // on; the next co_await fills it anew.
  r->wait = Wait{};
  r->current.resume();
  r->running = false;
  if (r->error) {
    try {
      std::rethrow_exception(r->error);
    } catch (const std::exception& e) {
      LogMessageException(r->owner_ptr, r->name.empty() ? "coroutine" : r->name, e);
    } catch (...) {
      LogMessageException(r->owner_ptr, r->name.empty() ? "coroutine" : r->name);
    }
    r->error = nullptr;
    Finish(r);
    return;
  }
  // A stop requested while the routine ran takes effect here, once it has suspended or ended. The
  // root is asked, not current, because only the root's end finishes the whole chain.
  if (r->stopped || r->root.done()) Finish(r);
}

void Compact() {
  auto& s = S();
  // Passes and starts further up the stack still hold indices and raw pointers into the list.
  // Erasing keeps the order of the rest, which is the order of resumption.
  if (s.depth > 0) return;
  std::erase_if(s.routines, [](const std::unique_ptr<Routine>& r) { return r->done; });
}

bool OwnerAlive(const Routine* r) { return Object::IsAlive(r->owner); }

template <typename Ready>
void Pass(Ready&& ready) {
  auto& s = S();
  // Keeps a routine from being resumed twice in one pass. If the pass takes 10, a routine that
  // suspends again during it gets 11 or more and is skipped; a later pass takes a higher number
  // and considers it.
  uint64_t pass_seq = s.seq++;
  ++s.depth;
  // The count is fixed up front, so routines started during the pass, which have already run their
  // first step, are left out. Indexing survives the list growing meanwhile.
  size_t n = s.routines.size();
  for (size_t i = 0; i < n; ++i) {
    Routine* r = s.routines[i].get();
    if (r->done || r->running || r->wait_seq >= pass_seq) continue;
    // A destroyed owner ends its routine silently, before the wait condition could touch the
    // owner.
    if (!OwnerAlive(r)) {
      Finish(r);
      continue;
    }
    assert(Object::Resolve(r->owner) == static_cast<const Object*>(r->owner_ptr) &&
           "a routine's owner is its handle's object");
    bool go = false;
    try {
      go = ready(*r);
    } catch (const std::exception& e) {
      // A throwing wait condition ends its coroutine, as any error inside it would.
      LogMessageException(r->owner_ptr, r->name.empty() ? "coroutine" : r->name, e);
      Finish(r);
      continue;
    }
    if (go) Resume(r);
  }
  --s.depth;
  Compact();
}

}  // namespace

bool CoroutineHandle::IsRunning() const { return CoroutineRunner::IsRunning(id_); }

CoroutineHandle CoroutineRunner::Start(Behaviour* owner, Coroutine routine, std::string name) {
  auto& s = S();
  auto owned = std::make_unique<Routine>();
  Routine* r = owned.get();
  r->id = s.next_id++;
  r->owner = owner->handle();
  r->owner_ptr = owner;
  r->name = std::move(name);
  r->root = routine.release();
  // An empty coroutine yields the null handle and is never registered.
  if (!r->root) return {};
  r->root.promise().routine = r;
  r->current = r->root;
  s.routines.push_back(std::move(owned));
  s.by_id[r->id] = r;
  const uint64_t id = r->id;  // a routine that ends in its first step is freed by Compact
  // Registered before the first step, so the body can already be stopped by name or handle. The
  // raised depth keeps a nested Start or pass from freeing r while Resume still uses it.
  ++s.depth;
  Resume(r);
  --s.depth;
  Compact();
  return CoroutineHandle(id);
}

// Stops every match, not just the first. An empty name matches the routines started without one.
void CoroutineRunner::Stop(const Behaviour* owner, std::string_view name) {
  for (auto& r : S().routines)
    if (!r->done && r->owner_ptr == owner && r->name == name) {
      if (r->running)
        r->stopped = true;
      else
        Finish(r.get());
    }
}

void CoroutineRunner::Stop(CoroutineHandle handle) {
  // Unknown, finished and null handles are not in the table, so stopping them does nothing.
  auto it = S().by_id.find(handle.id());
  if (it == S().by_id.end()) return;
  Routine* r = it->second;
  assert(!r->done && "the id table holds only unfinished routines");
  if (r->running)
    r->stopped = true;
  else
    Finish(r);
}

void CoroutineRunner::StopAllOf(const Behaviour* owner) {
  for (auto& r : S().routines)
    if (!r->done && r->owner_ptr == owner) {
      if (r->running)
        r->stopped = true;
      else
        Finish(r.get());
    }
}

bool CoroutineRunner::IsRunning(uint64_t id) { return S().by_id.count(id) != 0; }

size_t CoroutineRunner::Count() { return S().by_id.size(); }

// Records where to resume, which may be deep inside nested coroutines, and stamps the wait with
// the frame and sequence number that the passes compare.
void CoroutineRunner::Suspended(Routine* r, Wait wait, std::coroutine_handle<> at) {
  assert(r->running && !r->done && "only the running coroutine suspends");
  r->current = at;
  r->wait = std::move(wait);
  r->wait.frame = Time::frameCount();
  r->wait_seq = S().seq++;
}

void CoroutineRunner::RunAfterUpdate() {
  int frame = Time::frameCount();
  Pass([frame](Routine& r) {
    const Wait& w = r.wait;
    // A wait begun in frame 10 is first tested in frame 11, so even a zero wait or an already true
    // predicate yields once.
    if (w.frame >= frame) return false;  // every wait of this kind lasts at least one frame
    switch (w.kind) {
      case Wait::Kind::Frame: return true;
      case Wait::Kind::Seconds: return Time::time() >= w.until;
      case Wait::Kind::Realtime: return Time::realtimeSinceStartup() >= w.until;
      case Wait::Kind::Until: return w.predicate();
      case Wait::Kind::While: return !w.predicate();
      case Wait::Kind::Custom: return !w.custom->keepWaiting();
      case Wait::Kind::Other: return !IsRunning(w.other);
      // Fixed-step and end-of-frame waits are left to their own passes.
      default: return false;
    }
  });
}

void CoroutineRunner::RunAfterFixedStep() {
  // No frame check here: a wait begun in this frame can end at its next fixed step, and several
  // steps in one frame can each resume the routine.
  Pass([](Routine& r) { return r.wait.kind == Wait::Kind::FixedUpdate; });
}

void CoroutineRunner::RunEndOfFrame() {
  Pass([](Routine& r) { return r.wait.kind == Wait::Kind::EndOfFrame; });
}

void CoroutineRunner::Reset() {
  auto& s = S();
  // The raised depth stops Compact from erasing entries under this loop if a destroyed frame calls
  // back into the runner.
  ++s.depth;
  for (auto& r : s.routines) Finish(r.get());
  --s.depth;
  // Ids start at 1 again, so handles from before a reset must not be kept.
  s = RunnerState{};
}

LANTERN_STATIC_RESET_PRIORITY(CoroutineRunner, -110) { CoroutineRunner::Reset(); }

// The promise's awaiters.

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A nested coroutine that ends hands control straight to its awaiting parent, in the same step.
  // After an error the parent is not resumed: control returns to Resume, which logs it and ends
  // the chain, so a parent cannot catch its child's exception. A root has no continuation and
  // returns to Resume as well.
  promise_type& p = h.promise();
  if (p.continuation && p.routine && !p.routine->error) {
    p.routine->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
  if (routine)
    routine->error = std::current_exception();
  else
    throw;
}

void Coroutine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
  // A coroutine resumed outside the runner has no routine: it simply stays suspended.
  if (routine) CoroutineRunner::Suspended(routine, std::move(wait), h);
}

namespace {
Coroutine::promise_type::WaitAwaiter Make(Routine* r, Wait::Kind kind) {
  Wait w;
  w.kind = kind;
  return {r, std::move(w)};
}
}  // namespace

Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(WaitForSeconds w) {
  auto a = Make(routine, Wait::Kind::Seconds);
  // The deadline is fixed when the wait begins: at time 2.0, a wait of 1.5 ends in the first
  // eligible pass at 3.5 or later.
  a.wait.until = Time::time() + w.seconds;
  return a;
}
Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
  auto a = Make(routine, Wait::Kind::Realtime);
  a.wait.until = Time::realtimeSinceStartup() + w.seconds;
  return a;
}
Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(NextFrame) {
  return Make(routine, Wait::Kind::Frame);
}
Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
  return Make(routine, Wait::Kind::FixedUpdate);
}
Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
  return Make(routine, Wait::Kind::EndOfFrame);
}
Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(WaitUntil w) {
  auto a = Make(routine, Wait::Kind::Until);
  a.wait.predicate = std::move(w.predicate);
  return a;
}
Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(WaitWhile w) {
  auto a = Make(routine, Wait::Kind::While);
  a.wait.predicate = std::move(w.predicate);
  return a;
}
Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(const CustomYieldInstruction& w) {
  auto a = Make(routine, Wait::Kind::Custom);
  // Only the address is kept, so the instruction must outlive the wait; the shared_ptr overload
  // ensures that through keep_alive.
  a.wait.custom = &w;
  return a;
}
Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(CoroutineHandle other) {
  auto a = Make(routine, Wait::Kind::Other);
  // Being stopped counts as finished, and a null or finished handle costs just the one-frame
  // minimum.
  a.wait.other = other.id();
  return a;
}

// Starts the child at once within the parent's step, without yielding a frame. It inherits the
// parent's routine, so its waits suspend the whole chain, and continuation leads back to the
// parent at its end.
std::coroutine_handle<> Coroutine::promise_type::NestedAwaiter::await_suspend(Handle parent) {
  Routine* r = parent.promise().routine;
  promise_type& cp = child.handle_.promise();
  cp.routine = r;
  cp.continuation = parent;
  if (r) r->current = child.handle_;
  return child.handle_;
}

}  // namespace engine
