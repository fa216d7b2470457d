/*
 * Registers the colour and size that widgets share as fields.
 */
#include "engine/ui/UIWidget.h"

namespace engine {

LANTERN_REGISTER(UIWidget) {
  t.Field("color", &UIWidget::color_);
  t.Field("width", &UIWidget::width_);
  t.Field("height", &UIWidget::height_);
}

}  // namespace engine
