/*
 * Registers the motor's public settings and its private jumping flag as named fields.
 */
#include "engine/standard/CharacterMotor.h"

LANTERN_REGISTER(engine::CharacterMotor) {
  LANTERN_FIELD(canControl);
  LANTERN_FIELD(maxForwardSpeed);
  LANTERN_FIELD(maxSidewaysSpeed);
  LANTERN_FIELD(maxBackwardsSpeed);
  t.Field("jumping", &engine::CharacterMotor::jumping_, Access::Private);
}
