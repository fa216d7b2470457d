/*
 * One entry handler serves all four zone classes: each supplies its row of the rule table through
 * rule() and its latch, if it has one, through usedFlag().
 */
#include "interaction/zones/ZoneSwitch.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "progress/saved/GameTags.h"

namespace interaction {

// The classes pick their rows by position, 0 to 3, so reordering these rows changes what the zones
// do.
const ZoneSwitch::Rule ZoneSwitch::kRules[] = {
    {progress::GameTags::kPlayer, false, Afterwards::Stay},
    {progress::GameTags::kPlayer, true, Afterwards::Destroy},
    {progress::GameTags::kPlayer, true, Afterwards::Deactivate},
    {TagZoneSwitchOnce::kZoneTag, true, Afterwards::Destroy},
};

void ZoneSwitch::OnTriggerEnter(engine::Collider* other) {
  const Rule& r = rule();
  if (other == nullptr || !other->gameObject()->CompareTag(r.tag)) return;
  if (bool* used = usedFlag()) {
    if (*used) return;
    *used = true;
  }
  if (showObject) showObject->SetActive(true);
  if (hideObject) hideObject->SetActive(false);
  if (r.afterwards == Afterwards::Destroy) engine::Object::Destroy(gameObject());
  // The latch stays set, so a zone that is activated again later still does not react.
  if (r.afterwards == Afterwards::Deactivate) gameObject()->SetActive(false);
}

LANTERN_REGISTER(ZoneSwitch) {
  LANTERN_FIELD(showObject);
  LANTERN_FIELD(hideObject);
}

LANTERN_REGISTER(ZoneSwitchOnce) { LANTERN_FIELD(used); }

LANTERN_REGISTER(ZoneSwitchOnceHide) {}

LANTERN_REGISTER(TagZoneSwitchOnce) {}

}  // namespace interaction
