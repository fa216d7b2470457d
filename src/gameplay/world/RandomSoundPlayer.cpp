/*
 * All the work happens once, in Start: the prefab is picked and placed first, and the sound
 * follows only if that pick succeeded. An empty list or an empty slot therefore means silence as
 * well.
 */
#include "gameplay/world/RandomSoundPlayer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "framework/FrameworkUtility.h"

namespace gameplay {

LANTERN_REGISTER(RandomSoundPlayer) {
  LANTERN_FIELD(audio_, Private);
  LANTERN_FIELD(SpawnSound);
  LANTERN_FIELD(SpawnPitch);
  LANTERN_FIELD(SpawnPrefabs);
}

void RandomSoundPlayer::Awake() { audio_ = GetComponent<engine::AudioSource>(); }

void RandomSoundPlayer::Start() {
  if (SpawnPrefabs.empty()) return;
  engine::GameObject* prefab = SpawnPrefabs[engine::Random::Range(0, static_cast<int>(SpawnPrefabs.size()))].get();
  if (prefab == nullptr) return;
  const engine::Transform* self = transform();
  spawned_ = dynamic_cast<engine::GameObject*>(
      framework::FrameworkUtility::Instantiate(prefab, self->position(), self->rotation()));
  // The random turn is applied on top of this object's rotation, about the copy's own axes.
  if (spawned_) spawned_->transform()->Rotate(engine::Random::rotation().eulerAngles(), engine::Space::Self);
  if (!audio_) return;
  audio_->SetPlayOnAwake(true);
  // From here on the copy stays even if no sound can be played.
  if (!SpawnSound) return;
  audio_->SetRolloffMode(engine::AudioRolloffMode::Linear);
  audio_->SetClip(SpawnSound.get());
  audio_->SetPitch(engine::Random::Range(SpawnPitch.x, SpawnPitch.y) * engine::Time::timeScale());
  audio_->Play();
}

}  // namespace gameplay
