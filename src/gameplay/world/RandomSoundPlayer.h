#pragma once
// Drops one prefab chosen at random from its list where it stands, turned at random, and plays its
// spawn sound at a random pitch: a pile of rubble, a broken bottle, a bird taking off.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace gameplay {

class RandomSoundPlayer : public engine::Behaviour {
  LANTERN_OBJECT(RandomSoundPlayer, engine::Behaviour)

  engine::Ref<engine::AudioClip> SpawnSound;
  engine::Vector2 SpawnPitch{0.8f, 1.2f};  // times the time scale
  std::vector<engine::Ref<engine::GameObject>> SpawnPrefabs;

  void Awake() override;
  void Start() override;

  // The copy made at start; null when none was.
  engine::GameObject* Spawned() const { return spawned_.get(); }

 private:
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<engine::GameObject> spawned_;
};

}  // namespace gameplay
