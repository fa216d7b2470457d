/*
 * Registers the label's string as the field "text".
 */
#include "engine/ui/UILabel.h"

namespace engine {

LANTERN_REGISTER(UILabel) { t.Field("text", &UILabel::text_); }

}  // namespace engine
