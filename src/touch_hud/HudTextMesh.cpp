/*
 * Writes ammunition and health from the player's event hub into text meshes each frame, and shows
 * messages by tweening a text object's colour. Awake finds the hub and the meshes that the other
 * methods rely on; a text object left unset just drops its text. The hub may be absent too, so
 * attaching, detaching and Update test for it. A message runs from ShowMessage to FadeOutMessage
 * through the callback of the first tween, and both tweens share one handle.
 */
#include "touch_hud/HudTextMesh.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace touch_hud {

using engine::Color;

LANTERN_REGISTER(HudTextMesh) {
  LANTERN_FIELD(messageFadeDuration);
  LANTERN_FIELD(showMessages);
  LANTERN_FIELD(ammoTextObject);
  LANTERN_FIELD(healthTextObject);
  LANTERN_FIELD(messageTextObject);
  LANTERN_FIELD(messageEndColor);
  LANTERN_CALLABLE(FadeOutMessage);
}

void HudTextMesh::Awake() {
  // The first hub among the active objects under the HUD's root, the root included.
  eventHub_ = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>();
  if (ammoTextObject) ammoTextMesh = ammoTextObject->GetComponent<engine::TextMesh>();
  if (healthTextObject) healthTextMesh = healthTextObject->GetComponent<engine::TextMesh>();
  if (messageTextObject) messageTextMesh = messageTextObject->GetComponent<engine::TextMesh>();
  if (messageTextMesh) {
    messageTextMesh->SetText("");
    // Starts the colour at alpha 0, so the first ShowMessage fades in instead of appearing at
    // once.
    if (auto* renderer = messageTextObject->GetComponent<engine::Renderer>())
      if (engine::Material* material = renderer->material()) material->SetColor(Color(0, 0, 0, 0));
  }
}

void HudTextMesh::OnEnable() {
  if (eventHub_) eventHub_->AttachListener(this);
}

void HudTextMesh::OnDisable() {
  if (eventHub_) eventHub_->DetachListener(this);
}

int HudTextMesh::HealthPercent() const {
  if (!eventHub_) return 0;
  // The cast drops the fraction, so 0.756 gives 75 and 0.004 gives 0. Negative health shows as 0,
  // but nothing caps the top: 1.5 gives 150.
  const int percent = static_cast<int>(eventHub_->Health->Get() * 100);
  return percent < 0 ? 0 : percent;
}

// Reads the hub unchecked; Update calls this only after HubOrWarn has returned one.
std::string HudTextMesh::AmmoText() const {
  if (eventHub_->CurrentWeaponIndex->Get() < 1) return kNoWeaponText;
  return std::to_string(eventHub_->CurrentWeaponAmmoCount->Get()) + kAmmoSeparator +
         std::to_string(eventHub_->CurrentWeaponClipCount->Get());
}

std::string HudTextMesh::HealthPercentText() const { return std::to_string(HealthPercent()) + kHealthSuffix; }

void HudTextMesh::Update() {
  if (HubOrWarn() == nullptr) return;
  if (ammoTextMesh) ammoTextMesh->SetText(AmmoText());
  if (healthTextMesh) healthTextMesh->SetText(HealthPercentText());
}

UiTweenCallback HudTextMesh::FadeOutCallback() {
  return UiTweenCallback::Bind<&HudTextMesh::FadeOutMessage>(this, "FadeOutMessage");
}

void HudTextMesh::ShowMessage(const std::string& text) {
  if (!showMessages || !messageTextMesh) return;
  messageTextMesh->SetText(text);
  UiTweener::ColorTo(messageTextObject.get(), messageTweenHandle_, FadeOutCallback(), Color(1, 1, 1, 1), kFadeInTime);
}

void HudTextMesh::FadeOutMessage() {
  UiTweener::ColorTo(messageTextObject.get(), messageTweenHandle_, UiTweenCallback(), messageEndColor, messageFadeDuration);
}

}  // namespace touch_hud
