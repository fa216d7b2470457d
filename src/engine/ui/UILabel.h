#pragma once
// The UI toolkit's text widget.

#include "engine/ui/UIWidget.h"

#include <string>

namespace engine {

class UILabel : public UIWidget {
  LANTERN_OBJECT(UILabel, UIWidget)

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine
