#include "progress/levels/LookControl.h"

namespace progress {

LANTERN_REGISTER(LookControl) {
  t.Field("sensitivityX", &LookControl::sensitivityX);
  t.Field("sensitivityY", &LookControl::sensitivityY);
}

}  // namespace progress
