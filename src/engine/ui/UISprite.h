#pragma once
// The UI toolkit's image widget: a sprite of an atlas, by name, drawn in part when its fill
// amount is below 1.

#include "engine/ui/UIWidget.h"

#include <string>

namespace engine {

class UISprite : public UIWidget {
  LANTERN_OBJECT(UISprite, UIWidget)

  const std::string& spriteName() const { return sprite_name_; }
  void SetSpriteName(std::string name) { sprite_name_ = std::move(name); }
  float fillAmount() const { return fill_amount_; }
  // Kept within 0..1.
  void SetFillAmount(float v) { fill_amount_ = Mathf::Clamp01(v); }

 private:
  std::string sprite_name_;
  float fill_amount_ = 1.0f;
};

}  // namespace engine
