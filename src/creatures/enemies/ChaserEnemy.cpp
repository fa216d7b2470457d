/*
 * Runs an enemy that idles until the player comes near, then pursues, turns to him and strikes at
 * intervals. Each update measures the distance once, picks walking or idling from it, and then
 * lets the chasing flag decide whether the rest runs. Subclasses hook in through OnNotice and
 * OnLose, called as that flag changes, and through the variant's values.
 */
#include "creatures/enemies/ChaserEnemy.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace creatures {

using engine::Time;
using engine::Vector3;

engine::Animation* ChaserEnemy::ModelAnimation() const {
  return model ? model->GetComponent<engine::Animation>() : nullptr;
}

void ChaserEnemy::CrossFade(const std::string& clip) const {
  if (engine::Animation* animation = ModelAnimation()) animation->CrossFade(clip);
}

void ChaserEnemy::SetClipSpeed(const std::string& clip, float speed) const {
  engine::Animation* animation = ModelAnimation();
  if (engine::AnimationState* state = animation ? (*animation)[clip] : nullptr) state->SetSpeed(speed);
}

void ChaserEnemy::SetAgentEnabled(bool on) const {
  if (agent) agent->SetEnabled(on);
}

void ChaserEnemy::Awake() {
  // Set before the early return, because Update uses it unchecked even when there is no model or
  // Animation.
  ownTransform = transform();
  engine::Animation* animation = ModelAnimation();
  if (animation == nullptr) return;
  animation->SetWrapMode(engine::WrapMode::Loop);
  if (engine::AnimationState* attack = (*animation)[attackClipName]) {
    attack->SetWrapMode(engine::WrapMode::Once);
    // Update cross-fades walk or idle every frame, so the attack gets a layer setting besides
    // playing only once.
    attack->SetLayer(kAttackLayer);
  }
  animation->Stop();
}

void ChaserEnemy::Start() {
  if (engine::GameObject* player = engine::GameObject::FindWithTag(kPlayerTag)) target = player->transform();
  agent = GetComponent<engine::NavMeshAgent>();
}

void ChaserEnemy::Update() {
  // Covers a player who appears after Start; until one is found the enemy does nothing.
  if (!target) {
    engine::GameObject* player = engine::GameObject::FindWithTag(kPlayerTag);
    if (player == nullptr) return;
    target = player->transform();
  }
  Vector3 at = target->position();
  float d = Vector3::Distance(ownTransform->position(), at);

  if (d >= static_cast<float>(stopDistance)) {
    CrossFade(walkClipName);
    SetAgentEnabled(true);
    if (agent) agent->SetDestination(at);
  } else {
    // Ends the forward step further down; nothing in this function raises the speed again, which
    // leaves travel to the agent.
    moveSpeed = 0;
    SetClipSpeed(idleClipName, kIdleClipSpeed);
    CrossFade(idleClipName);
    SetAgentEnabled(false);
  }

  if (!chasing) {
    // An idle enemy never moves, whatever the approach did.
    SetClipSpeed(idleClipName, kIdleClipSpeed);
    CrossFade(idleClipName);
    SetAgentEnabled(false);
    // The frame that notices the player still returns, so turning and attacking begin with the
    // next one.
    if (d < noticeRange) {
      chasing = true;
      OnNotice();
    }
    return;
  }

  ownTransform->SetPosition(ownTransform->position() + ownTransform->forward() * moveSpeed * Time::deltaTime());
  if (variant_.turns) {
    engine::Quaternion toward = engine::Quaternion::LookRotation(at - ownTransform->position());
    ownTransform->SetRotation(engine::Quaternion::Slerp(ownTransform->rotation(), toward,
                                                        static_cast<float>(turnDamping) * Time::deltaTime()));
    // Keeps only the yaw, so a player standing higher or lower does not tilt the enemy.
    ownTransform->SetEulerAngles({0, ownTransform->eulerAngles().y, 0});
  }
  // With a notice range of 10 and a lose range of 15, say, a player at 12 changes nothing either
  // way.
  if (d > loseRange) {
    chasing = false;
    OnLose();
  }
  if (d < attackRange && Time::time() > nextAttackTime) {
    SetClipSpeed(attackClipName, kAttackClipSpeed);
    CrossFade(attackClipName);
    // The damage lands as the clip starts, not at a point within it.
    target->SendMessage(kDamageMessage, engine::Value(damage));
    nextAttackTime = Time::time() + attackInterval;
    // Dividing cancels the source's own volume: 0.4 wanted on a source at 0.8 gives a scale of
    // 0.5, heard as 0.4.
    if (auto* source = GetComponent<engine::AudioSource>())
      source->PlayOneShot(attackSound.get(), variant_.attackVolume / source->volume());
    SetAgentEnabled(false);
  }
}

// Runs once per chase, on the change from idle to chasing.
void ChaserEnemyNoticeSound::OnNotice() {
  if (!noticeSource) return;
  noticeSource->SetClip(noticeSound.get());
  noticeSource->PlayOneShot(noticeSound.get(), kNoticeVolume);
}

void ChaserEnemyNoticeSound::OnLose() {
  if (noticeSource) noticeSource->Stop();
}

LANTERN_REGISTER(ChaserEnemy) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(moveSpeed);
  LANTERN_FIELD(turnDamping);
  LANTERN_FIELD(attackRange);
  LANTERN_FIELD(noticeRange);
  LANTERN_FIELD(loseRange);
  LANTERN_FIELD(attackInterval);
  LANTERN_FIELD(model);
  LANTERN_FIELD(damage);
  LANTERN_FIELD(attackSound);
  LANTERN_FIELD(chasing);
  LANTERN_FIELD(nextAttackTime);
  LANTERN_FIELD(idleClipName);
  LANTERN_FIELD(walkClipName);
  LANTERN_FIELD(attackClipName);
  LANTERN_FIELD(stopDistance);
  LANTERN_FIELD(agent);
  LANTERN_FIELD(ownTransform);
}

LANTERN_REGISTER(ChaserEnemyNoTurn) {}

LANTERN_REGISTER(ChaserEnemyNoticeSound) {
  LANTERN_FIELD(noticeSound);
  LANTERN_FIELD(noticeSource);
}

}  // namespace creatures
