#pragma once
// The first-person player's hit feedback on screen, sitting on the player's root beside the
// first-person hub: a red flash in proportion to the damage taken that fades away, an arrow around
// the screen centre toward each recent attacker, and a randomly placed overlay image while the
// player is dead (none after a fatal fall). Hits arrive as the hub's HudDamageFlash (also:
// DamageTaken); the death overlay is dealt at the start of Dead and everything clears at its stop.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/reflection/Value.h"
#include "engine/render/Texture.h"
#include "framework/FirstPersonEventHub.h"

#include <vector>

namespace gameplay {

class DamageIndicatorOverlay : public engine::Behaviour {
  LANTERN_OBJECT(DamageIndicatorOverlay, engine::Behaviour)

  // Below this the flash is over and is no longer drawn.
  static constexpr float kFlashVisibleAlpha = 0.01f;
  static constexpr float kFlashFadeRate = 0.4f;  // share of the way to the fade colour per second
  // Degrees added when the player hurt himself, whose own forward would point the arrow sideways.
  static constexpr float kSelfHitAngle = 90;
  // The death overlay's brightness, its overhang (the screen width divided by a whole number
  // drawn from one of two ranges, upper bounds excluded) and the chance of each mirroring.
  static constexpr float kDeathDarkest = 0.4f;
  static constexpr float kDeathBrightnessRange = 0.6f;
  static constexpr int kWideOverhangMin = 4, kWideOverhangMax = 7;
  static constexpr int kNarrowOverhangMin = 5, kNarrowOverhangMax = 10;
  static constexpr float kMirrorSidewaysChance = 0.5f;
  static constexpr float kMirrorUpsideDownChance = 0.125f;

  // One recent attacker: its transform and the time of its last hit.
  struct HitEntry {
    engine::Ref<engine::Transform> Source;
    float Time = 0;
  };

  std::vector<HitEntry> HitEntries;
  engine::Ref<engine::Texture> FlashImage;
  engine::Ref<engine::Texture> DeathImage;
  engine::Ref<engine::Texture> ArrowImage;
  float FlashPerDamage = 0.2f;   // flash alpha per point of damage
  float ArrowSize = 0.083f;      // share of the screen width
  float ArrowAngleBias = -135;   // degrees; the image's arrow points to its top left
  float ArrowLifetime = 1.5f;    // seconds after the attacker's last hit
  float ArrowPopTime = 0.125f;   // seconds the arrows are enlarged after any hit
  float LastHitTime = 0;         // of the last hit with a source
  int LastDamageKind = 0;
  engine::Color FlashColor{0.8f, 0, 0, 0};  // its alpha is the flash's strength
  engine::Color ArrowColor{0.8f, 0, 0, 0};
  engine::Color FlashFadeColor{1, 0, 0, 0};
  engine::Color DeathColor{1, 1, 1, 1};
  engine::Rect DeathRect;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

  // Hub handlers.
  void OnMessage_HudDamageFlash(engine::Value record);
  void OnStart_Dead();
  void OnStop_Dead();

  framework::FirstPersonEventHub* Hub() const { return hub_.get(); }

 private:
  void DrawFlash();
  void DrawArrows();
  void DrawDeathOverlay();

  engine::Ref<framework::FirstPersonEventHub> hub_;
};

}  // namespace gameplay
