#pragma once
// The UI toolkit's callback entry: a delegate without arguments, or a registered method without
// parameters named on a target object (how a scene file binds it). Widgets keep lists of them
// (a button's onClick); the static helpers add to, remove from and run such a list in order.

#include "engine/reflection/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"

#include <string>
#include <vector>

namespace engine {

class EventDelegate {
 public:
  using Callback = Delegate<void()>;

  EventDelegate() = default;
  EventDelegate(Callback callback) : callback_(std::move(callback)) {}
  EventDelegate(Object* target, std::string methodName) : target_(target), method_(std::move(methodName)) {}

  // Removed from its list once it has run.
  bool oneShot = false;

  // Something to call: a delegate whose target lives, or a target that lives.
  bool isValid() const;
  Object* target() const;
  std::string methodName() const;
  // Calls it; false when it is not valid or the target has no such method (an error line then).
  bool Execute() const;

  // Same delegate, or same target and method name.
  friend bool operator==(const EventDelegate& a, const EventDelegate& b);

  // Runs every entry in order, the list as it stands when each entry's turn comes; one-shot entries
  // leave the list after running. An exception of an entry ends the run and reaches the caller.
  static void Execute(std::vector<EventDelegate>& list);
  // Adds unless an equal entry is there already; returns the entry in the list.
  static EventDelegate& Add(std::vector<EventDelegate>& list, const EventDelegate& entry, bool oneShot = false);
  static EventDelegate& Add(std::vector<EventDelegate>& list, const Callback& callback, bool oneShot = false) {
    return Add(list, EventDelegate(callback), oneShot);
  }
  // Removes the first equal entry; false when there was none.
  static bool Remove(std::vector<EventDelegate>& list, const EventDelegate& entry);
  static bool Remove(std::vector<EventDelegate>& list, const Callback& callback) {
    return Remove(list, EventDelegate(callback));
  }
  // The list becomes this one entry.
  static void Set(std::vector<EventDelegate>& list, const Callback& callback);
  static bool IsValid(const std::vector<EventDelegate>& list);

 private:
  friend struct ValueTraits<EventDelegate>;
  Callback callback_;
  Ref<Object> target_;
  std::string method_;
};

template <>
struct ValueTraits<EventDelegate> {
  // An entry bound by name calls into the copy of its target (Instantiate).
  static void Remap(EventDelegate& d, const ObjectRemap& map);
};

}  // namespace engine
