#pragma once
// A small enemy with six states on a navigation-mesh agent and an Animator: it patrols a loop of
// waypoints, chases the player once the player enters its trigger or hurts it, stands and attacks
// at close range on a fixed interval, flees when its health is low, recovers slowly once it has
// fled, and dies. An attack is an Animator trigger and a log line; the harm itself comes from the
// animation or from other components on the object.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

#include <vector>

namespace creatures {

class NavMeshChaser : public engine::Behaviour {
  LANTERN_OBJECT(NavMeshChaser, engine::Behaviour)

  enum State { Patrol = 0, Chase = 1, Attack = 2, Flee = 3, Recover = 4, Dead = 5 };

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kSpeedParameter = "Speed";
  static constexpr const char* kAttackTrigger = "Attack";
  static constexpr const char* kHurtTrigger = "Hurt";
  static constexpr const char* kDeathTrigger = "Die";
  static constexpr const char* kAttackLine = "Chaser attacks";
  // Health it recovers per second, and the health at which recovering ends.
  static constexpr float kRecoverRate = 3;
  static constexpr float kRecoveredHealth = 100;

  float patrolSpeed = 2.0f;
  float chaseSpeed = 5.0f;  // also while fleeing
  float attackRange = 4.0f;
  int fleeHealth = 25;  // at or below it flees
  float fleeDistance = 10.0f;  // how far beyond itself, seen from the target, it runs
  float attackInterval = 3.0f;
  float loseTime = 1.0f;  // seconds out of attack range before it chases again
  float waypointWait = 1.0f;
  float hurtPause = 0.3f;  // seconds the agent stops after a hit
  std::vector<engine::Ref<engine::Transform>> waypoints;
  float health = 100.0f;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Animator> animator;
  float loseTimer = 0;
  float waypointTimer = 0;
  float attackTimer = 0;
  int waypointIndex = 0;
  int state = Patrol;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void TakeDamage(int damage);
  engine::Coroutine HurtPauseRoutine();

 private:
  void StepPatrol();
  void StepChase();
  void StepAttack();
  void StepFlee();
  void StepRecover();
  void FireAttack();
  void Die();
};

}  // namespace creatures
