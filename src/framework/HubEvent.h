#pragma once
// An event member of a hub. A hub class declares each event as a member of this type and
// registers it as a field, public or not; the hub creates the event, named after the member, when
// it wakes:
//
//   class PlayerEventHub : public StateEventHub {
//     LANTERN_OBJECT(PlayerEventHub, StateEventHub)
//     HubEvent<ActivityEvent> Jump;
//     HubEvent<PropertyEvent<float>> Health;
//   };
//   LANTERN_REGISTER(PlayerEventHub) {
//     LANTERN_FIELD(Jump);
//     LANTERN_FIELD(Health);
//   }
//
// Callers raise the event through it: hub->Jump->TryBegin(true). Copies share the event (a copy
// made by Instantiate holds the original's until its own wake replaces it).

#include "engine/core/Exceptions.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace framework {

class EventBase;

// How the hub makes, stores and reads the event of one member type.
struct EventKind {
  std::shared_ptr<EventBase> (*create)(const std::string& name) = nullptr;
  void (*store)(void* member, std::shared_ptr<EventBase> event) = nullptr;
  EventBase* (*load)(const void* member) = nullptr;
};

// The member types that hold events, keyed by the member's C++ type.
class EventKinds {
 public:
  static const EventKind* Find(std::type_index memberType);
  static void Add(std::type_index memberType, EventKind kind);
};

template <typename K>
class HubEvent {
 public:
  static constexpr const char* kNotCreated = "The hub has not created this event yet (it has not woken).";

  HubEvent() {
    // A member is constructed with its hub, so its kind is known before the hub wakes.
    static const bool known = (EventKinds::Add(typeid(HubEvent), MakeKind()), true);
    (void)known;
  }

  K* get() const { return event_.get(); }
  explicit operator bool() const { return event_ != nullptr; }
  K* operator->() const { return checked(); }
  K& operator*() const { return *checked(); }

 private:
  K* checked() const {
    if (!event_) throw engine::NullReferenceException(kNotCreated);
    return event_.get();
  }

  static EventKind MakeKind() {
    static_assert(std::is_base_of_v<EventBase, K>, "a hub event member holds an event kind");
    EventKind kind;
    kind.create = [](const std::string& name) -> std::shared_ptr<EventBase> { return std::make_shared<K>(name); };
    kind.store = [](void* member, std::shared_ptr<EventBase> event) {
      static_cast<HubEvent*>(member)->event_ = std::static_pointer_cast<K>(std::move(event));
    };
    kind.load = [](const void* member) -> EventBase* { return static_cast<const HubEvent*>(member)->event_.get(); };
    return kind;
  }

  std::shared_ptr<K> event_;
};

}  // namespace framework
