/*
 * Drives a crosshair that rests at the screen centre, follows a target in the player's view and
 * changes its colour and icon while locked on. Each Update searches for a target, applies the
 * colour, moves the object part of the way to targetPosition and only then runs TrackTarget, which
 * sets targetLocked and the next targetPosition; colour and movement therefore work from the
 * previous frame's tracking. Setting an icon changes the texture, scale and visible flag, and
 * ApplyColor later turns that flag into alpha. Searching and tracking need both a hub and the
 * player's camera, which CanLook checks.
 */
#include "touch_hud/UiControlVisual.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/GlobalEventChannel.h"
#include "player/FirstPersonCamera.h"
#include "player/InputBindings.h"
#include "touch_hud/PlayerState.h"
#include "touch_hud/TouchUiRoot.h"

#include <fmt/format.h>

namespace touch_hud {

using engine::Color;
using engine::Vector3;
using player::InputBindings;

LANTERN_REGISTER(UiControlVisual) {
  LANTERN_FIELD(lockedColor);
  LANTERN_FIELD(colorFadeTime);
  LANTERN_FIELD(targetLayers);
  LANTERN_FIELD(iconScaleFactor);
  LANTERN_FIELD(lockedIcon);
  LANTERN_FIELD(pressFeedback);
  LANTERN_FIELD(pressScale);
  LANTERN_FIELD(trackTarget);
  LANTERN_FIELD(followSpeed);
  LANTERN_FIELD(searchRadius);
  LANTERN_FIELD(trackRadius);
  LANTERN_CALLABLE(TargetLocked);
  LANTERN_CALLABLE(SetVisible);
  LANTERN_CALLABLE(OnControlPress);
  LANTERN_CALLABLE(OnControlRelease);
  LANTERN_CALLABLE(OnGet_Crosshair);
  LANTERN_CALLABLE(OnSet_Crosshair);
  LANTERN_CALLABLE(OnStart_Zoom);
  LANTERN_CALLABLE(OnStop_Zoom);
  LANTERN_CALLABLE(OnStart_Dead);
  LANTERN_CALLABLE(OnStop_Dead);
}

namespace {

using ShownChannel = framework::GlobalEventChannel<void(bool)>;
using LockedChannel = framework::GlobalEventChannel<bool()>;

// A null icon gives an empty name, so SetCrosshairIcon treats it like an icon without a name.
std::string NameOf(const engine::Object* icon) { return icon ? icon->name() : std::string(); }

}  // namespace

void UiControlVisual::Awake() {
  UiControl::Awake();
  visualRenderer = GetComponent<engine::Renderer>();
  visualObject = gameObject();
  // Colour and icon are recorded as the resting look only if the material has a texture; otherwise
  // both members keep their earlier values.
  if (visualRenderer)
    if (engine::Material* material = visualRenderer->material())
      if (engine::Texture* icon = material->mainTexture()) {
        baseColor = material->color();
        baseIconName = icon->name();
      }
  if (framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr)
    if (auto* camera = hub->GetComponentInChildren<player::FirstPersonCamera>())
      playerCamera = camera->GetComponent<engine::Camera>();
  // The scales set below are computed from this one and not from the current scale, so repeated
  // presses and icon changes do not add up.
  rest_ = cachedTransform->localScale();
}

void UiControlVisual::Start() {
  // The screen centre, taken with the object's own z as depth, has to be known before the first
  // Update, which moves the object there when it has no target.
  if (root && root->uiCamera) {
    const float z = cachedTransform->position().z;
    home_ = root->uiCamera->ScreenToWorldPoint(
        Vector3(static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f, z));
  }
  started = true;
  OnEnable();
}

void UiControlVisual::OnEnable() {
  UiControl::OnEnable();
  // Like the hub, the global callbacks wait for the start, so that they are registered once.
  if (!started || globalsRegistered_) return;
  ShownChannel::Register(kCrosshairShownEvent, ShownChannel::Callback::Bind<&UiControlVisual::SetVisible>(this, "SetVisible"));
  LockedChannel::Register(kCrosshairLockedEvent,
                          LockedChannel::Callback::Bind<&UiControlVisual::TargetLocked>(this, "TargetLocked"));
  globalsRegistered_ = true;
}

void UiControlVisual::OnDisable() {
  UiControl::OnDisable();
  // A disable before Start, or a second one in a row, has no global callbacks to take back.
  if (!globalsRegistered_) return;
  ShownChannel::Unregister(kCrosshairShownEvent, ShownChannel::Callback::Bind<&UiControlVisual::SetVisible>(this, "SetVisible"));
  LockedChannel::Unregister(kCrosshairLockedEvent,
                            LockedChannel::Callback::Bind<&UiControlVisual::TargetLocked>(this, "TargetLocked"));
  globalsRegistered_ = false;
}

framework::PlayerEventHub* UiControlVisual::Hub() { return root ? root->playerHub.get() : nullptr; }

bool UiControlVisual::CanLook() {
  // SearchTarget and TrackTarget use Hub() without a null check once this has returned true. The
  // flags limit each warning to one, although the check runs every frame.
  if (Hub() == nullptr) {
    if (!warnedNoHub_) engine::Debug::LogWarning(fmt::format(fmt::runtime(kNoHubWarning), ToString()), this);
    warnedNoHub_ = true;
    return false;
  }
  if (!playerCamera) {
    if (!warnedNoCamera_) engine::Debug::LogWarning(fmt::format(fmt::runtime(kNoCameraWarning), ToString()), this);
    warnedNoCamera_ = true;
    return false;
  }
  return true;
}

Color UiControlVisual::CurrentColor() {
  Color c = targetLocked ? lockedColor : baseColor;
  // Alpha carries visibility alone, so an alpha set in lockedColor or baseColor has no effect
  // here.
  c.a = visible ? 1.0f : 0.0f;
  return c;
}

void UiControlVisual::Update() {
  framework::PlayerEventHub* hub = Hub();
  if (hub != nullptr) suspended = IsCarrying(*hub) || hub->Climb->IsRunning();
  SearchTarget();
  ApplyColor();
  if (!target_) targetPosition = home_;
  // With followSpeed 10, a frame of 0.02 seconds covers 0.2 of the remaining way; the clamp makes
  // a long frame land on the target position instead of passing it.
  const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * followSpeed);
  cachedTransform->SetPosition(Vector3::Lerp(cachedTransform->position(), targetPosition, t));
  TrackTarget();
  // The cast gives null for a missing hub as well as for one of another kind, so both skip the
  // icon.
  if (targetLocked && lockedIcon)
    if (auto* fp = dynamic_cast<framework::FirstPersonEventHub*>(hub))
      fp->Crosshair->Set(engine::Value(engine::Ref<engine::Object>(lockedIcon.get())));
}

engine::Transform* UiControlVisual::TransformOf(engine::Collider* collider) {
  if (collider == nullptr) return nullptr;
  // The transform is fetched once per collider handle; later calls answer from the map.
  auto [at, added] = colliderTransforms_.try_emplace(collider->handle());
  if (added) at->second = collider->transform();
  return at->second.get();
}

void UiControlVisual::SearchTarget() {
  if (!CanLook()) return;
  framework::PlayerEventHub* hub = Hub();
  if (suspended || hub->Dead->IsRunning()) return;
  engine::Transform* eye = playerCamera->transform();
  engine::RaycastHit hit;
  // A miss leaves target_ as it is; dropping a target that has left the view is up to TrackTarget.
  if (!engine::Physics::SphereCast(eye->position(), searchRadius, eye->forward(), hit, engine::Physics::kInfinity,
                                   targetLayers))
    return;
  engine::Transform* found = TransformOf(hit.collider());
  if (found == nullptr) return;
  // Target layers are taken out of the sight mask so that a target cannot block its own line. With
  // targetLayers 256, bit 8 is cleared; a hit on a layer still in the mask clears target_.
  const int sightMask = ~targetLayers & ~(1 << kSightIgnoredLayer);
  target_ = engine::Physics::Linecast(eye->position(), found->position(), sightMask) ? nullptr : found;
}

// The lock is worked out anew each frame. An early return while suspended leaves target_ set but
// unlocked, so tracking can resume afterwards; a full pass that does not meet the target drops it.
void UiControlVisual::TrackTarget() {
  targetLocked = false;
  if (!target_ || suspended || !CanLook() || Hub()->Dead->IsRunning()) return;
  framework::PlayerEventHub* hub = Hub();
  engine::Transform* eye = playerCamera->transform();
  bool seen = false;
  // This cast passes no layer mask and looks at all hits, so an object in front of the target does
  // not end the lock at this point.
  for (const engine::RaycastHit& hit :
       engine::Physics::SphereCastAll(eye->position(), trackRadius, eye->forward(), engine::Physics::kInfinity)) {
    if (TransformOf(hit.collider()) != target_.get()) continue;
    seen = true;
    targetLocked = true;
    // Without trackTarget the lock still holds, but neither the crosshair nor the view is moved.
    if (!trackTarget) continue;
    const engine::Bounds b = hit.collider()->bounds();
    // Aims halfway between the centre and the top of the bounds: a centre at y 1 and a top at y 2
    // give 1.5.
    const Vector3 aim(b.center.x, b.center.y + (b.max().y - b.center.y) * 0.5f, b.center.z);
    const Vector3 v = playerCamera->WorldToViewportPoint(aim);
    // The viewport point carries the aim from the player's camera over to the UI camera; its depth
    // is replaced by the crosshair's own.
    if (root && root->uiCamera) targetPosition = root->uiCamera->ViewportToWorldPoint(Vector3(v.x, v.y, home_.z));
    // The view is turned towards the target only while both look axes are at rest, so it does not
    // pull against the player's own input.
    if (InputBindings::GetAxisRaw(InputBindings::kMouseX) != 0 || InputBindings::GetAxisRaw(InputBindings::kMouseY) != 0)
      continue;
    const engine::Quaternion r = engine::Quaternion::Slerp(
        eye->rotation(), engine::Quaternion::LookRotation(b.center - eye->position()),
        engine::Time::deltaTime() * kAimAssistRate);
    const Vector3 euler = r.eulerAngles();
    // Pitch and yaw are passed on; roll is left out.
    hub->Rotation->Set(engine::Vector2(euler.x, euler.y));
  }
  if (!seen) target_ = nullptr;
}

// Showing fades over colorFadeTime, while hiding takes effect at once.
void UiControlVisual::ApplyColor() {
  if (visible) {
    UiTweener::ColorTo(visualObject.get(), colorHandle_, CurrentColor(), colorFadeTime);
  } else {
    // A fade-in still running would bring the hidden crosshair back.
    colorHandle_->SetRunning(false);
    if (engine::Material* material = visualRenderer ? visualRenderer->material() : nullptr)
      material->SetColor(CurrentColor());
  }
}

engine::Object* UiControlVisual::CrosshairIcon() {
  engine::Material* material = visualRenderer ? visualRenderer->material() : nullptr;
  return material ? material->mainTexture() : nullptr;
}

engine::Value UiControlVisual::OnGet_Crosshair() { return engine::Value(engine::Ref<engine::Object>(CrosshairIcon())); }

void UiControlVisual::OnSet_Crosshair(engine::Value icon) { SetCrosshairIcon(icon.AsObject()); }

// With a rest scale of 1 and an iconScaleFactor of 2, the resting icon gives 1 and another icon 2.
// An empty name while carrying is tested first and gives 2 times kGrabIconFactor, even if the
// resting name is empty too.
Vector3 UiControlVisual::IconScale(const std::string& iconName, const std::string& restIconName) const {
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  if (hub != nullptr && iconName.empty() && IsCarrying(*hub)) return rest_ * iconScaleFactor * kGrabIconFactor;
  return iconName == restIconName ? rest_ : rest_ * iconScaleFactor;
}

void UiControlVisual::SetIconScale(const Vector3& scale) { UiTweener::ScaleTo(visualObject.get(), scaleHandle_, scale, 0); }

void UiControlVisual::SetCrosshairIcon(engine::Object* icon) {
  engine::Material* material = visualRenderer ? visualRenderer->material() : nullptr;
  // While locked, the locked icon wins over the one passed in, which is not kept for later.
  if (targetLocked && lockedIcon) {
    if (material) material->SetMainTexture(lockedIcon.get());
  } else if (NameOf(icon).empty()) {
    visible = false;
  } else {
    framework::PlayerEventHub* hub = Hub();
    // During a zoom the new icon is still put on the material, but visibility stays as it was.
    if (hub == nullptr || !hub->Zoom->IsRunning()) visible = true;
    if (material) material->SetMainTexture(dynamic_cast<engine::Texture*>(icon));
  }
  if (targetLocked) return;
  SetIconScale(IconScale(NameOf(icon), baseIconName));
}

// UiControl collects listeners by name and signature, so a rename here would unhook the feedback.
// The condition has to match the one in OnControlRelease, or a press could leave its scale in
// place.
void UiControlVisual::OnControlPress() {
  framework::PlayerEventHub* hub = Hub();
  if ((hub && hub->HoldToInteract->Get()) || !pressFeedback) return;
  UiTweener::ScaleTo(visualObject.get(), scaleHandle_, rest_ * pressScale, kPressTime);
}

void UiControlVisual::OnControlRelease() {
  framework::PlayerEventHub* hub = Hub();
  if ((hub && hub->HoldToInteract->Get()) || !pressFeedback) return;
  UiTweener::ScaleTo(visualObject.get(), scaleHandle_, rest_, kPressTime);
}

}  // namespace touch_hud
