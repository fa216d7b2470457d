#pragma once
// Coroutines as the platform runs them: a behaviour starts one, it runs at once up to its first
// wait, and the frame loop resumes it when the wait is over. They are C++20 coroutines returning
// engine::Coroutine and awaiting the platform's wait instructions:
//
//   engine::Coroutine Door::Open() {
//     co_await engine::WaitForSeconds(1.0f);   // scaled time; a zero wait still yields a frame
//     co_await engine::NextFrame();            // the platform's `yield return null`
//     co_await Slide();                        // runs another coroutine to its end
//   }
//
// A coroutine stops when its behaviour's object is deactivated or destroyed, not when the
// behaviour is disabled. Coroutines that become ready in the same frame resume in start order.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

struct Routine;
class CoroutineRunner;

// A wait that the game defines by a condition, as the platform's CustomYieldInstruction.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() const = 0;
};

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

// A started coroutine: null when starting failed. Awaiting it waits until it has finished.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool IsRunning() const;
  friend bool operator==(CoroutineHandle, CoroutineHandle) = default;

 private:
  uint64_t id_ = 0;
};

// What a routine waits for; the runner checks it each frame at the matching point.
struct Wait {
  enum class Kind { None, Frame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until, While, Custom, Other };
  Kind kind = Kind::None;
  float until = 0;
  std::function<bool()> predicate;
  const CustomYieldInstruction* custom = nullptr;
  std::shared_ptr<const void> keep_alive;  // a shared instruction stays alive while awaited
  uint64_t other = 0;
  int frame = 0;  // the frame in which the wait began
};

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Routine* routine = nullptr;
    std::coroutine_handle<> continuation;  // the coroutine awaiting this one

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      Routine* routine;
      Wait wait;
      bool await_ready() { return false; }
      void await_suspend(std::coroutine_handle<> h);
      void await_resume() {}
    };
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForFixedUpdate);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(const CustomYieldInstruction& w);
    // A shared instruction (an AsyncOperation) is kept alive by the wait; a null one waits a
    // frame, as awaiting nothing does on the platform.
    template <typename T>
      requires std::is_base_of_v<CustomYieldInstruction, T>
    WaitAwaiter await_transform(std::shared_ptr<T> w) {
      if (!w) return await_transform(NextFrame{});
      WaitAwaiter a = await_transform(static_cast<const CustomYieldInstruction&>(*w));
      a.wait.keep_alive = std::move(w);
      return a;
    }
    WaitAwaiter await_transform(CoroutineHandle other);

    struct NestedAwaiter;
    NestedAwaiter await_transform(Coroutine&& child);
  };

  Coroutine() = default;
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Coroutine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaiting a coroutine runs it inside the awaiting one, to its end.
struct Coroutine::promise_type::NestedAwaiter {
  Coroutine child;
  bool await_ready() { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent);
  void await_resume() {}
};
inline Coroutine::promise_type::NestedAwaiter Coroutine::promise_type::await_transform(Coroutine&& child) {
  return NestedAwaiter{std::move(child)};
}

}  // namespace engine
