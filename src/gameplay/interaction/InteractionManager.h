#pragma once
// Sits on the player: casts a ray from the first-person camera every frame, remembers the usable
// object in view, swaps the crosshair, sends the object's prompt to the HUD once it stayed in view
// for its delay, and starts and ends uses when the interact activity asks. The use running is the
// hub's Interactable value, which this manager keeps. The crosshair and the HUD text are the
// first-person hub's (HudText, also: HudNotice); a plain player hub skips those steps.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"
#include "engine/render/Texture.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerHandle.h"
#include "gameplay/interaction/InteractionTarget.h"

#include <unordered_map>

namespace player {
class FirstPersonCamera;
}

namespace gameplay {

class InteractionManager : public engine::Behaviour {
  LANTERN_OBJECT(InteractionManager, engine::Behaviour)

  static constexpr float kDefaultReach = 2.0f;
  static constexpr float kDefaultThirdPersonReach = 3.0f;
  static constexpr float kDefaultRayLength = 25.0f;

  float Reach = kDefaultReach;                        // in first-person view
  float ThirdPersonReach = kDefaultThirdPersonReach;  // otherwise
  float RayLength = kDefaultRayLength;
  engine::Ref<framework::PlayerEventHub> Player;
  engine::Ref<player::FirstPersonCamera> Camera;
  engine::Ref<engine::Texture> DefaultCrosshair;
  engine::Ref<InteractionTarget> LastInteractable;  // the one in view
  framework::TimerHandle TextTimer;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  bool TryUse();
  bool EndCurrentInteraction();
  bool EndInteractionHook() { return EndCurrentInteraction(); }
  void RefreshTarget();
  bool FindTargetInView(InteractionTarget*& target);
  void ClearTargetCrosshair(bool restore);

  // The grab's pause after a drop: until then a newly seen object of the last one's class is ignored.
  void SetNextAllowedInteractTime(float time) { next_allowed_interact_time_ = time; }
  float NextAllowedInteractTime() const { return next_allowed_interact_time_; }
  bool InteractableInView() const { return interactable_in_view_; }
  void SetInteractableInView(bool value) { interactable_in_view_ = value; }
  InteractionTarget* CurrentInteractable() const { return current_interactable_.get(); }
  void SetCurrentInteractable(InteractionTarget* target) { current_interactable_ = target; }

  // Hub handlers.
  bool CanStart_Interact() { return TryUse(); }
  void OnStart_Dead() { EndInteractionHook(); }
  engine::Value OnGet_Interactable();
  void OnSet_Interactable(engine::Value value);

 private:
  // The collider's usable object, looked up once per collider. Keyed by the collider's instance id,
  // never its address: a collider made where a destroyed one lay must not inherit its entry.
  InteractionTarget* TargetOf(engine::Collider* collider);
  engine::Texture* HubCrosshair() const;
  void SetHubCrosshair(engine::Texture* texture);

  std::unordered_map<int, engine::Ref<InteractionTarget>> target_cache_;
  engine::Ref<InteractionTarget> current_interactable_;
  bool interactable_in_view_ = false;
  float next_allowed_interact_time_ = 0;
};

}  // namespace gameplay
