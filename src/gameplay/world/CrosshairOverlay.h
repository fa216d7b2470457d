#pragma once
// Draws the crosshair image at the screen centre at its own pixel size. The image is the
// first-person hub's Crosshair value, so that other parts (the interaction manager) can swap it;
// it hides while zooming in first-person view and while the player is dead.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflection/Value.h"
#include "engine/render/Texture.h"
#include "framework/FirstPersonEventHub.h"

namespace gameplay {

class CrosshairOverlay : public engine::Behaviour {
  LANTERN_OBJECT(CrosshairOverlay, engine::Behaviour)

  static constexpr engine::Color kTint{1, 1, 1, 0.8f};

  engine::Ref<engine::Texture> CrosshairImage;
  bool HideWhileZooming = true;
  bool HideWhenDead = true;

  void Awake() override;
  // A hub on a root later in the scene file is not yet active at awake: it is looked for again.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

  // Hub handlers.
  engine::Value OnGet_Crosshair();
  void OnSet_Crosshair(engine::Value image);

 private:
  bool Hidden() const;

  engine::Ref<framework::FirstPersonEventHub> hub_;
};

}  // namespace gameplay
