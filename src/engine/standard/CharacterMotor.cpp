#include "engine/standard/CharacterMotor.h"

LANTERN_REGISTER(engine::CharacterMotor) { LANTERN_FIELD(canControl); }
