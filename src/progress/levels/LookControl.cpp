/*
 * Registers the two look sensitivities with the engine as fields.
 */
#include "progress/levels/LookControl.h"

namespace progress {

LANTERN_REGISTER(LookControl) {
  LANTERN_FIELD(sensitivityX);
  LANTERN_FIELD(sensitivityY);
}

}  // namespace progress
