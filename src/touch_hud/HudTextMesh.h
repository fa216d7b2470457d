#pragma once
// The head-up display drawn as three text objects (ammunition, health, message) instead of the
// immediate-mode GUI. It keeps the overlay's vocabulary and handlers but none of its drawing or
// per-frame logic: each frame it writes the texts, and a hub message fades the message object in
// and then out through the UI tweener.

#include "engine/core/GameObject.h"
#include "engine/ui/TextMesh.h"
#include "touch_hud/HudOverlay.h"
#include "touch_hud/UiTweener.h"

namespace touch_hud {

class HudTextMesh : public HudOverlay {
  LANTERN_OBJECT(HudTextMesh, HudOverlay)

  // Shown instead of the counts while no weapon is held.
  static constexpr const char* kNoWeaponText = "--";
  // Between the loaded and the spare count.
  static constexpr const char* kAmmoSeparator = " / ";
  static constexpr float kFadeInTime = 0.25f;

  float messageFadeDuration = 3.0f;
  bool showMessages = true;
  engine::Ref<engine::GameObject> ammoTextObject;
  engine::Ref<engine::GameObject> healthTextObject;
  engine::Ref<engine::GameObject> messageTextObject;
  engine::Color messageEndColor{1, 1, 0, 0};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override {}

  int HealthPercent() const;
  void ShowMessage(const std::string& text) override;
  virtual void FadeOutMessage();

  const UiTweenHandlePtr& messageTweenHandle() const { return messageTweenHandle_; }

 protected:
  // The ammunition text: the no-weapon text, or loaded, separator and spare counts.
  std::string AmmoText() const;
  std::string HealthPercentText() const;
  UiTweenCallback FadeOutCallback();

  engine::Ref<engine::TextMesh> ammoTextMesh;
  engine::Ref<engine::TextMesh> healthTextMesh;
  engine::Ref<engine::TextMesh> messageTextMesh;
  UiTweenHandlePtr messageTweenHandle_ = UiTweenHandle::Create();
};

}  // namespace touch_hud
