/*
 * Creates the events that a hub class declares and connects component methods to them by name.
 * Awake fills index_ with keys such as OnStart_Jump, then works off the components queued before
 * it. AttachListener looks up a candidate method's full name there, gets the variant from its
 * prefix, checks the signature and lets the event register it; DetachListener walks the same keys
 * through index_order_ to undo this. The index holds plain pointers to events that the hub's
 * members own, while candidate methods are cached per component class and shared by all hubs.
 */
#include "framework/EventHub.h"

#include "engine/core/Debug.h"
#include "framework/FrameworkUtility.h"

#include <exception>
#include <unordered_set>

namespace framework {
namespace {

// Built on the first attach of each component class and kept for the process: a class's methods
// never change, so the statics reset between tests has nothing to clear here.
std::unordered_map<const engine::Type*, std::vector<const engine::MethodInfo*>>& HandlerCache() {
  static std::unordered_map<const engine::Type*, std::vector<const engine::MethodInfo*>> cache;
  return cache;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

LANTERN_REGISTER(EventHub) {}

const std::vector<std::string>& EventHub::Prefixes() {
  static const std::vector<std::string> prefixes = {
      HandlerPrefix::kMessage, HandlerPrefix::kStartCondition, HandlerPrefix::kStopCondition,
      HandlerPrefix::kStart,   HandlerPrefix::kStop,           HandlerPrefix::kAttempt,
      HandlerPrefix::kGet,     HandlerPrefix::kSet,            HandlerPrefix::kFailStart,
      HandlerPrefix::kFailStop,
  };
  return prefixes;
}

void EventHub::Awake() {
  // Comes first because AttachListener silently skips names that the index lacks.
  CreateEvents();
  // Must be true before the loop: otherwise AttachListener would queue the component again and
  // pop_back would remove just that copy, so a queue of one would never empty.
  initialised_ = true;
  // Last to first: components that attached before the wake are bound in reverse order of arrival.
  while (!pending_.empty()) {
    engine::Ref<engine::Component> component = pending_.back();
    AttachListener(component.get());
    pending_.pop_back();
  }
}

std::vector<const engine::FieldInfo*> EventHub::CollectEventFields() const {
  std::vector<const engine::FieldInfo*> fields;
  // Runs from the hub's own class towards its bases, so derived fields come first and win in
  // CreateEvents when two build the same key.
  for (const engine::Type* t = &GetType(); t != nullptr; t = t->Base()) {
    if (t == &EventHub::StaticType() || t->Name() == kStateEventHubClass) break;
    for (const engine::FieldInfo& f : t->DeclaredFields())
      if (!f.is_static) fields.push_back(&f);
  }
  return fields;
}

std::vector<std::pair<const engine::FieldInfo*, EventBase*>> EventHub::EventMembers() const {
  std::vector<std::pair<const engine::FieldInfo*, EventBase*>> members;
  auto* self = const_cast<EventHub*>(this);  // Address() is the member's storage; it is only read
  for (const engine::FieldInfo* f : CollectEventFields()) {
    const EventKind* kind = EventKinds::Find(f->type->id);
    // A field of an unknown type still gets an entry, with a null event.
    members.emplace_back(f, kind ? kind->load(f->Address(self)) : nullptr);
  }
  return members;
}

void EventHub::CreateEvents() {
  std::vector<const engine::FieldInfo*> fields = CollectEventFields();
  if (fields.empty()) {
    engine::Debug::LogWarning(std::string(kErrorLead) + ToString() + kNoEvents);
    return;
  }
  for (const engine::FieldInfo* f : fields) {
    std::shared_ptr<EventBase> event;
    const EventKind* kind = EventKinds::Find(f->type->id);
    try {
      // An unknown field type, a null result and an exception all end in the same error below, and
      // the remaining members are still created.
      if (kind != nullptr) event = kind->create(f->name);
    } catch (const std::exception&) {
      event = nullptr;
    }
    if (event == nullptr) {
      engine::Debug::LogError(std::string(kErrorLead) + ToString() + kCreateFailedMember + f->name + kCreateFailedClass +
                              f->owner->Name() + kCreateFailedTail);
      continue;
    }
    // Taken before the move empties event; the index keeps this pointer while the member holds the
    // ownership.
    EventBase* raw = event.get();
    kind->store(f->Address(this), std::move(event));
    for (const auto& [prefix, variant] : raw->PrefixMap()) {
      std::string key = prefix + f->name;
      // Keys are added, never replaced: a derived class's member keeps its name.
      if (index_.emplace(key, raw).second) index_order_.emplace_back(std::move(key), raw);
    }
  }
}

EventBase* EventHub::FindEvent(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : it->second;
}

void EventHub::LogMissingComponent() const {
  engine::Debug::LogError(std::string(kErrorLead) + ToString() + kMissingComponent);
}

std::string_view EventHub::HandlerPrefixOf(std::string_view methodName) {
  // OnStart_Jump has its underscore at index 7 and gives OnStart_, with the underscore, as the
  // prefix maps store it. A name without one gives an empty prefix, which VariantOf answers with 0
  // unless it is mapped.
  size_t at = methodName.find('_', 4);
  return at == std::string_view::npos ? std::string_view{} : methodName.substr(0, at + 1);
}

const std::vector<const engine::MethodInfo*>& EventHub::GetHandlerMethods(const engine::Component* component) {
  const engine::Type* type = &component->GetType();
  auto& cache = HandlerCache();
  if (auto it = cache.find(type); it != cache.end()) return it->second;
  std::vector<const engine::MethodInfo*> methods;
  std::unordered_set<std::string_view> taken;
  for (const engine::Type* t = type; t != nullptr; t = t->Base()) {
    for (const engine::MethodInfo& m : t->DeclaredMethods()) {
      if (m.is_static || Contains(m.name, HandlerPrefix::kExclusionMarker)) continue;
      // A derived class's method hides its bases' methods of the same name.
      if (taken.contains(m.name)) continue;
      for (const std::string& prefix : Prefixes()) {
        // Finds the prefix anywhere in the name, so this is a coarse filter; the lookup of the
        // full name in AttachListener decides.
        if (!Contains(m.name, prefix)) continue;
        methods.push_back(&m);
        taken.insert(m.name);
        // Keeps a name that contains two prefixes from being listed, and so registered, twice.
        break;
      }
    }
  }
  // References to unordered_map elements survive later insertions, so a caller's list stays valid
  // while other classes are added.
  return cache.emplace(type, std::move(methods)).first->second;
}

bool EventHub::CheckHandlerSignature(const engine::MethodInfo& method, const engine::ValueType& parameterType,
                                     const engine::ValueType& resultType) {
  const std::string cls = std::string(kErrorLead) + method.owner->Name();
  if (method.result->id != resultType.id) {
    engine::Debug::LogError(cls + kReturns + FrameworkUtility::GetTypeName(*method.result) + kInHandler + method.name +
                            kExpectsResult + FrameworkUtility::GetTypeName(resultType) + kNotBound);
    return false;
  }
  const std::string expected = FrameworkUtility::GetTypeName(parameterType);
  // When the event passes nothing, parameterType is void: a method without parameters is accepted
  // further down, while one that takes an int is refused here.
  if (method.parameters.size() == 1) {
    if (method.parameters[0]->id == parameterType.id) return true;
    engine::Debug::LogError(cls + kTakes + FrameworkUtility::GetTypeName(*method.parameters[0]) + kInHandler +
                            method.name + kExpectsParameter + expected + kNotBound);
    return false;
  }
  if (method.parameters.empty()) {
    if (parameterType.is_void()) return true;
    engine::Debug::LogError(cls + kCannotBind + method.name + kWithoutParameter + expected + kNotBound);
    return false;
  }
  engine::Debug::LogError(cls + kCannotBind + method.name + kWith + std::to_string(method.parameters.size()) +
                          kParametersPasses + expected + kNotBound);
  return false;
}

void EventHub::AttachListener(engine::Component* component) {
  if (!engine::Object::IsAlive(component)) {
    LogMissingComponent();
    return;
  }
  if (!initialised_) {
    pending_.emplace_back(component);
    return;
  }
  for (const engine::MethodInfo* m : GetHandlerMethods(component)) {
    auto it = index_.find(m->name);
    // Not an error: the cached candidates know nothing of this hub, and a name may simply match
    // none of its events.
    if (it == index_.end()) continue;
    EventBase* event = it->second;
    int variant = event->VariantOf(HandlerPrefixOf(m->name));
    // The expected types depend on the variant: a start condition returns bool where a start
    // callback of the same event returns nothing.
    if (CheckHandlerSignature(*m, event->GetHandlerParameterType(variant), event->GetHandlerReturnType(variant)))
      event->Register(component, m->name, variant);
  }
}

void EventHub::DetachListener(engine::Component* component) {
  if (!engine::Object::IsAlive(component)) {
    LogMissingComponent();
    return;
  }
  const engine::ObjectHandle target = component->handle();
  // Each event is met once per key; unregistering a component with nothing left changes nothing.
  for (const auto& [key, event] : index_order_) {
    for (int v = 0; v < event->VariantCount(); ++v) {
      const HandlerSlot& slot = event->Slot(v);
      // Count on a snapshot: an unregister may empty the slot under the walk.
      int matches = 0;
      for (size_t i = 0; i < slot.Count(); ++i)
        if (slot.TargetAt(i) == target) ++matches;
      // Two of the component's methods in one slot lead to two calls, since each kind decides what
      // a single Unregister removes.
      for (int k = 0; k < matches; ++k) event->Unregister(component);
    }
  }
}

}  // namespace framework
