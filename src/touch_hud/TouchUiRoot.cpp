/*
 * Keeps the list of on-screen controls in step with the hierarchy under the root and, while
 * playing, hands each listed control to the touch input bindings. Refresh is the entry point: it
 * calls Init to collect anchors, transforms, controls, camera, hub and audio source, then applies
 * the UI layer in the editor, repositions the anchors and, while playing, sends the refreshed
 * event. Controls also add and remove themselves through RegisterControl and UnregisterControl, so
 * the list doubles as the guard against binding one twice. Between enable and disable the root
 * answers the global query for active touch controls.
 */
#include "touch_hud/TouchUiRoot.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "framework/FrameworkUtility.h"
#include "framework/GlobalEventChannel.h"
#include "framework/PlainGlobalEventChannel.h"
#include "touch_hud/TouchInputBindings.h"

#include <algorithm>
#include <cmath>

namespace touch_hud {

using engine::Application;
using framework::FrameworkUtility;

LANTERN_REGISTER(TouchUiRoot) {
  LANTERN_FIELD(uiLayer);
  LANTERN_FIELD(playerHub);
  LANTERN_FIELD(uiAudioSource);
  LANTERN_FIELD(referenceResolution);
  LANTERN_FIELD(uiCamera);
  LANTERN_FIELD(touchUiActive);
  LANTERN_FIELD(doubleTapWindow);
  LANTERN_CALLABLE(IsTouchUiActive);
  LANTERN_CALLABLE(Refresh);
}

namespace {

// Registering and unregistering both build the delegate here, so the two calls name the same
// object and method.
engine::Delegate<bool()> ActiveQueryOf(TouchUiRoot* root) {
  return engine::Delegate<bool()>::Bind<&TouchUiRoot::IsTouchUiActive>(root, "IsTouchUiActive");
}

auto Is(const UiControl* control) {
  return [control](const engine::Ref<UiControl>& listed) { return listed.get() == control; };
}

template <typename T>
std::vector<engine::Ref<T>> RefsTo(const std::vector<T*>& objects) {
  return std::vector<engine::Ref<T>>(objects.begin(), objects.end());
}

}  // namespace

void TouchUiRoot::Awake() {
  // Outside the editor a stored false is overridden before the first refresh.
  if (!Application::isEditor()) touchUiActive = true;
  Refresh();
}

void TouchUiRoot::Refresh() {
  Init();
  if (!Application::isPlaying()) {
    // The range check comes before the shift, so a layer outside the mask is never shifted. Layer
    // 24 gives bit 16777216, and the mask is written only when that bit is not yet set.
    if (uiCamera && uiLayer >= 0 && uiLayer < engine::Camera::kLayerCount) {
      const int bit = 1 << uiLayer;
      if ((uiCamera->cullingMask() & bit) == 0) uiCamera->SetCullingMask(uiCamera->cullingMask() | bit);
    }
    for (const engine::Ref<engine::Transform>& t : uiTransforms)
      if (t) t->gameObject()->SetLayer(uiLayer);
  }
  for (const engine::Ref<UiScreenAnchor>& anchor : refreshables)
    if (anchor) anchor->Reposition();
  if (Application::isPlaying()) framework::PlainGlobalEventChannel::Send(kTouchUiRefreshedEvent);
}

void TouchUiRoot::Init() {
  currentResolution = ScreenSize();
  if (!uiCamera) uiCamera = FindUiCamera(transform());
  refreshables = RefsTo(FrameworkUtility::ComponentsUnder<UiScreenAnchor>(transform()));
  uiTransforms = RefsTo(FrameworkUtility::ComponentsUnder<engine::Transform>(transform()));

  const std::vector<UiControl*> under = FrameworkUtility::ComponentsUnder<UiControl>(transform());
  // The loop calls the bindings directly, because the member UnregisterControl would erase from
  // the list being walked.
  if (Application::isPlaying()) {
    // Listed controls are unbound before the list is made again, so that a second refresh does not
    // bind their touch handlers twice.
    for (const engine::Ref<UiControl>& control : controls)
      if (control) TouchInputBindings::UnregisterControl(control.get());
    controls.clear();
    for (UiControl* control : under) RegisterControl(control);
  } else {
    controls = RefsTo(under);
  }

  // While playing, the hub is searched for at each refresh and replaces an assigned one; in the
  // editor a hub already set is kept.
  if (!playerHub || Application::isPlaying()) playerHub = FindObjectOfType<framework::PlayerEventHub>();
  if (Application::isPlaying() && !uiAudioSource && playerHub) {
    engine::GameObject* hubObject = playerHub->gameObject();
    uiAudioSource = hubObject->GetComponent<engine::AudioSource>();
    if (!uiAudioSource) uiAudioSource = hubObject->AddComponent<engine::AudioSource>();
  }
}

void TouchUiRoot::OnEnable() {
  framework::GlobalEventChannel<bool()>::Register(kTouchUiActiveEvent, ActiveQueryOf(this));
}

void TouchUiRoot::OnDisable() {
  framework::GlobalEventChannel<bool()>::Unregister(kTouchUiActiveEvent, ActiveQueryOf(this));
}

bool TouchUiRoot::IsTouchUiActive() { return touchUiActive; }

void TouchUiRoot::RegisterControl(UiControl* control) {
  // A control can arrive both from Init and from its own OnEnable; the second arrival stops here,
  // before its handlers are bound again.
  if (std::find_if(controls.begin(), controls.end(), Is(control)) != controls.end()) return;
  TouchInputBindings::RegisterControl(control);
  controls.emplace_back(control);
}

void TouchUiRoot::UnregisterControl(UiControl* control) {
  // The bindings are told even when the control is not listed; only the erase depends on finding
  // it.
  TouchInputBindings::UnregisterControl(control);
  auto listed = std::find_if(controls.begin(), controls.end(), Is(control));
  if (listed != controls.end()) controls.erase(listed);
}

engine::Vector2 TouchUiRoot::ScreenSize() {
  return engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

engine::Camera* TouchUiRoot::FindUiCamera(const engine::Transform* transform) {
  if (transform == nullptr) return nullptr;
  auto* marker = transform->root()->gameObject()->GetComponentInChildren<TouchUiRoot>(true);
  return marker != nullptr ? marker->GetComponent<engine::Camera>() : nullptr;
}

engine::Vector3 TouchUiRoot::RoundToDecimals(int decimals, const engine::Vector3& value) {
  if (decimals < 0 || decimals >= kDecimalsLimit)
    throw engine::ArgumentOutOfRangeException(kDecimalsError);
  // With 2 decimals the scale is 100: 0.125 becomes 12.5, goes to the even 12 and comes back as
  // 0.12.
  const double scale = std::pow(10.0, decimals);
  auto round = [scale](float c) {
    // Both roundings go halves to even: the default floating-point rounding mode.
    if (c == std::nearbyint(c)) return c;
    return static_cast<float>(std::nearbyint(static_cast<double>(c) * scale) / scale);
  };
  return engine::Vector3(round(value.x), round(value.y), round(value.z));
}

}  // namespace touch_hud
