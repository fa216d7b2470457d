#pragma once
// A simple enemy that stands idle until the player comes near, then chases the player with its
// navigation-mesh agent helped by a steady forward push of its own, and hits the player at close
// range on an interval with the damage message. It plays its clips by name on the legacy
// Animation of a model object. It comes in three variants of one design (the rows of kVariants):
// ChaserEnemy turns toward the player as it goes, ChaserEnemyNoTurn leaves the steering to its
// agent and hits more quietly, and ChaserEnemyNoticeSound also sounds a notice when the chase
// starts.
//
// A hit sends `Damage`, the message the damage receivers answer, with a receiver required: a player
// without one makes an error line per hit. Without a player-tagged object the enemy looks for one
// again each frame and does nothing meanwhile.

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

#include <array>
#include <string>

namespace creatures {

class ChaserEnemy : public engine::Behaviour {
  LANTERN_OBJECT(ChaserEnemy, engine::Behaviour)

  struct Variant {
    const char* name;
    bool turns;          // slerps toward the player each frame while chasing
    float attackVolume;  // what the hit is heard at, whatever the source's volume
  };
  static constexpr std::array<Variant, 3> kVariants = {
      Variant{"ChaserEnemy", true, 0.7f},
      Variant{"ChaserEnemyNoTurn", false, 0.3f},
      Variant{"ChaserEnemyNoticeSound", true, 0.7f},
  };

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kDamageMessage = "Damage";
  static constexpr const char* kIdleClip = "idle";
  static constexpr const char* kWalkClip = "walk";
  static constexpr const char* kAttackClip = "attack";
  static constexpr float kIdleClipSpeed = 0.4f;
  static constexpr float kAttackClipSpeed = 2.0f;
  static constexpr int kAttackLayer = 2;

  ChaserEnemy() : ChaserEnemy(kVariants[0]) {}

  engine::Ref<engine::Transform> target;
  float moveSpeed = 3.0f;  // forward push while chasing; 0 for good once the player was within stopDistance
  int turnDamping = 3;
  float attackRange = 2.0f;
  float noticeRange = 10.0f;
  float loseRange = 20.0f;
  float attackInterval = 1.5f;
  engine::Ref<engine::GameObject> model;
  float damage = 0.5f;
  engine::Ref<engine::AudioClip> attackSound;
  bool chasing = false;
  float nextAttackTime = 0;
  std::string idleClipName = kIdleClip;
  std::string walkClipName = kWalkClip;
  std::string attackClipName = kAttackClip;
  int stopDistance = 4;  // closer than this the agent is off and the idle clip plays
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Transform> ownTransform;

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  explicit ChaserEnemy(const Variant& variant) : variant_(variant) {}
  // The chase starts or ends.
  virtual void OnNotice() {}
  virtual void OnLose() {}

 private:
  engine::Animation* ModelAnimation() const;
  void CrossFade(const std::string& clip) const;
  void SetClipSpeed(const std::string& clip, float speed) const;
  void SetAgentEnabled(bool on) const;

  const Variant& variant_;
};

class ChaserEnemyNoTurn : public ChaserEnemy {
  LANTERN_OBJECT(ChaserEnemyNoTurn, creatures::ChaserEnemy)
  ChaserEnemyNoTurn() : ChaserEnemy(kVariants[1]) {}
};

class ChaserEnemyNoticeSound : public ChaserEnemy {
  LANTERN_OBJECT(ChaserEnemyNoticeSound, creatures::ChaserEnemy)
  static constexpr float kNoticeVolume = 0.7f;

  ChaserEnemyNoticeSound() : ChaserEnemy(kVariants[2]) {}

  engine::Ref<engine::AudioClip> noticeSound;
  engine::Ref<engine::AudioSource> noticeSource;  // a sound source, for example on another object

 protected:
  void OnNotice() override;
  void OnLose() override;
};

}  // namespace creatures
