#pragma once
// What the two roaming classes, the roaming creature and the roaming turning creature, are made
// of alike: the component data they share, start-up, the per-frame and trigger steps, and the
// entries that allies, projectiles, routines by name and the editor call. Each class derives from
// it with itself as `Self` and declares what it has of its own: its record variants (animation,
// life, layer masks, audio), its texts and traits, and the fields and entries of its differences.
//
// The registration below names the fields of both in the order their files give them; a field
// one class lacks stands where the other has it, registered only for the class that declares it.

#include "creatures/CreatureRecords.h"
#include "creatures/RoamingControl.h"
#include "creatures/RoamingDamage.h"
#include "creatures/WaypointTools.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflection/Type.h"

#include <string>
#include <vector>

namespace creatures {

class RoamingCreatureAI;

template <class Self>
class RoamingCreatureBase : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultWaypointContainer = "Waypoints";
  static constexpr const char* kWaypointPrefix = "Waypoint";
  static constexpr const char* kWaypointIcon = "Waypoint.png";
  enum AttackKind { kMelee = 0, kRanged = 1, kBoth = 2 };

  bool alertedByWoundedAlly = false;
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
  engine::Color gizmoColour;
  CreatureMeleeSettings melee;
  bool meleeReady = true;
  engine::Ref<engine::NavMeshAgent> agent;
  CreatureNavSettings nav = DefaultNav();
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
  engine::Ref<engine::SphereCollider> trigger;
  bool showWaypointGizmos = true;
  CreatureSoundSet sounds;
  bool stopIdleSoundOnSight = true;
  bool needsRoamPoint = true;
  std::vector<engine::Ref<engine::GameObject>> editorWaypoints = std::vector<engine::Ref<engine::GameObject>>(1);
  int waypointIndex = 0;
  bool waypointReached = true;
  std::string waypointContainerName = kDefaultWaypointContainer;
  std::vector<engine::Ref<engine::Transform>> waypoints;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider* other) override { roaming::StayWithPlayer(self(), other); }
  void OnTriggerExit(engine::Collider* other) override { roaming::ExitTrigger(self(), other); }
  void OnDrawGizmos() override { roaming::DrawMarkers(self()); }
  void OnDrawGizmosSelected() override { roaming::DrawSelectedMarkers(self()); }

  // Called by an ally that perceives the player: it heads for the player's position.
  void AlertByAlly();
  // Called by a wounded ally: it heads for the ally, and on arrival looks for the player.
  void AlertByWoundedAlly(engine::Transform* ally);
  // The alerting damage entry, under both of its names.
  void TakeDamage(float damage);
  void ApplyDamage(float damage) { TakeDamage(damage); }
  engine::Coroutine WaitAtPointRoutine() { return roaming::WaitAtPoint(self()); }
  engine::Coroutine MeleeRoutine() { return roaming::MeleeRoutine(self()); }
  engine::Coroutine RangedRoutine() { return roaming::RangedRoutine(self()); }
  engine::Coroutine ReloadRoutine() { return roaming::ReloadRoutine(self()); }

  // Editor tools for laying out the waypoint loop (nothing in the running game calls them).
  void AddWaypoint() { roaming::AddWaypoint(self()); }
  void RemoveLastWaypoint() { roaming::RemoveLastWaypoint(self()); }
  void ClearWaypoints() { roaming::ClearWaypoints(self()); }
  void ToggleWaypointGizmos() { roaming::ToggleWaypointMarkers(self()); }
  void RenameWaypointContainer() { roaming::RenameWaypointContainer(self()); }

 protected:
  // The class's registration block: every field and entry, in the order of the class's files.
  static void RegisterRoamingMembers(engine::TypeBuilder<Self>& t);

 private:
  Self& self() { return static_cast<Self&>(*this); }
  static CreatureNavSettings DefaultNav() {
    CreatureNavSettings n;
    if constexpr (requires { Self::kDefaultStoppingDistance; }) n.stoppingDistance = Self::kDefaultStoppingDistance;
    return n;
  }
};

template <class Self>
void RoamingCreatureBase<Self>::Start() {
  if (!engine::Application::isPlaying()) return;
  Self& c = self();
  roaming::SetUp(c);
  roaming::WarnOfEmptyMasks(c);
  // Creatures that arrive later are never alerted by this one.
  roaming::Gather(c.allCreatures);
  if constexpr (requires { c.allTurningCreatures; }) roaming::Gather(c.allTurningCreatures);
  roaming::PresentIdleStart(c);
}

template <class Self>
void RoamingCreatureBase<Self>::Update() {
  namespace r = roaming;
  constexpr bool kFightsCompanions = r::kHasCreatureTargets<Self>;
  Self& c = self();
  if (!engine::Application::isPlaying()) {
    r::ClampEditorSettings(c);
    return;
  }
  if (!c.life.player) return;
  if (dead) {
    // The body's agent and colliders are gone: only its removal and its effects are left.
    r::AwaitRemoval(c);
    r::CleanUpEffects(c);
    return;
  }
  if (!agent) return;
  if (c.life.fleeAtLowHealth && c.life.health <= c.life.fleeHealth && !hitReacting && !fleeing) r::StartFlight(c);
  r::CrossLinks(c);
  if constexpr (kFightsCompanions) r::CheckCreatureTarget(c);
  engine::Vector3 at = transform()->position();
  playerDistance = engine::Vector3::Distance(at, c.life.player->position());
  if constexpr (kFightsCompanions)
    if (c.hasCreatureTarget && c.creatureTarget)
      c.creatureTargetDistance = engine::Vector3::Distance(at, c.creatureTarget->transform()->position());
  if (!waypointReached && agent->remainingDistance() <= nav.stoppingDistance) StartCoroutine(r::kWaitAtPointRoutine);
  if constexpr (kFightsCompanions) {
    r::ScanForCreatureTarget(c);
    r::ReadCreatureTargetHealth(c);
    if (!dead && !fleeing && c.hasCreatureTarget) r::FightCreatureTarget(c);
  }
  if (r::EndHitReaction(c)) {
    if constexpr (r::kStartsCalm<Self>) c.calm = false;
  }
  if (roamRestMode == 1 || roamRestMode == 2) needsRoamPoint = true;
  r::TurnAfterHit(c);
  if (!dead && !needsRoamPoint && agent->remainingDistance() <= nav.stoppingDistance)
    StartCoroutine(r::kWaitAtPointRoutine);
  if (c.life.health < 0) r::Die(c);
  r::CleanUpEffects(c);
  if (dead) return;
  if (fleeMoving && !agent->pathPending() && agent->remainingDistance() <= nav.stoppingDistance) {
    fleeMoving = false;
    r::Present(c, r::Activity::AfterFlee);
  }
}

template <class Self>
void RoamingCreatureBase<Self>::AlertByAlly() {
  Self& c = self();
  if (roaming::HitClipPlays(c) || !c.life.player) return;
  if constexpr (roaming::kStartsCalm<Self>) c.calm = false;
  roaming::Investigate(c, c.life.player->position());
}

template <class Self>
void RoamingCreatureBase<Self>::AlertByWoundedAlly(engine::Transform* ally) {
  Self& c = self();
  if constexpr (roaming::kStartsCalm<Self>) c.calm = false;
  if (ally == nullptr) return;
  roaming::Investigate(c, ally->position());
  alertedByWoundedAlly = true;
}

template <class Self>
void RoamingCreatureBase<Self>::TakeDamage(float damage) {
  Self& c = self();
  roaming::TakeDamage(c, damage, [&c] {
    roaming::AlertAllies(c, [&c](auto& ally) { ally.AlertByWoundedAlly(c.transform()); });
  });
}

template <class Self>
void RoamingCreatureBase<Self>::RegisterRoamingMembers(engine::TypeBuilder<Self>& t) {
  if constexpr (requires { &Self::allTurningCreatures; }) LANTERN_FIELD(allTurningCreatures);
  LANTERN_FIELD(alertedByWoundedAlly);
  LANTERN_FIELD(animSettings);
  LANTERN_FIELD(clips);
  LANTERN_FIELD(attackKind);
  LANTERN_FIELD(playerChildAudio);
  LANTERN_FIELD(playerAudio);
  LANTERN_FIELD(model);
  LANTERN_FIELD(fleeMoving);
  LANTERN_FIELD(pursuingLostPlayer);
  LANTERN_FIELD(runClipIndex);
  LANTERN_FIELD(deathClipIndex);
  LANTERN_FIELD(hitClipIndex);
  LANTERN_FIELD(attackClipIndex);
  LANTERN_FIELD(roamClipIndex);
  constexpr bool kFightsCompanions = roaming::kHasCreatureTargets<Self>;
  if constexpr (kFightsCompanions) {
    LANTERN_FIELD(creatureTargetHealth);
    LANTERN_FIELD(creatureTarget);
    LANTERN_FIELD(attackerPosition);
  }
  LANTERN_FIELD(playerDistance);
  if constexpr (kFightsCompanions) LANTERN_FIELD(creatureTargetDistance);
  LANTERN_FIELD(allCreatures);
  LANTERN_FIELD(muzzleEffect);
  LANTERN_FIELD(life);
  if constexpr (kFightsCompanions) LANTERN_FIELD(hasCreatureTarget);
  LANTERN_FIELD(investigating);
  LANTERN_FIELD(bloodEffect);
  LANTERN_FIELD(lostPlayerBehaviour);
  LANTERN_FIELD(dead);
  LANTERN_FIELD(roarReady);
  LANTERN_FIELD(playerOutsideTrigger);
  LANTERN_FIELD(hitReacting);
  LANTERN_FIELD(standing);
  if constexpr (roaming::kStartsCalm<Self>) LANTERN_FIELD(calm);
  LANTERN_FIELD(fleeing);
  LANTERN_FIELD(lastKnownPlayerPosition);
  LANTERN_FIELD(lastWaypointPosition);
  LANTERN_FIELD(lastWaypoint);
  LANTERN_FIELD(masks);
  LANTERN_FIELD(gizmoColour);
  if constexpr (kFightsCompanions) LANTERN_FIELD(targetIsPlayer);
  LANTERN_FIELD(melee);
  LANTERN_FIELD(meleeReady);
  LANTERN_FIELD(agent);
  LANTERN_FIELD(nav);
  LANTERN_FIELD(repathOnLoss);
  LANTERN_FIELD(roamPath);
  LANTERN_FIELD(roamRestMode);
  LANTERN_FIELD(moveMode);
  LANTERN_FIELD(alertSoundPlayed);
  LANTERN_FIELD(linkJumpSoundPlayed);
  LANTERN_FIELD(previousContainerName);
  LANTERN_FIELD(lastProjectile);
  LANTERN_FIELD(spawnPoint);
  LANTERN_FIELD(roamPoint);
  LANTERN_FIELD(ranged);
  LANTERN_FIELD(rangedReady);
  LANTERN_FIELD(shotsSinceReload);
  LANTERN_FIELD(turnToPlayer);
  if constexpr (kFightsCompanions) LANTERN_FIELD(turnToAttacker);
  LANTERN_FIELD(trigger);
  LANTERN_FIELD(showWaypointGizmos);
  LANTERN_FIELD(sounds);
  LANTERN_FIELD(audioSettings);
  LANTERN_FIELD(stopIdleSoundOnSight);
  LANTERN_FIELD(needsRoamPoint);
  LANTERN_FIELD(editorWaypoints);
  LANTERN_FIELD(waypointIndex);
  LANTERN_FIELD(waypointReached);
  LANTERN_FIELD(waypointContainerName);
  LANTERN_FIELD(waypoints);

  // Entries by name; the companion fighter's two hold the places they have in its block.
  t.template Method<&Self::AlertByAlly>("AlertByAlly");
  t.template Method<&Self::AlertByWoundedAlly>("AlertByWoundedAlly");
  if constexpr (kFightsCompanions) t.template Method<&Self::SetAttackerPosition>("SetAttackerPosition");
  t.template Method<&Self::TakeDamage>("TakeDamage");
  t.template Method<&Self::ApplyDamage>("ApplyDamage");
  if constexpr (kFightsCompanions) t.template Method<&Self::TakeDamageNoAlert>("TakeDamageNoAlert");
  t.template Method<&Self::WaitAtPointRoutine>("WaitAtPointRoutine");
  t.template Method<&Self::MeleeRoutine>("MeleeRoutine");
  t.template Method<&Self::RangedRoutine>("RangedRoutine");
  t.template Method<&Self::ReloadRoutine>("ReloadRoutine");
  t.template Method<&Self::AddWaypoint>("AddWaypoint");
  t.template Method<&Self::RemoveLastWaypoint>("RemoveLastWaypoint");
  t.template Method<&Self::ClearWaypoints>("ClearWaypoints");
  t.template Method<&Self::ToggleWaypointGizmos>("ToggleWaypointGizmos");
  t.template Method<&Self::RenameWaypointContainer>("RenameWaypointContainer");
}

}  // namespace creatures
