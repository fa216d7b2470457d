/*
 * Answers button and axis queries from on-screen controls while touch is in use, and from the base
 * class otherwise. Each update turns touches, or the editor's mouse, into events for the
 * registered handlers; controls keep their state from these, and the providers they have added
 * answer later queries from it. Handlers, providers and axis callbacks live in one static set of
 * tables shared by all callers. Button entries come from AddDefaultBindings, so that has to run
 * before a button adds its provider.
 */
#include "touch_hud/TouchInputBindings.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "framework/GlobalEventChannel.h"
#include "touch_hud/TouchUiRoot.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <typeinfo>

namespace touch_hud {

using engine::Input;

namespace {

struct Tables {
  TouchInputBindings::ProviderTable down;
  TouchInputBindings::ProviderTable up;
  TouchInputBindings::ProviderTable held;
  // Indexed by the numeric value of TouchEvent, so the enum and kTouchEvents have to stay in step.
  std::array<TouchCallback, kTouchEvents.size()> handlers;
  // One callback per (component, handler), so that removal finds the value that was added.
  std::unordered_map<std::string, TouchCallback> handlerCache;
  AxisValueCallback look;
  AxisValueCallback move;
};

Tables& T() {
  // Built on first use, so a control may register before a bindings component has woken.
  static Tables tables;
  return tables;
}

// The event whose handler has this name, or nullptr.
const TouchEventName* EventOfHandler(std::string_view methodName) {
  for (const TouchEventName& e : kTouchEvents)
    if (methodName == e.handler) return &e;
  return nullptr;
}

}  // namespace

LANTERN_REGISTER(TouchInputBindings) {}

// Replaces everything at once, so the cache cannot outlive the handler lists it serves. The button
// names go too, and providers find no entry until AddDefaultBindings runs again.
LANTERN_STATIC_RESET(TouchInputBindings) { T() = Tables{}; }

void TouchInputBindings::Awake() {
  InputBindings* source = nullptr;
  if (auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath)) {
    source = prefab->GetComponent<InputBindings>();
    if (source == nullptr) engine::Debug::LogWarning(fmt::format(fmt::runtime(kPrefabWithoutBindingsFormat), kPrefabPath));
  }
  // Without a source the lists stay as they are: AddDefaultBindings fills whatever is empty.
  if (source != nullptr && source != this) {
    axisMode = source->axisMode;
    buttonNames = source->buttonNames;
    buttonKeys = source->buttonKeys;
    axisNames = source->axisNames;
    axisKeys = source->axisKeys;
    engineAxisNames = source->engineAxisNames;
  }
  Register(this);
  // Has to follow the copying: it fills only what is still empty, and it creates the provider
  // entries from the resulting button names.
  AddDefaultBindings("");
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

void TouchInputBindings::Update() {
  EmulateTouchesWithMouse();
  DispatchTouches();
}

void TouchInputBindings::AddDefaultBindings(std::string_view category) {
  InputBindings::AddDefaultBindings(category);
  Tables& t = T();
  for (const auto& [name, key] : button_table_) {
    // try_emplace leaves an existing entry alone, so a repeated call keeps the providers already
    // added. Every name goes into all three tables because a button picks its table by its mode.
    t.down.try_emplace(name);
    t.held.try_emplace(name);
    t.up.try_emplace(name);
  }
}

bool TouchInputBindings::TouchInUse() {
  // The event can keep the touch route in use with no finger down, for example after a lift, when
  // a release is still waiting to be asked for.
  return Input::touchCount() > 0 || framework::GlobalEventChannel<bool()>::Send(TouchUiRoot::kTouchUiActiveEvent);
}

bool TouchInputBindings::AskProviders(ButtonQuery query, std::string_view name, bool held) {
  ProviderTable& table = ButtonProviders(query);
  auto it = table.find(name);
  // A name without an entry is simply not pressed; no error is logged on this route.
  return it != table.end() && AnyProviderAnswers(it->second, name, held);
}

bool TouchInputBindings::KeyAny(std::string_view name) {
  // Off the screen the base's own query answers, with its one error line for an unknown name.
  if (!TouchInUse()) return InputBindings::KeyAny(name);
  // Stops at the first true answer, which matters because asking can change a button: TouchButton
  // gives its up answer once, so a true from KeyUp here uses up that release for later queries.
  return KeyDown(name) || KeyHeld(name) || KeyUp(name);
}

bool TouchInputBindings::KeyHeld(std::string_view name) {
  if (!TouchInUse()) return InputBindings::KeyHeld(name);
  // The true tells a provider that this is a held query: TouchButton then answers for as long as a
  // finger is on it, where false would need it to be armed as well.
  return AskProviders(ButtonQuery::Held, name, true);
}

bool TouchInputBindings::KeyDown(std::string_view name) {
  if (!TouchInUse()) return InputBindings::KeyDown(name);
  return AskProviders(ButtonQuery::Down, name, false);
}

bool TouchInputBindings::KeyUp(std::string_view name) {
  if (!TouchInUse()) return InputBindings::KeyUp(name);
  return AskProviders(ButtonQuery::Up, name, false);
}

bool TouchInputBindings::IsMoveAxis(std::string_view axis) { return axis == kHorizontal || axis == kVertical; }

float TouchInputBindings::AxisRaw(std::string_view name) {
  if (!TouchInUse()) return InputBindings::AxisRaw(name);
  // Every name other than the two move axes goes to the look provider, which has to sort out the
  // names itself. With several providers added, the last one's value counts.
  const AxisValueCallback& provider = IsMoveAxis(name) ? T().move : T().look;
  return provider.IsEmpty() ? 0.0f : provider(name);
}

void TouchInputBindings::EmulateTouchesWithMouse() {
  if (!engine::Application::isEditor()) return;
  const bool held = Input::GetMouseButton(0);
  const bool pressed = Input::GetMouseButtonDown(0);
  const bool released = Input::GetMouseButtonUp(0);
  // With no button involved the mouse raises nothing, so plain hovering never reaches the
  // controls.
  if (!held && !pressed && !released) return;

  UiTouch touch;
  touch.fingerId = 0;
  const engine::Vector3 mouse = Input::mousePosition();
  touch.position = engine::Vector2(mouse.x, mouse.y);
  touch.deltaPosition = engine::Vector2(Input::GetAxisRaw(kMouseX), Input::GetAxisRaw(kMouseY)) * kMouseDeltaScale;

  // Began has to come before Moved, since a button takes its finger on Began and both can be
  // raised in one frame.
  if (pressed) Raise(TouchEvent::Began, touch);
  if (held) Raise(TouchEvent::Moved, touch);
  // Unlike a real touch, a still mouse raises two events: held with a delta of (0, 0), it sends
  // Moved and then Stationary.
  if (touch.deltaPosition == engine::Vector2(0, 0) && held) Raise(TouchEvent::Stationary, touch);
  if (released) {
    Raise(TouchEvent::Ended, touch);
    Raise(TouchEvent::EndedOrCanceled, touch);
  }
}

void TouchInputBindings::DispatchTouches() {
  for (const engine::Touch& engineTouch : Input::touches()) {
    UiTouch touch;
    touch.fingerId = engineTouch.fingerId;
    touch.position = engineTouch.position;
    touch.deltaPosition = engineTouch.deltaPosition;
    switch (engineTouch.phase) {
      case engine::TouchPhase::Began: Raise(TouchEvent::Began, touch); break;
      case engine::TouchPhase::Moved: Raise(TouchEvent::Moved, touch); break;
      case engine::TouchPhase::Stationary: Raise(TouchEvent::Stationary, touch); break;
      // Both ways of finishing raise their own event and then the shared one, so a control can
      // clean up in a single handler. One that handles both the specific and the shared event is
      // called twice for the same touch.
      case engine::TouchPhase::Ended:
        Raise(TouchEvent::Ended, touch);
        Raise(TouchEvent::EndedOrCanceled, touch);
        break;
      case engine::TouchPhase::Canceled:
        Raise(TouchEvent::Canceled, touch);
        Raise(TouchEvent::EndedOrCanceled, touch);
        break;
    }
  }
}

void TouchInputBindings::Raise(TouchEvent event, const UiTouch& touch) {
  // The delegate holds its list while it runs, so handlers may register or unregister controls.
  const TouchCallback& handlers = T().handlers[static_cast<std::size_t>(event)];
  if (!handlers.IsEmpty()) handlers(touch);
}

void TouchInputBindings::RegisterControl(engine::Component* control) { SetControlRegistration(control, true); }

void TouchInputBindings::UnregisterControl(engine::Component* control) { SetControlRegistration(control, false); }

// Adds or removes the touch handlers of every component on the control's object, not just the
// control's own. Each call adds or removes one pair per handler, so the two calls must balance:
// registering twice and unregistering once leaves the handlers active.
void TouchInputBindings::SetControlRegistration(engine::Component* control, bool add) {
  if (control == nullptr) return;
  Tables& t = T();
  for (engine::Component* component : control->gameObject()->components()) {
    for (const engine::MethodInfo* method : component->GetType().Methods()) {
      // Only instance methods with exactly this signature qualify; one with a handler's name but
      // other parameters is passed over silently.
      if (method->is_static || method->signature != typeid(void(const UiTouch&))) continue;
      const TouchEventName* event = EventOfHandler(method->name);
      if (event == nullptr) continue;
      // The instance ID keeps two components of the same type apart, and the method name keeps one
      // component's handlers apart.
      const std::string key = std::to_string(component->GetInstanceID()) + kEntrySeparator + method->name;
      auto cached = t.handlerCache.find(key);
      if (cached == t.handlerCache.end())
        cached = t.handlerCache.emplace(key, method->CreateDelegate<void(const UiTouch&)>(component)).first;
      TouchCallback& handlers = t.handlers[static_cast<std::size_t>(event->event)];
      if (add)
        handlers += cached->second;
      else
        handlers -= cached->second;
    }
  }
}

// Returns the live table, so callers add and remove providers in place. Held leaves the switch and
// shares the final return, which also covers a value outside the enum.
TouchInputBindings::ProviderTable& TouchInputBindings::ButtonProviders(ButtonQuery query) {
  switch (query) {
    case ButtonQuery::Down: return T().down;
    case ButtonQuery::Up: return T().up;
    case ButtonQuery::Held: break;
  }
  return T().held;
}

// Handed out by reference so that a control can add or remove its own callback; while one is
// empty, its axes read 0 on the touch route.
AxisValueCallback& TouchInputBindings::lookAxisProvider() { return T().look; }
AxisValueCallback& TouchInputBindings::moveAxisProvider() { return T().move; }

const TouchCallback& TouchInputBindings::TouchHandlers(TouchEvent event) {
  return T().handlers[static_cast<std::size_t>(event)];
}

}  // namespace touch_hud
