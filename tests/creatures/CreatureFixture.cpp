/*
 * Records each damage message with its engine time and makes Damage callable by name.
 */
#include "CreatureFixture.h"

#include "engine/core/Time.h"

namespace creatures_test {

void DamageProbe::Damage(float damage) { hits.push_back({damage, engine::Time::time()}); }

LANTERN_REGISTER(DamageProbe) { LANTERN_CALLABLE(Damage); }

}  // namespace creatures_test
