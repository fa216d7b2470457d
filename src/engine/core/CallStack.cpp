/*
 * Opens a frame for a message to an object; clearing pushed_ for null keeps pops matched.
 */
#include "engine/core/CallStack.h"

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

namespace engine {

CallScope::CallScope(const Object* target, std::string_view method) {
  if (target == nullptr) {
    pushed_ = false;
    return;
  }
  CallStack::Push({target->GetType().Name(), method});
}

}  // namespace engine
