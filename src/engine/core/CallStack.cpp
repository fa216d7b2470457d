#include "engine/core/CallStack.h"

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

#include <cassert>

namespace engine {
namespace {
std::vector<CallFrame>& Stack() {
  static std::vector<CallFrame> frames;
  return frames;
}
}  // namespace

const std::vector<CallFrame>& CallStack::Frames() { return Stack(); }
void CallStack::Push(CallFrame frame) { Stack().push_back(frame); }
void CallStack::Pop() {
  assert(!Stack().empty() && "every pop matches a push");
  if (!Stack().empty()) Stack().pop_back();
}

CallScope::CallScope(const Object* target, std::string_view method) {
  if (target == nullptr) {
    pushed_ = false;
    return;
  }
  CallStack::Push({target->GetType().Name(), method});
}

}  // namespace engine
