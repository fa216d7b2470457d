#pragma once
// A canvas UI button and its on-click list: the calls a scene binds by method name (persistent
// calls) and the listeners that code adds at run time. Press() is what a click does.

#include "engine/core/SwitchableComponent.h"
#include "engine/reflection/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"

#include <string>
#include <vector>

namespace engine {

// A call bound in a scene file: a registered method without parameters on an object of the file.
struct PersistentCall {
  Ref<Object> target;
  std::string method;
};

class ButtonClickedEvent {
 public:
  void AddListener(const Delegate<void()>& call) { listeners_ += call; }
  void RemoveListener(const Delegate<void()>& call) { listeners_ -= call; }
  // The run-time listeners only; persistent calls stay, as on the platform.
  void RemoveAllListeners() { listeners_ = {}; }
  int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
  // Persistent calls in their order, then the listeners. A call whose target is gone is skipped; a
  // method the target's class does not have (without parameters) is an error line. Exceptions of
  // a call reach the caller.
  void Invoke() const;

  std::vector<PersistentCall> persistentCalls;

 private:
  Delegate<void()> listeners_;
};

template <>
struct ValueTraits<ButtonClickedEvent> {
  // A copy of an object calls into the copy (Instantiate).
  static void Remap(ButtonClickedEvent& e, const ObjectRemap& map);
};

class Button : public SwitchableComponent {
  LANTERN_OBJECT(Button, SwitchableComponent)

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  ButtonClickedEvent& onClick() { return on_click_; }

  // A click: runs onClick when the button is active, enabled and interactable. An exception of a
  // call becomes an error line.
  void Press();

 private:
  bool interactable_ = true;
  ButtonClickedEvent on_click_;
};

}  // namespace engine
