#pragma once
// The UI toolkit's button: its onClick list of EventDelegate entries runs when it is clicked.
// Press() is what a click does.

#include "engine/core/SwitchableComponent.h"
#include "engine/ui/EventDelegate.h"

#include <vector>

namespace engine {

class UIButton : public SwitchableComponent {
  LANTERN_OBJECT(UIButton, SwitchableComponent)

  // The button whose onClick list is running, else null.
  static UIButton* current() { return current_; }

  bool isEnabled() const { return is_enabled_; }
  void SetIsEnabled(bool v) { is_enabled_ = v; }

  // A click: runs onClick when the button is active, enabled and isEnabled. An exception of an
  // entry becomes an error line.
  void Press();

  std::vector<EventDelegate> onClick;

 private:
  bool is_enabled_ = true;
  static inline UIButton* current_ = nullptr;
};

}  // namespace engine
