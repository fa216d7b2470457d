#pragma once
// The base of every usable world object: used with the interact key while the player looks at it,
// by a tagged object walking into its trigger, or by the player's character controller bumping it.
// Subclasses decide what using means (TryUse) and how a running use ends (EndInteraction).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Value.h"
#include "engine/render/Texture.h"
#include "framework/PlayerEventHub.h"

#include <string>
#include <vector>

namespace player {
class FirstPersonCamera;
class PlayerMotor;
}  // namespace player

namespace gameplay {

enum class InteractionMode : int { Use = 0, Trigger = 1, Collision = 2 };

class InteractionTarget : public engine::Behaviour {
  LANTERN_OBJECT(InteractionTarget, engine::Behaviour)

  static constexpr const char* kPlayerTag = "Player";
  static constexpr float kDefaultPromptDelay = 2.0f;

  InteractionMode Mode = InteractionMode::Use;
  std::vector<std::string> AllowedTags;  // Trigger mode; empty: the player tag
  float UseDistance = 0;                 // 0: the manager's reach; below 0: any distance
  engine::Ref<engine::Texture> Crosshair;
  std::string PromptText;
  float PromptDelay = kDefaultPromptDelay;
  engine::Ref<engine::Transform> Transform;
  engine::Ref<player::PlayerMotor> Motor;          // filled by the subclasses that move the player
  engine::Ref<player::FirstPersonCamera> Camera;   // filled by the subclasses that need it
  engine::Ref<framework::PlayerEventHub> Player;   // the user; empty until the first use

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // True when an interaction started for that player; the base refuses.
  virtual bool TryUse(framework::PlayerEventHub* player);
  void OnTriggerEnter(engine::Collider* other) override;
  virtual void EndInteraction() {}

 private:
  // The named message form of TryUse, which the manager sends on a bump.
  void TryUseMessage(engine::Value player);
};

}  // namespace gameplay

LANTERN_ENUM_NAMES(gameplay::InteractionMode, {{"Use", 0}, {"Trigger", 1}, {"Collision", 2}});
