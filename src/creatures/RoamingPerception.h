#pragma once
// How a roaming creature notices the player and its allies: the perception sphere in front of it
// with a line of sight, the player's playing sounds within its hearing radius, the alerts it
// gives the creatures of its kind nearby, and the companions it picks fights with.

#include "creatures/CreatureTarget.h"
#include "creatures/RoamingParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <vector>

namespace creatures::roaming {

template <class C>
engine::Vector3 PerceptionCentre(const C& c) {
  return c.transform()->TransformPoint(c.nav.perceptionOffset);
}

// The collider belongs to the player's own transform.
template <class C>
bool IsPlayer(const C& c, const engine::Collider* other) {
  return other != nullptr && c.life.player && other->transform() == c.life.player.get();
}

// Nothing on the sight layers lies between the creature and the point.
template <class C>
bool ClearSight(const C& c, const engine::Vector3& to) {
  return !engine::Physics::Linecast(c.transform()->position(), to, c.masks.sightMask);
}

// The perception sphere's verdict: `lost()` when the sphere holds nothing; for each of the
// player's colliders in it, `seen()` with a clear line of sight and `lost()` without. A sphere
// holding only other things changes nothing.
template <class C, class Seen, class Lost>
void Perceive(C& c, Seen&& seen, Lost&& lost) {
  std::vector<engine::Collider*> found =
      engine::Physics::OverlapSphere(PerceptionCentre(c), c.nav.perceptionRadius, c.masks.perceptionMask);
  if (found.empty()) return lost();
  for (engine::Collider* collider : found) {
    if (!IsPlayer(c, collider)) continue;
    if (ClearSight(c, c.life.player->position()))
      seen();
    else
      lost();
  }
}

// The player's own source, or one of those under it, plays within the hearing radius.
template <class C>
bool HearsPlayer(const C& c) {
  bool playing = c.playerAudio && c.playerAudio->isPlaying();
  for (const auto& source : c.playerChildAudio) playing = playing || (source && source->isPlaying());
  return playing && c.playerDistance <= c.nav.hearingRadius;
}

// Sets off to a reported or heard position.
template <class C>
void Investigate(C& c, const engine::Vector3& point) {
  c.lastKnownPlayerPosition = point;
  if (c.agent) c.agent->SetDestination(point);
  c.investigating = true;
}

// `alert(ally)` for every other living creature of the list within the alert radius (straight
// line). Creatures destroyed since the list was made are passed over.
template <class C, class Ally, class Alert>
void AlertWithin(const C& c, const std::vector<engine::Ref<Ally>>& allies, Alert&& alert) {
  engine::Vector3 at = c.transform()->position();
  for (const engine::Ref<Ally>& ally : allies) {
    if (!ally || static_cast<const void*>(ally.get()) == static_cast<const void*>(&c) || ally->dead) continue;
    if (engine::Vector3::Distance(ally->transform()->position(), at) <= c.nav.alertRadius) alert(*ally);
  }
}

// The first companion in the perception sphere on the creature layers, in the order the sphere
// returns them, that the creature has a clear line of sight to; null when there is none.
template <class C>
engine::GameObject* FindCreatureTarget(const C& c) {
  if (c.masks.creatureMask == 0) return nullptr;  // finds nothing: the query is spared
  for (engine::Collider* collider :
       engine::Physics::OverlapSphere(PerceptionCentre(c), c.nav.perceptionRadius, c.masks.creatureMask)) {
    engine::GameObject* object = collider->gameObject();
    if (CreatureTarget::On(object) != nullptr && ClearSight(c, object->transform()->position())) return object;
  }
  return nullptr;
}

}  // namespace creatures::roaming
