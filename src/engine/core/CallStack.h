#pragma once
// Which script code is running, as (class, method) frames, outermost first: error lines that name
// their caller read it. The engine pushes a frame around every message it delivers (SafeCall); code
// that wants to appear in a caller description pushes its own with a CallScope.

#include <cassert>
#include <string_view>
#include <vector>

namespace engine {

class Object;

struct CallFrame {
  std::string_view className;  // must outlive the frame: a registry name or a literal
  std::string_view method;
};

// Every message the engine delivers pushes and pops a frame, so both are inline: a frame costs a
// store, not a call.
class CallStack {
 public:
  static const std::vector<CallFrame>& Frames() { return frames_; }
  static void Push(CallFrame frame) { frames_.push_back(frame); }
  static void Pop() {
    assert(!frames_.empty() && "every pop matches a push");
    if (!frames_.empty()) frames_.pop_back();
  }

 private:
  // Constant-initialised, so it is ready before any static initialiser sends a message.
  static constinit inline std::vector<CallFrame> frames_;
};

// Pushes a frame for its lifetime; unwinding by an exception pops it too.
class CallScope {
 public:
  CallScope(std::string_view className, std::string_view method) { CallStack::Push({className, method}); }
  // A message to an object: its class name; nothing is pushed for a null target (frame hooks).
  CallScope(const Object* target, std::string_view method);
  ~CallScope() {
    if (pushed_) CallStack::Pop();
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  bool pushed_ = true;
};

}  // namespace engine
