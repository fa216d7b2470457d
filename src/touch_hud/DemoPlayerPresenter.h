#pragma once
// The presenter of the demonstration scenes that also holds the first-person player: it finds the
// player's parts once and gives the demo scripts a small vocabulary for steering the player
// between screens (freeze at a viewpoint and release, move and turn the view, capture and reset
// the parts' named states, load presets into the current weapon, switch the overlay HUD, an idle
// camera sway), and puts everything back to normal whenever a new screen is entered.
//
// Another part of the game names what is used here differently: the camera's field of view
// `BaseFieldOfView`, the weapon's marker `ShowPivot`, its spring refresh `RefreshSettings`, the
// earthquake `Quake`.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/TextAsset.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "gameplay/weapons/WeaponEmitter.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"
#include "player/FirstPersonMotor.h"
#include "touch_hud/DemoPresenter.h"

#include <memory>
#include <string>

namespace touch_hud {

class DemoPlayerPresenter : public DemoPresenter {
 public:
  static constexpr const char* kFreezeState = "DemoFreeze";
  static constexpr int kWeaponLayer = 31;
  static constexpr float kIdleSwaySpeed = 0.0727273f;
  static constexpr engine::Vector3 kIdleSwayAmplitude{-10, 10, 0};

  static constexpr const char* kNoPlayerLead = "Demo: ";
  static constexpr const char* kNoPlayerTail = " has no player set; the demonstration is switched off";

  explicit DemoPlayerPresenter(engine::GameObject* player);
  // What every demo script does first in its start: without a player it switches its own object
  // off with a warning and answers null; otherwise a presenter whose fade from black has begun
  // and whose overlay is off.
  static std::unique_ptr<DemoPlayerPresenter> Begin(engine::Behaviour* script, engine::GameObject* player);
  // Clicks inside the header's two arrows (and, with the panel, over the fold-out panel at the
  // left) leave the cursor free; the cursor starts free.
  void SetCursorZones(bool withPanel);
  // A hint line at full opacity (at the GUI's own while a scene load is under way).
  void DrawHint(const std::string& text, float y);

  // The overlay is the player's immediate-mode HUD.
  void SetOverlayEnabled(bool enabled);
  bool OverlayEnabled() const;
  void Teleport(const engine::Vector3& position, const engine::Vector2& angles);
  void Freeze(bool freezeView, const engine::Vector3& position, const engine::Vector2& angles);
  void Freeze(const engine::Vector3& position, const engine::Vector2& angles) { Freeze(false, position, angles); }
  void Unfreeze();
  void CaptureDefaultStates();
  void ResetStates();
  void LoadWeaponPresets(const engine::TextAsset* weaponPreset, const engine::TextAsset* partPreset, bool keepSprings);
  void SetIdleSway() { SetCameraShake(kIdleSwaySpeed, kIdleSwayAmplitude); }
  void SetCameraShake(float speed, const engine::Vector3& amplitude);
  gameplay::WeaponEmitter* ActiveWeaponPart();
  void OnScreenEntered() override;
  void SetLookTarget(const engine::Vector3& point);
  void MoveLookTarget(const engine::Vector3& point);
  void StopPlayerInput();

  // The current weapon, or null.
  gameplay::HeldWeapon* CurrentWeapon() const { return weaponSelector ? weaponSelector->SelectedWeapon() : nullptr; }
  gameplay::FirstPersonWeapon* CurrentFirstPersonWeapon() const;
  // A preset applied and then kept as the component's default state; nothing without either.
  static void LoadPreset(framework::StateComponent* component, const engine::TextAsset* preset);
  // The camera's stored pitch and yaw, a pitch above 90 taken as negative.
  void SetCameraAngles(const engine::Vector2& angles);

  engine::Ref<engine::GameObject> player;
  engine::Ref<player::FirstPersonMotor> motor;
  engine::Ref<player::FirstPersonCamera> playerCamera;
  engine::Ref<gameplay::WeaponSelector> weaponSelector;
  engine::Ref<player::FirstPersonInput> input;
  engine::Ref<framework::FirstPersonEventHub> eventHub;
  engine::Vector3 frozenFromPosition;
  engine::Vector3 lookTarget;
  engine::Vector3 lookVelocity;
  float lookSmoothTime = 0.3f;
  engine::Ref<gameplay::WeaponEmitter> cachedWeaponPart;
};

}  // namespace touch_hud
