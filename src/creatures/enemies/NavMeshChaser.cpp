/*
 * Runs one state step per frame, then passes the agent's real speed to the Animator, even when
 * dead. Steps hand over by writing state: chase and attack alternate by distance, flee leads to
 * recover, and recover to patrol. OnTriggerEnter and TakeDamage also write it, and the next Update
 * acts on the result. The agent and Animator fetched in Start are used without a test, so both
 * must be on this object.
 */
#include "creatures/enemies/NavMeshChaser.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace creatures {

using engine::Time;
using engine::Vector3;

void NavMeshChaser::Start() {
  state = Patrol;
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
}

void NavMeshChaser::Update() {
  switch (state) {
    case Patrol: StepPatrol(); break;
    case Chase: StepChase(); break;
    case Attack: StepAttack(); break;
    case Flee: StepFlee(); break;
    case Recover: StepRecover(); break;
    default: break;
  }
  animator->SetFloat(kSpeedParameter, agent->velocity().magnitude());
}

void NavMeshChaser::StepPatrol() {
  agent->Resume();
  agent->SetSpeed(patrolSpeed);
  // The comparison is strict, so with a stopping distance of 0 the agent never counts as arrived
  // and the waypoint never changes.
  if (agent->remainingDistance() < agent->stoppingDistance()) {
    waypointTimer += Time::deltaTime();
    if (waypointTimer >= waypointWait) {
      // Three waypoints give 0, 1, 2, 0; the test for an empty list prevents a modulo by zero.
      waypointIndex = waypoints.empty() ? 0 : (waypointIndex + 1) % static_cast<int>(waypoints.size());
      waypointTimer = 0;
    }
  } else {
    waypointTimer = 0;
  }
  // An empty loop leaves it standing.
  if (!waypoints.empty()) agent->SetDestination(waypoints.at(waypointIndex)->position());
}

void NavMeshChaser::StepChase() {
  if (!target) return;
  agent->Resume();
  agent->SetSpeed(chaseSpeed);
  agent->SetDestination(target->transform()->position());
  attackTimer = attackInterval;  // the first attack comes at once
  // This is the length left on the path, while StepAttack measures a straight line, so a target
  // just behind a wall does not start an attack until the way round is short.
  if (agent->remainingDistance() <= attackRange) state = Attack;
}

void NavMeshChaser::StepAttack() {
  agent->Stop();
  // Runs on while the target is out of range, so an attack may come at once when it returns.
  attackTimer += Time::deltaTime();
  Vector3 at = target->transform()->position();
  transform()->LookAt(at);
  if (Vector3::Distance(transform()->position(), at) <= attackRange) {
    if (attackTimer >= attackInterval) {
      FireAttack();
      attackTimer = 0;
    }
  } else {
    // Time out of range adds up over one stay in this state.
    loseTimer += Time::deltaTime();
    // With a loseTime of 1, 0.6 seconds out of range, a return and another 0.4 seconds out bring
    // back the chase.
    if (loseTimer >= loseTime) {
      state = Chase;
      loseTimer = 0;
      attackTimer = 0;
    }
  }
}

void NavMeshChaser::StepFlee() {
  if (!target) return;
  agent->Resume();
  agent->SetUpdateRotation(true);
  agent->SetSpeed(chaseSpeed);
  Vector3 from = target->transform()->position();
  // The distance counts from the target: with the target at x 0 and this object at x 4, a
  // fleeDistance of 10 puts the goal at x 10.
  agent->SetDestination(from + (transform()->position() - from).normalized() * fleeDistance);
  if (agent->remainingDistance() < agent->stoppingDistance()) state = Recover;
}

void NavMeshChaser::StepRecover() {
  // From 25 health, recovery takes 75 / 3 = 25 seconds unless a hit or a trigger entry changes the
  // state first.
  health += Time::deltaTime() * kRecoverRate;
  if (health >= kRecoveredHealth) state = Patrol;
}

void NavMeshChaser::FireAttack() {
  engine::Debug::Log(kAttackLine);
  animator->SetTrigger(kAttackTrigger);
}

void NavMeshChaser::OnTriggerEnter(engine::Collider* other) {
  // An attack in progress is left alone; going back through Chase would refill attackTimer and
  // bring the next attack early.
  if (!other->CompareTag(kPlayerTag) || state == Attack) return;
  if (health > static_cast<float>(fleeHealth)) {
    target = other->gameObject();
    state = Chase;
    agent->Resume();
  } else {
    state = Flee;
  }
}

void NavMeshChaser::TakeDamage(int damage) {
  StartCoroutine("HurtPauseRoutine");
  if (health > 0) {
    health -= static_cast<float>(damage);
    target = engine::GameObject::FindWithTag(kPlayerTag);
    animator->SetTrigger(kHurtTrigger);
    state = Chase;
  }
  // The order matters, as later writes win: from 100 health, 80 damage leaves 20 and turns Chase
  // into Flee, while 100 damage ends in Dead.
  if (health <= static_cast<float>(fleeHealth)) state = Flee;
  if (health <= 0) Die();
}

engine::Coroutine NavMeshChaser::HurtPauseRoutine() {
  agent->Stop();
  co_await engine::WaitForSeconds(hurtPause);
  agent->Resume();
}

void NavMeshChaser::Die() {
  // Comes first so that a hurt pause still waiting cannot resume the agent after death.
  StopAllCoroutines();
  state = Dead;
  agent->Stop();
  animator->SetTrigger(kDeathTrigger);
  if (auto* collider = GetComponent<engine::Collider>()) engine::Object::Destroy(collider);
}

LANTERN_REGISTER(NavMeshChaser) {
  LANTERN_FIELD(patrolSpeed);
  LANTERN_FIELD(chaseSpeed);
  LANTERN_FIELD(attackRange);
  LANTERN_FIELD(fleeHealth);
  LANTERN_FIELD(fleeDistance);
  LANTERN_FIELD(attackInterval);
  LANTERN_FIELD(loseTime);
  LANTERN_FIELD(waypointWait);
  LANTERN_FIELD(hurtPause);
  LANTERN_FIELD(waypoints);
  LANTERN_FIELD(health);
  LANTERN_FIELD(agent);
  LANTERN_FIELD(target);
  LANTERN_FIELD(animator);
  LANTERN_FIELD(loseTimer);
  LANTERN_FIELD(waypointTimer);
  LANTERN_FIELD(attackTimer);
  LANTERN_FIELD(waypointIndex);
  LANTERN_FIELD(state);
  LANTERN_CALLABLE(TakeDamage);
  LANTERN_CALLABLE(HurtPauseRoutine);
}

}  // namespace creatures
