#include "engine/standard/CharacterMotor.h"

LANTERN_REGISTER(engine::CharacterMotor) { t.Field("canControl", &engine::CharacterMotor::canControl); }
