#pragma once
// Sits on a broken-object prefab whose pieces are child rigid bodies. Each time it is enabled (a
// pooled copy included) it puts the pieces back where they were when it woke, blows them apart,
// removes each piece after a random share of its lifetime, and removes itself once that lifetime
// has run out and its sound has finished.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace gameplay {

class DebrisBurst : public engine::Behaviour {
  LANTERN_OBJECT(DebrisBurst, engine::Behaviour)

  static constexpr float kEarliestRemoval = 0.5f;  // shares of PieceLifetime
  static constexpr float kLatestRemoval = 0.95f;

  // Settings.
  float BurstRadius = 2;
  float BurstForce = 10;
  float BurstUpwardsModifier = 1;
  std::vector<engine::Ref<engine::AudioClip>> BurstSounds;  // one at random
  engine::Vector2 BurstPitch{0.8f, 1.2f};                   // times the time scale
  float PieceLifetime = 5;
  bool Expired = false;

  void Awake() override;
  void OnEnable() override;
  // The blow apart waits for the first fixed step after enabling: the pieces' bodies join the
  // world after this burst when the whole prefab wakes at once, and a push before then is lost.
  void FixedUpdate() override;
  void Update() override;

  // A piece with a body, and the local pose it had when the burst woke.
  struct PiecePose {
    engine::Ref<engine::Collider> piece;
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
  };
  const std::vector<PiecePose>& InitialPoses() const { return initial_poses_; }

 private:
  void Expire() { Expired = true; }

  engine::Ref<engine::AudioSource> audio_;
  std::vector<PiecePose> initial_poses_;
  bool burst_pending_ = false;
};

}  // namespace gameplay
