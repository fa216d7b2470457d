/*
 * Registers the button's fields and runs its onClick list on a press.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/Behaviour.h"

namespace engine {

LANTERN_REGISTER(UIButton) {
  LANTERN_FIELD(onClick);
  t.Field("isEnabled", &UIButton::is_enabled_);
}

void UIButton::Press() {
  if (!isActiveAndEnabled() || !is_enabled_) return;
  // Put back afterwards, so a press made from inside an onClick entry leaves current() naming the
  // outer button again.
  UIButton* previous = current_;
  current_ = this;
  SafeCall(this, "onClick", [this] { EventDelegate::Execute(onClick); });
  current_ = previous;
}

}  // namespace engine
