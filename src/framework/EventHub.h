#pragma once
// The component on the player's root that owns the player's events. Subclasses declare the events
// as HubEvent members (see HubEvent.h); the hub creates them when it wakes. Components attach
// themselves while enabled: each of their registered methods named handler prefix + event name
// (OnStart_Jump, OnGet_Health) is bound to that event's slot after a signature check, and detached
// again when they are disabled. Raising an event afterwards is a direct call on the event object.
//
// A component declares its handlers in its registration block:
//   t.Method<&Motor::CanStart_Jump>("CanStart_Jump");   // bool(), a start condition of Jump
//   t.Method<&Motor::OnGet_Velocity>("OnGet_Velocity");  // engine::Vector3(), Velocity's getter

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Type.h"
#include "framework/EventBase.h"
#include "framework/HandlerPrefix.h"
#include "framework/HubEvent.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace framework {

class EventHub : public engine::Behaviour {
  LANTERN_OBJECT(EventHub, engine::Behaviour)

  static constexpr const char* kErrorLead = "EventHub: ";
  static constexpr const char* kMissingComponent = ": can't attach or detach a missing component";
  static constexpr const char* kNoEvents = " declares no events";
  static constexpr const char* kCreateFailedMember = ": can't create the event of member '";
  static constexpr const char* kCreateFailedClass = "' declared by ";
  static constexpr const char* kCreateFailedTail = "; it stays empty";
  // Signature errors: class, then these around the types and the method's name.
  static constexpr const char* kReturns = " returns ";
  static constexpr const char* kTakes = " takes ";
  static constexpr const char* kInHandler = " in handler ";
  static constexpr const char* kExpectsResult = " where the event expects ";
  static constexpr const char* kExpectsParameter = " where the event passes ";
  static constexpr const char* kCannotBind = " can't bind handler ";
  static constexpr const char* kWithoutParameter = " without a parameter: the event passes ";
  static constexpr const char* kWith = " with ";
  static constexpr const char* kParametersPasses = " parameters: the event passes ";
  static constexpr const char* kNotBound = "; not bound";
  // The class below which no member is an event, besides EventHub itself: the state hub's own
  // members are its state targets.
  static constexpr const char* kStateEventHubClass = "StateEventHub";

  void Awake() override;

  // Binds every handler method of the component to the hub's events; before the hub has woken,
  // only queues the component.
  void AttachListener(engine::Component* component);
  // Unregisters the component from every event on which it has a handler.
  void DetachListener(engine::Component* component);

  bool initialised() const { return initialised_; }
  // Every handler key with its event, in the order the keys were added.
  const std::vector<std::pair<std::string, EventBase*>>& EventIndex() const { return index_order_; }
  EventBase* FindEvent(std::string_view key) const;
  // The hub's event members as CreateEvents collects them, each with its event (null while not
  // created).
  std::vector<std::pair<const engine::FieldInfo*, EventBase*>> EventMembers() const;

  // The ten prefixes, in the order a method name is tested against them.
  static const std::vector<std::string>& Prefixes();
  // The component class's candidate handler methods, most derived class first; built once per class.
  static const std::vector<const engine::MethodInfo*>& GetHandlerMethods(const engine::Component* component);
  static bool CheckHandlerSignature(const engine::MethodInfo& method, const engine::ValueType& parameterType,
                                    const engine::ValueType& resultType);
  // The prefix part of a handler name: up to the first underscore at index 4 or later.
  static std::string_view HandlerPrefixOf(std::string_view methodName);

 protected:
  void CreateEvents();

 private:
  std::vector<const engine::FieldInfo*> CollectEventFields() const;
  void LogMissingComponent() const;

  bool initialised_ = false;
  std::vector<std::pair<std::string, EventBase*>> index_order_;
  std::unordered_map<std::string, EventBase*> index_;
  std::vector<engine::Ref<engine::Component>> pending_;
};

}  // namespace framework
