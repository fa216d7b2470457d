/*
 * Turns requests from the demo scripts into settings on the player's motor, camera, input and
 * current weapon, on top of the base class's screens and fades. A screen change reaches
 * OnScreenEntered, which resets weapon and camera and releases a frozen player before the script's
 * own setup for the new screen runs. Two pieces of state link separate calls: frozenFromPosition
 * joins Freeze to Unfreeze, with zero meaning that nothing is frozen, and lookTarget with
 * lookVelocity carries a view movement from call to call.
 */
#include "touch_hud/DemoPlayerPresenter.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "framework/FrameworkUtility.h"
#include "framework/LayerUtility.h"
#include "touch_hud/HudOverlay.h"

namespace touch_hud {

using engine::Vector2;
using engine::Vector3;

DemoPlayerPresenter::DemoPlayerPresenter(engine::GameObject* playerObject) : player(playerObject) {
  motor = playerObject->GetComponent<player::FirstPersonMotor>();
  playerCamera = playerObject->GetComponentInChildren<player::FirstPersonCamera>();
  weaponSelector = playerObject->GetComponentInChildren<gameplay::WeaponSelector>();
  input = playerObject->GetComponent<player::FirstPersonInput>();
  eventHub = playerObject->GetComponentInChildren<framework::FirstPersonEventHub>();
  if (engine::Screen::width() < 1024) panelOpen = false;
}

std::unique_ptr<DemoPlayerPresenter> DemoPlayerPresenter::Begin(engine::Behaviour* script, engine::GameObject* player) {
  if (!player) {
    framework::FrameworkUtility::SetActive(script->gameObject(), false);
    engine::Debug::LogWarning(std::string(kNoPlayerLead) + script->ToString() + kNoPlayerTail);
    return nullptr;
  }
  auto presenter = std::make_unique<DemoPlayerPresenter>(player);
  // The base OnGUI measures its fade-in from this moment.
  presenter->levelFadeTime = engine::Time::time();
  presenter->SetOverlayEnabled(false);
  return presenter;
}

void DemoPlayerPresenter::SetCursorZones(bool withPanel) {
  const float w = static_cast<float>(engine::Screen::width());
  // These match the arrow boxes in DrawHeader, so both must change together: its area starts at
  // centre - 400, y 30, with boxes at x 30 and 690, y 10. On a 1280-wide screen the zones start at
  // x 270 and 930, y 40.
  input->CursorFreeZones = {engine::Rect(w * 0.5f - 370, 40, 80, 80), engine::Rect(w * 0.5f + 290, 40, 80, 80)};
  if (withPanel) input->CursorFreeZones.push_back(engine::Rect(0, 0, 150, static_cast<float>(engine::Screen::height())));
  framework::FrameworkUtility::SetCursorLockState(false);
}

void DemoPlayerPresenter::DrawHint(const std::string& text, float y) {
  engine::GUI::SetColor(engine::Color(1, 1, 1, loadingLevel ? guiAlpha : 1.0f));
  engine::GUI::Label(engine::Rect(static_cast<float>(HalfWidth() - 200), y, 400, 20), engine::GUIContent(text), labelStyle);
  engine::GUI::SetColor(engine::Color(1, 1, 1, guiAlpha));
}

// Null both when no weapon is selected and when the selected one is of another kind.
gameplay::FirstPersonWeapon* DemoPlayerPresenter::CurrentFirstPersonWeapon() const {
  return dynamic_cast<gameplay::FirstPersonWeapon*>(CurrentWeapon());
}

void DemoPlayerPresenter::LoadPreset(framework::StateComponent* component, const engine::TextAsset* preset) {
  if (!component || !preset) return;
  component->LoadPresetFromAsset(preset);
  component->CaptureDefaultState();
}

void DemoPlayerPresenter::SetOverlayEnabled(bool enabled) {
  if (auto* overlay = player->GetComponent<HudOverlay>()) overlay->SetEnabled(enabled);
}

bool DemoPlayerPresenter::OverlayEnabled() const {
  const auto* overlay = player->GetComponent<HudOverlay>();
  return overlay && overlay->enabled();
}

void DemoPlayerPresenter::SetCameraAngles(const Vector2& angles) {
  playerCamera->SetPitch(angles.x);
  playerCamera->SetYaw(angles.y);
}

void DemoPlayerPresenter::Teleport(const Vector3& position, const Vector2& angles) {
  motor->SetPosition(position);
  playerCamera->SetRotation(angles);
}

void DemoPlayerPresenter::Freeze(bool freezeView, const Vector3& position, const Vector2& angles) {
  // Saved before the teleport, or Unfreeze would bring the player back to the viewpoint. A second
  // Freeze without a release overwrites it with the first viewpoint.
  frozenFromPosition = motor->transform()->position();
  Teleport(position, angles);
  motor->SetNamedState(kFreezeState, true, false, false);
  motor->Stop();
  if (freezeView) {
    playerCamera->SetNamedState(kFreezeState, true, false, false);
    input->SetNamedState(kFreezeState, true, false, false);
  }
}

// Releases camera and input even if Freeze left them alone. The saved position is zeroed, so a
// second call in a row puts the motor at the origin, and the caller must then place the player
// itself.
void DemoPlayerPresenter::Unfreeze() {
  motor->transform()->SetPosition(frozenFromPosition);
  frozenFromPosition = Vector3::zero();
  motor->SetNamedState(kFreezeState, false, false, false);
  playerCamera->SetNamedState(kFreezeState, false, false, false);
  input->SetNamedState(kFreezeState, false, false, false);
  input->Refresh();
}

void DemoPlayerPresenter::CaptureDefaultStates() {
  if (motor) motor->CaptureDefaultState();
  if (playerCamera) {
    playerCamera->CaptureDefaultState();
    if (auto* weapon = CurrentWeapon()) weapon->CaptureDefaultState();
    if (auto* part = ActiveWeaponPart()) part->CaptureDefaultState();
  }
  if (input) input->CaptureDefaultState();
}

void DemoPlayerPresenter::ResetStates() {
  if (motor) motor->ResetState();
  if (playerCamera) {
    playerCamera->ResetState();
    if (auto* weapon = CurrentWeapon()) weapon->ResetState();
    if (auto* part = ActiveWeaponPart()) part->ResetState();
  }
  if (input) input->ResetState();
}

gameplay::WeaponEmitter* DemoPlayerPresenter::ActiveWeaponPart() {
  // The cached part is used while it is enabled and active; otherwise the player is searched
  // again, and the result can be null.
  if (cachedWeaponPart && cachedWeaponPart->enabled() && cachedWeaponPart->gameObject()->activeInHierarchy())
    return cachedWeaponPart.get();
  cachedWeaponPart = player->GetComponentInChildren<gameplay::WeaponEmitter>();
  return cachedWeaponPart.get();
}

// Without a current weapon nothing is applied, the part preset included. The part is refreshed
// even when it gets no preset.
void DemoPlayerPresenter::LoadWeaponPresets(const engine::TextAsset* weaponPreset, const engine::TextAsset* partPreset,
                                            bool keepSprings) {
  gameplay::HeldWeapon* weapon = CurrentWeapon();
  if (!weapon) return;
  LoadPreset(weapon, weaponPreset);
  if (!keepSprings) {
    weapon->RefreshSettings();
    if (auto* firstPerson = CurrentFirstPersonWeapon()) {
      firstPerson->PlaceSpringsAtRest();
      firstPerson->ZoomInstantly();
    }
  }
  weapon->Refresh();
  if (partPreset && ActiveWeaponPart()) LoadPreset(ActiveWeaponPart(), partPreset);
  if (auto* part = ActiveWeaponPart()) part->Refresh();
}

void DemoPlayerPresenter::SetCameraShake(float speed, const Vector3& amplitude) {
  playerCamera->ShakeSpeed = speed;
  playerCamera->ShakeAmplitude = amplitude;
}

void DemoPlayerPresenter::OnScreenEntered() {
  DemoPresenter::OnScreenEntered();
  eventHub->RefreshActivityStates();
  weaponSelector->SwitchInstantly(0);
  eventHub->Quake->SetRunning(false);
  playerCamera->StepCallback = nullptr;
  playerCamera->Refresh();
  // Asked for after the switch above, so that the refresh and the layer go to the weapon selected
  // now.
  if (gameplay::HeldWeapon* weapon = CurrentWeapon()) {
    if (auto* firstPerson = CurrentFirstPersonWeapon()) firstPerson->ShowPivot(false);
    weapon->RefreshSettings();
    framework::LayerUtility::SetLayer(weapon->gameObject(), kWeaponLayer, true);
  }
  panelOpen = engine::Screen::width() > 1023;
  // Happens before the new screen's own setup, so that a Freeze there saves the player's real
  // position and not the old viewpoint.
  if (frozenFromPosition != Vector3::zero()) Unfreeze();
}

void DemoPlayerPresenter::SetLookTarget(const Vector3& point) {
  lookTarget = point;
  engine::Transform* view = playerCamera->transform();
  view->LookAt(point);
  const Vector3 euler = view->eulerAngles();
  // LookAt serves to work out the angles; the camera then gets them as pitch and yaw, and roll is
  // dropped.
  SetCameraAngles(Vector2(euler.x, euler.y));
}

// Meant for repeated calls: each moves the target part of the way and turns the view to it.
// SetLookTarget gives the starting point, and lookVelocity has to survive between calls for the
// motion to stay smooth.
void DemoPlayerPresenter::MoveLookTarget(const Vector3& point) {
  lookTarget = Vector3::SmoothDamp(lookTarget, point, lookVelocity, lookSmoothTime);
  SetLookTarget(lookTarget);
}

// The old sensitivity and sway factors are not kept here, so a caller that wants them back needs
// its own way to restore them.
void DemoPlayerPresenter::StopPlayerInput() {
  input->AllowGameplayInput = false;
  input->LookSensitivity = Vector2::zero();
  if (auto* firstPerson = CurrentFirstPersonWeapon()) firstPerson->LookSwayFactors = Vector3::zero();
}

}  // namespace touch_hud
