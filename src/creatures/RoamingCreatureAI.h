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
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace creatures {

class RoamingCreatureAI : public engine::Behaviour {
  LANTERN_OBJECT(RoamingCreatureAI, engine::Behaviour)

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kSpawnPointName = "SpawnPoint";
  static constexpr const char* kDefaultWaypointContainer = "Waypoints";
  static constexpr const char* kWaypointPrefix = "Waypoint";
  static constexpr const char* kWaypointIcon = "Waypoint.png";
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
  // Attack kinds.
  enum AttackKind { kMelee = 0, kRanged = 1, kBoth = 2 };

  bool alertedByWoundedAlly = false;
  CreatureAnimSettings animSettings;
  CreatureClipSet clips;
  int attackKind = kMelee;
  std::vector<engine::Ref<engine::AudioSource>> playerChildAudio;
  engine::Ref<engine::AudioSource> playerAudio;
  engine::Ref<engine::Transform> model;
  bool fleeMoving = false;
  bool pursuingLostPlayer = false;
  int runClipIndex = 0;
  int deathClipIndex = 0;
  int hitClipIndex = 0;
  int attackClipIndex = 0;
  int roamClipIndex = 0;
  float creatureTargetHealth = 0;
  engine::Ref<engine::GameObject> creatureTarget;
  engine::Vector3 attackerPosition;
  float playerDistance = 0;
  float creatureTargetDistance = 0;
  std::vector<engine::Ref<RoamingCreatureAI>> allCreatures;
  engine::Ref<engine::GameObject> muzzleEffect;
  CreatureLifeSettings life;
  bool hasCreatureTarget = false;
  bool investigating = false;
  engine::Ref<engine::GameObject> bloodEffect;
  int lostPlayerBehaviour = 0;  // 1: keep after a lost player, and resume after hits
  bool dead = false;
  bool roarReady = true;
  bool playerOutsideTrigger = true;
  bool hitReacting = false;
  bool standing = false;
  bool fleeing = false;
  engine::Vector3 lastKnownPlayerPosition;
  engine::Vector3 lastWaypointPosition;
  engine::Ref<engine::GameObject> lastWaypoint;
  CreatureLayerMasks masks;
  engine::Color gizmoColour;
  bool targetIsPlayer = true;
  CreatureMeleeSettings melee;
  bool meleeReady = true;
  engine::Ref<engine::NavMeshAgent> agent;
  CreatureNavSettings nav;
  bool repathOnLoss = true;
  engine::NavMeshPath roamPath;
  int roamRestMode = 0;  // 1 or 2: never pauses at roam points
  int moveMode = 0;      // 0 stand, 1 random points, 2 waypoints
  bool alertSoundPlayed = false;
  bool linkJumpSoundPlayed = false;
  std::string previousContainerName;
  engine::Ref<engine::GameObject> lastProjectile;
  engine::Ref<engine::Transform> spawnPoint;
  engine::Vector3 roamPoint;
  CreatureRangedSettings ranged;
  bool rangedReady = true;
  int shotsSinceReload = 0;
  bool turnToPlayer = false;
  bool turnToAttacker = false;
  engine::Ref<engine::SphereCollider> trigger;
  bool showWaypointGizmos = true;
  CreatureSoundSet sounds;
  CreatureAudioSettings audioSettings;
  bool stopIdleSoundOnSight = true;
  bool needsRoamPoint = true;
  std::vector<engine::Ref<engine::GameObject>> editorWaypoints = std::vector<engine::Ref<engine::GameObject>>(1);
  int waypointIndex = 0;
  bool waypointReached = true;
  std::string waypointContainerName = kDefaultWaypointContainer;
  std::vector<engine::Ref<engine::Transform>> waypoints;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

  // Called by an ally that perceives the player: it heads for the player's position.
  void AlertByAlly();
  // Called by a wounded ally: it heads for the ally, and on arrival looks for the player.
  void AlertByWoundedAlly(engine::Transform* ally);
  void SetAttackerPosition(engine::Vector3 position);
  // The alerting damage entry, under both of its names.
  void TakeDamage(float damage);
  void ApplyDamage(float damage);
  // The damage entry of a companion's blow, which turns the creature toward the attacker.
  void TakeDamageNoAlert(float damage);
  engine::Coroutine WaitAtPointRoutine();
  engine::Coroutine MeleeRoutine();
  engine::Coroutine RangedRoutine();
  engine::Coroutine ReloadRoutine();

  // Editor tools for laying out the waypoint loop (nothing in the running game calls them).
  void AddWaypoint();
  void RemoveLastWaypoint();
  void ClearWaypoints();
  void ToggleWaypointGizmos();
  void RenameWaypointContainer();

 private:
  void WarnOfEmptyMasks() const;
  void StartFlight();
  void CheckCreatureTarget();
  void ScanForCreatureTarget();
  void FightCreatureTarget();
  void DropCreatureTarget();
  void TurnAfterHit();
  void PlayerSeen();
  void ChooseAttack();
};

}  // namespace creatures
