#pragma once
// A roaming creature that starts calm: while calm it keeps to its move mode with the player inside
// its trigger sphere, and turns to face him when it hears him while standing. A hit reaction's end
// or an ally's alert provokes it for good; from then on it perceives, chases and attacks like the
// roaming creature, though it never fights companions. Its alerts reach both roaming classes; at
// death it announces nothing and keeps its layer.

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

class RoamingCreatureAI;

class RoamingTurningCreatureAI : public engine::Behaviour {
  LANTERN_OBJECT(RoamingTurningCreatureAI, engine::Behaviour)

  // This class's forms of the settings records.
  struct LifeSettings {  // without death messages
    PrefabRef groundRemains;
    float health = 0;
    bool alertOthers = false;  // alerts both roaming classes within the alert radius
    bool hearing = false;
    bool fleeAtLowHealth = false;
    float destroyDelay = 0;
    bool destroyAfterDeath = false;
    PrefabRef bloodPrefab;
    engine::Vector3 dropOffset;
    PrefabRef dropOnDeath;
    bool animateCopy = false;
    PrefabRef copyPrefab;
    bool replaceOnDeath = false;
    float fleeHealth = 0;
    engine::Ref<engine::Transform> player;
    LANTERN_RECORD_FIELDS();
  };
  struct LayerMasks {  // it scans for no companions
    engine::LayerMask perceptionMask;
    engine::LayerMask sightMask;
    LANTERN_RECORD_FIELDS();
  };
  struct AudioSettings {
    float alertVolume = 0;
    float maxDistance = 0;
    float chaseVolume = 0;
    float roarVolume = 0;
    float deathVolume = 0;
    float hurtVolume = 0;
    float idleVolume = 0;
    float jumpVolume = 0;
    float attackVolume = 0;
    float fireVolume = 0;
    float reloadVolume = 0;
    float fleeVolume = 0;
    float roamVolume = 0;
    float afterFleeVolume = 0;
    LANTERN_RECORD_FIELDS();
  };
  struct AnimSettings {
    float runFade = 0.3f;
    float runSpeed = 1.0f;
    float deathSpeed = 1.0f;
    float deathFade = 0.3f;
    float hitSpeed = 1.0f;
    float hitFade = 0.3f;
    float idleSpeed = 1.0f;
    float idleFade = 0.3f;
    float jumpFade = 0.3f;
    float attackSpeed = 1.0f;
    float attackFade = 0.3f;
    float rangedSpeed = 1.0f;
    float rangedFade = 0.3f;
    float reloadSpeed = 1.0f;
    float reloadFade = 0.3f;
    float fleeSpeed = 1.0f;
    float fleeFade = 0.3f;
    float roamFade = 0.3f;
    float roamSpeed = 1.0f;
    float afterFleeSpeed = 1.0f;
    float afterFleeFade = 0.3f;
    LANTERN_RECORD_FIELDS();
  };

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kSpawnPointName = "SpawnPoint";
  static constexpr const char* kDefaultWaypointContainer = "Waypoints";
  static constexpr const char* kWaypointPrefix = "Waypoint";
  static constexpr const char* kWaypointIcon = "Waypoint.png";
  static constexpr const char* kNoPlayerWarning = "Roaming turning creature: no player found for ";
  static constexpr const char* kMissingChildrenError =
      "{}: a roaming turning creature needs two children, its model and its projectiles' spawn point";
  static constexpr const char* kNoPerceptionMaskWarning = "Roaming turning creature {}: the perception mask is empty";
  static constexpr const char* kNoSightMaskWarning = "Roaming turning creature {}: the sight mask is empty";
  static constexpr const char* kAddWaypointOutsideModeWarning =
      "Roaming turning creature: waypoints are added only with move mode 2 (waypoints)";
  static constexpr float kPlayerReachInStoppingDistances = 3;
  // Its replacement copy cross-fades to the death clip in this time, whatever its death fade.
  static constexpr float kCopyDeathFade = 0.3f;
  // Traits the shared routines read.
  static constexpr bool kTurningMoves = true;
  static constexpr bool kRangedLengthFromModel = true;
  // It fights no companions, so it may halt nearer than the roaming creature's 1.5.
  static constexpr float kDefaultStoppingDistance = 1;
  enum AttackKind { kMelee = 0, kRanged = 1, kBoth = 2 };

  std::vector<engine::Ref<RoamingTurningCreatureAI>> allTurningCreatures;
  bool alertedByWoundedAlly = false;
  AnimSettings animSettings;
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
  float playerDistance = 0;
  std::vector<engine::Ref<RoamingCreatureAI>> allCreatures;
  engine::Ref<engine::GameObject> muzzleEffect;
  LifeSettings life;
  bool investigating = false;
  engine::Ref<engine::GameObject> bloodEffect;
  int lostPlayerBehaviour = 0;  // 1: keep after a lost player, and resume after hits
  bool dead = false;
  bool roarReady = true;
  bool playerOutsideTrigger = true;
  bool hitReacting = false;
  bool standing = false;
  bool calm = true;  // until provoked; never calm again
  bool fleeing = false;
  engine::Vector3 lastKnownPlayerPosition;
  engine::Vector3 lastWaypointPosition;
  engine::Ref<engine::GameObject> lastWaypoint;
  LayerMasks masks;
  engine::Color gizmoColour;
  CreatureMeleeSettings melee;
  bool meleeReady = true;
  engine::Ref<engine::NavMeshAgent> agent;
  CreatureNavSettings nav = DefaultNav();
  bool repathOnLoss = true;
  engine::NavMeshPath roamPath;
  int roamRestMode = 0;
  int moveMode = 0;  // 0 stand, 1 random points, 2 waypoints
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
  engine::Ref<engine::SphereCollider> trigger;
  bool showWaypointGizmos = true;
  CreatureSoundSet sounds;
  AudioSettings audioSettings;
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

  // Each ends its calm: AlertByAlly when it acts, AlertByWoundedAlly always.
  void AlertByAlly();
  void AlertByWoundedAlly(engine::Transform* ally);
  void TakeDamage(float damage);
  void ApplyDamage(float damage);
  engine::Coroutine WaitAtPointRoutine();
  engine::Coroutine MeleeRoutine();
  engine::Coroutine RangedRoutine();
  engine::Coroutine ReloadRoutine();

  void AddWaypoint();
  void RemoveLastWaypoint();
  void ClearWaypoints();
  void ToggleWaypointGizmos();
  void RenameWaypointContainer();

 private:
  static CreatureNavSettings DefaultNav() {
    CreatureNavSettings n;
    n.stoppingDistance = kDefaultStoppingDistance;
    return n;
  }
  void WarnOfEmptyMasks() const;
  void PlayerSeen();
  void Hear();
};

}  // namespace creatures
