#pragma once
// The base of every weapon the player carries: a state component on the weapon's own object under
// the player, which the weapon selector wields and puts away. Two springs move it in answer to
// forces; its type and grip tell the rest of the player (through the selector and the hub) how to
// treat it. It is drawn at full size in the first-person view and at zero size in the third-person
// view, where a separate third-person object stands in for it.
//
// Another part of the game calls RefreshSettings "RefreshSprings" and ClearSprings "SnapSprings".

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "framework/PlayerEventHub.h"
#include "framework/StateComponent.h"
#include "framework/TimerHandle.h"
#include "framework/TransformSpring.h"

#include <cstdint>
#include <memory>

namespace gameplay {

class HeldWeapon : public framework::StateComponent {
  LANTERN_OBJECT(HeldWeapon, framework::StateComponent)

  static constexpr const char* kNoParentError =
      ": a weapon must sit under the player's hierarchy, not at the top of the scene; it is switched off";
  // Seconds the third-person object stays active after it is hidden.
  static constexpr float kHideDelay = 0.1f;
  static constexpr float kSpringMinVelocity = 0.00001f;
  // A weapon of this type does not interrupt reloading, zooming and attacking when it is switched
  // to, and is never reloaded automatically.
  static constexpr int32_t kUninterruptingType = 2;

  HeldWeapon();
  ~HeldWeapon() override;

  // Settings.
  engine::Ref<engine::GameObject> ThirdPersonObject;
  // Made by the first-person weapon; the base does not use it.
  engine::Ref<engine::GameObject> ModelInstance;
  // Overwritten on awake with the world position until the default state is restored on start.
  engine::Vector3 HomePosition{0.15f, -0.15f, -0.15f};
  float MoveSpringStiffness = 0.95f;
  float MoveSpringDamping = 0.25f;  // the spring's damping is 1 - this
  engine::Vector3 HomeRotation;     // Euler angles; overwritten on awake like HomePosition
  float TurnSpringStiffness = 0.95f;
  float TurnSpringDamping = 0.25f;
  int32_t WeaponType = 1;
  int32_t WeaponGrip = 1;  // read by the body animation

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Activate() override;
  // The refresh that follows every change of state.
  void Refresh() final { RefreshSettings(); }

  virtual void RefreshSettings();
  virtual void AddForce(const engine::Vector3& positionForce, const engine::Vector3& rotationForce);
  void AddForce(float px, float py, float pz, float rx, float ry, float rz);
  // Puts the weapon one unit up with no rotation and lets the springs add their states to that.
  virtual void UpdateSpringMotion();
  virtual void ClearSprings();
  virtual void HaltSprings();
  // Puts the weapon away (false) or wields it, then recombines the enabled states.
  virtual void Wield(bool wield);
  virtual void ApplyViewMode();
  // Hiding disables the renderer at once and deactivates the object kHideDelay later.
  virtual void SetThirdPersonObjectVisible(bool show);
  // Normalised, from the player's gaze point to the third-person object; zero without one.
  virtual engine::Vector3 AimingDirection();

  // Setting the flag does nothing else.
  bool Wielded() const { return wielded_; }
  void SetWielded(bool wielded) { wielded_ = wielded; }
  bool WieldedAndVisible() const { return wielded_ && Rendering(); }
  // The rotation spring's state; zero before start.
  engine::Vector3 SpringState() const;
  engine::Vector3 RotationRestState() const { return rotation_rest_state_; }
  void SetRotationRestState(const engine::Vector3& value) { rotation_rest_state_ = value; }
  // The player's hub, kept once found; null when the player has none.
  framework::PlayerEventHub* Hub();
  // Null before start. On a first-person weapon these are its secondary springs.
  framework::TransformSpring* PositionSpring() const { return position_spring_.get(); }
  framework::TransformSpring* RotationSpring() const { return rotation_spring_.get(); }
  const framework::TimerHandle& HideTimer() const { return hide_timer_; }

  // Hub handlers. While climbing the weapon is not drawn in the third-person view.
  virtual void OnStart_Climb();
  virtual void OnStop_Climb();
  virtual bool CanStart_Reload();
  virtual void OnMessage_ToggleView() { ApplyViewMode(); }
  engine::Vector3 OnGet_AimingDirection() { return AimingDirection(); }

 protected:
  // What the hub says; true without a hub, as the hub's own default.
  bool FirstPersonView();
  void LogNoParent() const;

  std::unique_ptr<framework::TransformSpring> position_spring_;
  std::unique_ptr<framework::TransformSpring> rotation_spring_;

 private:
  void HideThirdPersonObject();
  engine::Renderer* ThirdPersonRenderer();

  bool wielded_ = true;
  framework::TimerHandle hide_timer_;
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<engine::Renderer> third_person_renderer_;
  engine::Vector3 rotation_rest_state_;
};

}  // namespace gameplay
