/*
 * Turns touches on a collider into press, hold, release and double-tap callbacks. Awake finds the
 * root, camera and collider and collects the callbacks; they are bound only when Start sets
 * started and runs OnEnable, and from then on enabling and disabling add and remove the same
 * collected callbacks. A touch goes through OnTouchBegan, HitTest and PressWith, which stores the
 * finger; Update then runs the hold callbacks each frame until OnTouchEndedOrCanceled sees the
 * same finger and frees it. SetFingerId changes the finger and the root's finger map together.
 */
#include "touch_hud/UiControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "touch_hud/TouchInputBindings.h"
#include "touch_hud/TouchUiRoot.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <typeinfo>

namespace touch_hud {

LANTERN_REGISTER(UiControl) {
  LANTERN_FIELD(callbackTargets);
  LANTERN_FIELD(callbackMethods);
  LANTERN_CALLABLE(OnTouchBegan);
  LANTERN_CALLABLE(OnTouchEndedOrCanceled);
  LANTERN_CALLABLE(HitTest);
}

namespace {

bool IsPlainListenerName(std::string_view name) {
  return std::find(kPlainListenerNames.begin(), kPlainListenerNames.end(), name) != kPlainListenerNames.end();
}

auto Is(const UiControl* control) {
  return [control](const engine::Ref<UiControl>& listed) { return listed.get() == control; };
}

bool TakesNothing(const engine::MethodInfo& m) { return m.signature == typeid(void()); }
bool TakesTheControl(const engine::MethodInfo& m) { return m.signature == typeid(void(UiControl*)); }

}  // namespace

void UiControl::Awake() {
  cachedTransform = transform();
  engine::GameObject* top = transform()->root()->gameObject();
  // The camera beside the touch UI root is preferred; without one, the first camera found under
  // the top object serves.
  controlCamera = TouchUiRoot::FindUiCamera(transform());
  if (!controlCamera) controlCamera = top->GetComponentInChildren<engine::Camera>();
  parentTransform = transform()->parent();
  root = top->GetComponentInChildren<TouchUiRoot>();
  fingerId = kNoFinger;
  if (auto* collider = GetComponent<engine::Collider>()) hitCollider = collider;
  CollectListeners();
  CollectDesignerEntries();
}

// The object's components include this control itself, so a listener method of a derived control
// is collected too. The name alone is not enough: the signature has to fit as well.
void UiControl::CollectListeners() {
  const std::vector<engine::Component*> components = gameObject()->components();
  for (engine::Component* component : components) {
    for (const engine::MethodInfo* method : component->GetType().Methods()) {
      if (method->is_static) continue;
      if (TakesNothing(*method) && IsPlainListenerName(method->name))
        collectedCallbacks.push_back(method->CreateDelegate<void()>(component));
      else if (TakesTheControl(*method) && method->name == kOnControlChanged)
        collectedControlCallbacks.push_back(method->CreateDelegate<void(UiControl*)>(component));
    }
  }
}

void UiControl::CollectDesignerEntries() {
  auto warn = [this](std::string_view entry, const char* problem) {
    engine::Debug::LogWarning(fmt::format(fmt::runtime(kEntryWarningFormat), ToString(), entry, problem), this);
  };
  for (std::size_t i = 0; i < callbackTargets.size(); ++i) {
    engine::Component* target = callbackTargets[i].get();
    // A list of texts shorter than its targets reads as empty texts.
    const std::string entry = i < callbackMethods.size() ? callbackMethods[i] : std::string();
    // A row with no target or no text is passed over without a warning.
    if (target == nullptr || entry.empty()) continue;
    const std::size_t cut = entry.find(kEntrySeparator);
    if (cut == std::string::npos) {
      warn(entry, kEntryWithoutSeparator);
      continue;
    }
    const std::string_view typeName = std::string_view(entry).substr(0, cut);
    std::string_view operation = std::string_view(entry).substr(cut + std::string_view(kEntrySeparator).size());
    // Text after a second separator is dropped: "Door.Open.Now" gives the type "Door" and the
    // operation "Open".
    operation = operation.substr(0, operation.find(kEntrySeparator));
    engine::Component* component = target->gameObject()->GetComponent(typeName);
    if (component == nullptr) {
      warn(entry, kEntryWithoutComponent);
      continue;
    }
    const engine::MethodInfo* method = nullptr;
    for (const engine::MethodInfo* m : component->GetType().Methods())
      if (m->name == operation && m->IsPublic() && !m->is_static) {
        // The first public instance method of that name decides; if its signature does not fit, a
        // later overload is not tried.
        method = m;
        break;
      }
    if (method == nullptr)
      warn(entry, kEntryWithoutOperation);
    else if (TakesNothing(*method))
      collectedCallbacks.push_back(method->CreateDelegate<void()>(component));
    else if (TakesTheControl(*method))
      collectedControlCallbacks.push_back(method->CreateDelegate<void(UiControl*)>(component));
    else
      warn(entry, kEntryWithOtherSignature);
  }
}

void UiControl::Start() {
  started = true;
  OnEnable();
}

// Adding and removing both choose the list here, by name alone, so a callback is taken out of the
// same list it joined.
UiCallback& UiControl::ListFor(const UiCallback& callback) {
  const std::string_view name = callback.MethodName();
  if (name == kOnControlPress) return pressCallbacks;
  if (name == kOnControlHold) return holdCallbacks;
  if (name == kOnControlDoubleTap) return doubleTapCallbacks;
  if (name == kOnControlDoubleTapRelease) return doubleTapReleaseCallbacks;
  // The release listener, and every designer entry of another name.
  return releaseCallbacks;
}

void UiControl::OnEnable() {
  // An enable before Start does nothing; Start calls this again once started is set, so the
  // callbacks are not added twice.
  if (!started) return;
  if (root && root->playerHub) root->playerHub->AttachListener(this);
  if (root)
    root->RegisterControl(this);
  else
    TouchInputBindings::RegisterControl(this);
  for (const UiCallback& callback : collectedCallbacks) ListFor(callback) += callback;
  for (const UiControlCallback& callback : collectedControlCallbacks) changeCallbacks += callback;
}

void UiControl::OnDisable() {
  if (root && root->playerHub) root->playerHub->DetachListener(this);
  if (root)
    root->UnregisterControl(this);
  else
    TouchInputBindings::UnregisterControl(this);
  for (const UiCallback& callback : collectedCallbacks) ListFor(callback) -= callback;
  for (const UiControlCallback& callback : collectedControlCallbacks) changeCallbacks -= callback;
}

void UiControl::Update() {
  if (fingerId != kNoFinger && !holdCallbacks.IsEmpty()) holdCallbacks();
}

void UiControl::OnTouchBegan(const UiTouch& touch) {
  // One finger at a time: a held control ignores further touches, and the ray is cast only after
  // the cheaper checks.
  if (!hitCollider || fingerId != kNoFinger || !HitTest(touch)) return;
  PressWith(touch);
}

// With a window of 0.25, a press at 10.0 sets the deadline to 10.25 and the count to 1; a press at
// 10.2 makes it 2 and runs the double-tap callbacks. A third at 10.24 makes it 3 and runs none of
// them, and one at 10.3 starts over at 1. Later taps inside the window do not move the deadline.
void UiControl::PressWith(const UiTouch& touch) {
  if (!pressCallbacks.IsEmpty()) pressCallbacks();
  const float now = engine::Time::time();
  // The test for a zero count opens a window even for a first press at time 0, which is not past
  // the initial deadline of 0.
  const bool opens = now > doubleTapDeadline || tapCount == 0;
  if (now > doubleTapDeadline) tapCount = 0;
  if (opens) doubleTapDeadline = now + (root ? root->doubleTapWindow : kDefaultDoubleTapWindow);
  tapCount += 1;
  if (tapCount == 2 && !doubleTapCallbacks.IsEmpty()) doubleTapCallbacks();
  // Set last, so the press and double-tap callbacks still see the control as free.
  SetFingerId(touch.fingerId);
}

void UiControl::OnTouchEndedOrCanceled(const UiTouch& touch) {
  if (fingerId != touch.fingerId) return;
  // The callbacks run before the finger is freed, so FingerId still names it. The count stays as
  // it is until the next press, which is how a release knows that it ends the second tap.
  if (!releaseCallbacks.IsEmpty()) releaseCallbacks();
  if (tapCount == 2 && !doubleTapReleaseCallbacks.IsEmpty()) doubleTapReleaseCallbacks();
  SetFingerId(kNoFinger);
}

bool UiControl::HitTest(const UiTouch& touch) { return RayHits(touch, hitCollider.get()); }

bool UiControl::RayHits(const UiTouch& touch, const engine::Collider* collider) const {
  if (!controlCamera || collider == nullptr) return false;
  const engine::Ray ray = controlCamera->ScreenPointToRay(engine::Vector3(touch.position.x, touch.position.y, 0));
  // All hits are searched, not just the nearest, so a collider in front does not hide this one,
  // and one finger can hold several overlapping controls.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray))
    if (hit.collider() == collider) return true;
  return false;
}

// Freeing looks the control up under the finger still stored in fingerId, which is why that field
// is written last. A control that holds one finger has to be freed with -1 before it takes
// another, or its entry under the old finger would stay in the map.
void UiControl::SetFingerId(int finger) {
  TouchUiRoot* owner = root.get();
  if (owner == nullptr) {
    fingerId = finger;
    return;
  }
  auto& map = owner->fingerControls;
  if (finger == kNoFinger) {
    auto held = map.find(fingerId);
    if (held != map.end()) {
      std::vector<engine::Ref<UiControl>>& list = held->second;
      if (list.size() == 1) {
        // The last holder takes the whole entry with it, so no empty list stays behind for that
        // finger.
        map.erase(held);
      } else {
        auto self = std::find_if(list.begin(), list.end(), Is(this));
        if (self != list.end()) list.erase(self);
      }
    }
  } else {
    std::vector<engine::Ref<UiControl>>& list = map[finger];
    if (std::find_if(list.begin(), list.end(), Is(this)) == list.end()) list.emplace_back(this);
  }
  fingerId = finger;
}

}  // namespace touch_hud
