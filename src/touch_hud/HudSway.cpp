/*
 * Moves each listed transform away from its rest pose by an amount taken from input, then pulls it
 * part of the way back within the same call, so it settles when input stops. SwayStep does this
 * every frame and OnBobStep at each camera step. Both rely on the rest lists from CaptureRest,
 * which match swayTransforms by index. Awake finds the root and the camera before OnEnable
 * subscribes to them.
 */
#include "touch_hud/HudSway.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/PlainGlobalEventChannel.h"
#include "framework/TimeScaleControl.h"
#include "player/InputBindings.h"
#include "touch_hud/TouchUiRoot.h"

namespace touch_hud {

using engine::Mathf;
using engine::Vector3;
using player::InputBindings;

LANTERN_REGISTER(HudSway) {
  LANTERN_FIELD(stepKick);
  LANTERN_FIELD(returnSpeed);
  LANTERN_FIELD(swayFactor);
  LANTERN_FIELD(swayTransforms);
  LANTERN_CALLABLE(CaptureRest);
  LANTERN_CALLABLE(OnBobStep);
}

namespace {
// Built afresh for registering and for unregistering, so removal relies on two callbacks with the
// same object and method counting as equal.
framework::PlainGlobalEventCallback CaptureCallback(HudSway* sway) {
  return framework::PlainGlobalEventCallback::Bind<&HudSway::CaptureRest>(sway, "CaptureRest");
}
engine::Delegate<void()> StepCallback(HudSway* sway) {
  return engine::Delegate<void()>::Bind<&HudSway::OnBobStep>(sway, "OnBobStep");
}
}  // namespace

void HudSway::Awake() {
  root = transform()->root()->gameObject()->GetComponentInChildren<TouchUiRoot>();
  // Without a hub the camera stays empty and no step nudges arrive, but SwayStep still runs.
  if (root && root->playerHub) firstPersonCamera = root->playerHub->GetComponentInChildren<player::FirstPersonCamera>();
  CaptureRest();
}

void HudSway::CaptureRest() {
  restPositions.clear();
  restScales.clear();
  for (const auto& t : swayTransforms) {
    // An empty entry still gets a placeholder, which keeps the later indices aligned.
    restPositions.push_back(t ? t->localPosition() : Vector3());
    restScales.push_back(t ? t->localScale() : Vector3());
  }
}

void HudSway::OnEnable() {
  if (firstPersonCamera) firstPersonCamera->StepCallback += StepCallback(this);
  framework::PlainGlobalEventChannel::Register(TouchUiRoot::kTouchUiRefreshedEvent, CaptureCallback(this));
}

void HudSway::OnDisable() {
  if (firstPersonCamera) firstPersonCamera->StepCallback -= StepCallback(this);
  framework::PlainGlobalEventChannel::Unregister(TouchUiRoot::kTouchUiRefreshedEvent, CaptureCallback(this));
}

void HudSway::SwayStep() {
  if (framework::TimeScaleControl::Paused()) return;
  const float dt = engine::Time::deltaTime();
  const float f = swayFactor;
  const float k = dt * returnSpeed;
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  const float lx = InputBindings::GetAxisRaw(InputBindings::kMouseX);
  const float ly = InputBindings::GetAxisRaw(InputBindings::kMouseY);
  // Transforms added after the last capture have no rest pose yet: they wait for the next one.
  const std::size_t count = std::min(swayTransforms.size(), restPositions.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::Transform* t = swayTransforms[i].get();
    if (t == nullptr) continue;
    const Vector3 r = restPositions[i];
    const Vector3 s = restScales[i];
    const Vector3 p = t->localPosition();
    // Shifts against the look input, then pulls back by k. From rest at 0 with lx 5, dt 0.02 and
    // the default factors, -0.05 becomes -0.04.
    float x = Mathf::Lerp(p.x - lx * dt * f, r.x, k);
    const float y = Mathf::Lerp(p.y - ly * dt * f, r.y, k);
    if (!root) continue;
    const engine::Vector2 move = hub ? hub->MoveInput->Get() : engine::Vector2();
    // A second pull on x alone: with k at 0.2, the look offset keeps 0.64 of its size sideways but
    // 0.8 vertically.
    x = Mathf::Lerp(x - move.x * dt * f, r.x, k);
    t->SetLocalPosition(Vector3(x, y, p.z));
    // Walking backwards makes move.y negative, so the transform shrinks.
    const float g = hub && hub->Run->IsRunning() ? kRunSwell : move.y;
    // One scale drives all three axes, taken from x. Running at dt 0.02 from 1 gives 1.01, pulled
    // back to 1.008.
    const float scale = Mathf::Lerp(t->localScale().x + g * kSwellRate * dt, s.x, k);
    t->SetLocalScale(Vector3(scale, scale, scale));
  }
}

void HudSway::OnBobStep() {
  if (!root || !stepKick) return;
  framework::PlayerEventHub* hub = root->playerHub.get();
  const engine::Vector2 move = hub ? hub->MoveInput->Get() : engine::Vector2();
  // Running counts as full forward input here, not as kRunSwell.
  const float a = hub && hub->Run->IsRunning() ? 1.0f : move.y;
  const float dt = engine::Time::deltaTime();
  const float f = swayFactor;
  const float k = dt * returnSpeed;
  const std::size_t count = std::min(swayTransforms.size(), restPositions.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::Transform* t = swayTransforms[i].get();
    if (t == nullptr) continue;
    const Vector3 p = t->localPosition();
    const Vector3 r = restPositions[i];
    // Slerp turns the offset from the parent's origin instead of cutting straight across. Depth
    // comes from the rest pose, so a step also restores z.
    t->SetLocalPosition(Vector3::Slerp(Vector3(p.x - move.x * dt * f, p.y - a * dt * f, r.z), r, k));
  }
}

}  // namespace touch_hud
