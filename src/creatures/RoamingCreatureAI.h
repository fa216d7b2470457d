#pragma once
// The fullest creature of the navigation-mesh family. It is dormant while the player is outside
// its trigger sphere. While the player is inside, it looks for him in a smaller perception sphere
// in front of it, with a line of sight: unseen, it stands, roams to random points or walks a
// closed waypoint loop; seen, it alerts the creatures of its class nearby and chases him. It also
// picks fights with the companion creatures it finds, hears the player's playing sounds, flees
// once at low health, jumps across off-mesh links with a timed clip and turns toward whoever
// hurt it.
//
// The object carries a NavMeshAgent, a trigger SphereCollider and an AudioSource (each added at
// start when missing); its first child is the model, with the legacy Animation, and its second the
// point where its projectiles appear.

#include "creatures/CreatureRecords.h"
#include "creatures/RoamingCreatureBase.h"

namespace creatures {

class RoamingCreatureAI : public RoamingCreatureBase<RoamingCreatureAI> {
  LANTERN_OBJECT(RoamingCreatureAI, engine::Behaviour)

  // While the creature mask's whole number equals this layer's index the creature scans for no
  // companions to fight.
  static constexpr const char* kCreatureScanLayer = "Creature";
  static constexpr const char* kNoPlayerWarning = "Roaming creature: no player found for ";
  static constexpr const char* kMissingChildrenError =
      "{}: a roaming creature needs two children, its model and its projectiles' spawn point";
  static constexpr const char* kNoPerceptionMaskWarning =
      "Roaming creature {}: the perception mask is empty, so it never perceives {}";
  static constexpr const char* kNoSightMaskWarning = "Roaming creature {}: the sight mask is empty";
  static constexpr const char* kAddWaypointOutsideModeWarning =
      "Roaming creature: waypoints are added only with move mode 2 (waypoints)";
  // A blow on the player starts within this many stopping distances of him.
  static constexpr float kPlayerReachInStoppingDistances = 2;
  // Agent stopping distance while a companion is fought.
  static constexpr float kCreatureTargetStoppingDistance = 1.5f;

  // Its records are the family's fullest forms; the fields of companion fights are its own.
  CreatureAnimSettings animSettings;
  float creatureTargetHealth = 0;
  engine::Ref<engine::GameObject> creatureTarget;
  engine::Vector3 attackerPosition;
  float creatureTargetDistance = 0;
  CreatureLifeSettings life;
  bool hasCreatureTarget = false;
  CreatureLayerMasks masks;
  bool targetIsPlayer = true;
  bool turnToAttacker = false;
  CreatureAudioSettings audioSettings;

  void SetAttackerPosition(engine::Vector3 position);
  // The damage entry of a companion's blow, which turns the creature toward the attacker.
  void TakeDamageNoAlert(float damage);
};

}  // namespace creatures
