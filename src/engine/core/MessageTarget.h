#pragma once
// One message sent again and again to one game object, a tween's update message every frame, say.
// Which behaviours receive it, and by which method, is worked out on the first send and again only
// after the object's components change (GameObject::componentChanges), not on every send; each
// send then delivers exactly as GameObject::SendMessage does, by the same rule.

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class MethodInfo;
class Value;
struct ValueType;

class MessageTarget {
 public:
  // Calls `method` on every behaviour of the object that has it, in component order, with `value`
  // as GameObject::SendMessage does; returns how many received it (none while the object is
  // inactive or destroyed). Another object or another method name than the last send's is worked
  // out afresh.
  int Deliver(const GameObject& object, std::string_view method, const Value& value);

 private:
  struct Receiver {
    Behaviour* behaviour;
    const MethodInfo* method;
    // The receiver's class name, which its call's frame carries: kept so that a send does not ask
    // the receiver for its class.
    const std::string* className;
    // How the last value was handed to the method, and its type: for a value that holds no
    // engine object the type alone decides, so the next value of that type is handed the same way.
    const ValueType* valueType = nullptr;
    GameObject::MessageCall how = GameObject::MessageCall::Refused;
    bool decided = false;
  };
  void Resolve(const GameObject& object, std::string_view method);

  // What a send reads first, together.
  ObjectHandle object_;
  uint32_t changes_ = 0;
  int count_ = 0;
  // A receiver that sends the same message again from inside its call is served the uncached
  // way, so the list being walked never changes under the walk.
  bool delivering_ = false;
  // Most objects have one receiver: it is held here, the others beside it.
  Receiver first_{};
  std::string method_;
  std::vector<Receiver> more_;
};

}  // namespace engine
