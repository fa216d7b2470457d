/*
 * Entry and exit share one routine and differ only in the flag they pass, so what entering
 * switches on, leaving switches off.
 */
#include "interaction/zones/ZoneBehaviourToggle.h"

#include "interaction/relays/MessageRelay.h"
#include "interaction/zones/EffectBehaviour.h"

namespace interaction {

void ZoneBehaviourToggle::OnTriggerEnter(engine::Collider* other) { Switch(other, true); }

void ZoneBehaviourToggle::OnTriggerExit(engine::Collider* other) { Switch(other, false); }

void ZoneBehaviourToggle::Switch(engine::Collider* other, bool in) {
  if (!IsPlayer(other)) return;
  inside = in;
  // The two references are independent: a zone may set just one of them, and a missing effect
  // component does not stop zoneObject from switching.
  if (behaviourObject) {
    if (auto* effect = behaviourObject->GetComponent<EffectBehaviour>()) effect->SetEnabled(in);
  }
  if (zoneObject) zoneObject->SetActive(in);
}

LANTERN_REGISTER(ZoneBehaviourToggle) {
  LANTERN_FIELD(behaviourObject);
  LANTERN_FIELD(zoneObject);
  LANTERN_FIELD(inside);
}

}  // namespace interaction
