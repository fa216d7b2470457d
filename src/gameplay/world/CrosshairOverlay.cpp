/*
 * Draws CrosshairImage on GUI passes unless Hidden objects, while the hub handlers read and
 * replace that image. The hub is looked up in Awake and, failing that, in Start, and stays
 * attached while the component is enabled. Without a hub the image is still drawn.
 */
#include "gameplay/world/CrosshairOverlay.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"

namespace gameplay {

LANTERN_REGISTER(CrosshairOverlay) {
  LANTERN_FIELD(CrosshairImage);
  LANTERN_FIELD(HideWhileZooming);
  LANTERN_FIELD(HideWhenDead);
  LANTERN_FIELD(hub_, Private);
  LANTERN_CALLABLE(OnGet_Crosshair);
  LANTERN_CALLABLE(OnSet_Crosshair);
}

void CrosshairOverlay::Awake() { hub_ = engine::Object::FindObjectOfType<framework::FirstPersonEventHub>(); }

void CrosshairOverlay::Start() {
  if (hub_) return;
  hub_ = engine::Object::FindObjectOfType<framework::FirstPersonEventHub>();
  if (hub_) hub_->AttachListener(this);
}

void CrosshairOverlay::OnEnable() {
  if (hub_) hub_->AttachListener(this);
}

void CrosshairOverlay::OnDisable() {
  if (hub_) hub_->DetachListener(this);
}

engine::Value CrosshairOverlay::OnGet_Crosshair() { return engine::Value(CrosshairImage); }

void CrosshairOverlay::OnSet_Crosshair(engine::Value image) {
  // A value holding an object that is not a texture becomes null, and OnGUI then draws nothing.
  CrosshairImage = dynamic_cast<engine::Texture*>(image.AsObject());
}

bool CrosshairOverlay::Hidden() const {
  if (!hub_) return false;
  if (HideWhileZooming && hub_->Zoom->IsRunning() && hub_->FirstPersonView->Get()) return true;
  return HideWhenDead && hub_->Dead->IsRunning();
}

void CrosshairOverlay::OnGUI() {
  if (!CrosshairImage || Hidden()) return;
  const float width = static_cast<float>(CrosshairImage->width());
  const float height = static_cast<float>(CrosshairImage->height());
  engine::GUI::SetColor(kTint);
  // A 64-pixel image on a 1920-pixel screen starts at (1920 - 64) / 2 = 928.
  engine::GUI::DrawTexture(engine::Rect((static_cast<float>(engine::Screen::width()) - width) / 2,
                                        (static_cast<float>(engine::Screen::height()) - height) / 2, width, height),
                           CrosshairImage.get());
  // The GUI colour outlasts this call, so white is put back to keep the tint off whatever is drawn
  // next.
  engine::GUI::SetColor(engine::Color::white());
}

}  // namespace gameplay
