/*
 * Writes a checkpoint to the preferences when the player enters the trigger, and reads it back at
 * Start. The two are linked by restored_at_: Start notes where it put the target, and the first
 * player entry after that is compared with it before anything is saved.
 */
#include "progress/checkpoints/CheckpointSaver.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/SavedKeys.h"

namespace progress {

using engine::PlayerPrefs;

void CheckpointSaver::Start() {
  // SaveScene may have run without a position being stored, so the scene name alone is not enough.
  if (!PlayerPrefs::HasKey(SavedKeys::kCheckpointXKey) || !PlayerPrefs::HasKey(SavedKeys::kCheckpointYKey) ||
      !PlayerPrefs::HasKey(SavedKeys::kCheckpointZKey))
    return;
  if (PlayerPrefs::GetString(SavedKeys::kCheckpointSceneKey) != engine::SceneManager::GetActiveScene().name()) return;
  if (!target) return;
  target->transform()->SetLocalPosition({PlayerPrefs::GetFloat(SavedKeys::kCheckpointXKey),
                                         PlayerPrefs::GetFloat(SavedKeys::kCheckpointYKey),
                                         PlayerPrefs::GetFloat(SavedKeys::kCheckpointZKey)});
  // Read back as a world position, because the trigger check compares world positions.
  restored_at_ = target->transform()->position();
}

void CheckpointSaver::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(GameTags::kPlayer)) return;
  if (restored_at_ && target) {
    // Still on the spot it was put back on (it may have settled onto the floor since).
    const engine::Vector3 offset = target->transform()->position() - *restored_at_;
    const bool sameSpot = offset.x * offset.x + offset.z * offset.z < kSameSpot * kSameSpot;
    // Cleared on the first player entry, so a later one saves even from the same spot.
    restored_at_.reset();
    if (sameSpot) return;
  }
  SaveScene();
  SavePosition();
}

// Start compares this name with the active scene's, so sceneName must match it for a restore.
void CheckpointSaver::SaveScene() { PlayerPrefs::SetString(SavedKeys::kCheckpointSceneKey, sceneName); }

void CheckpointSaver::SavePosition() {
  if (!savePosition || !target) return;
  const engine::Vector3 p = target->transform()->localPosition();
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointXKey, p.x);
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointYKey, p.y + kLift);
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointZKey, p.z);
}

LANTERN_REGISTER(CheckpointSaver) {
  LANTERN_FIELD(savePosition);
  LANTERN_FIELD(target);
  LANTERN_FIELD(sceneName);
  LANTERN_CALLABLE(SaveScene);
  LANTERN_CALLABLE(SavePosition);
}

}  // namespace progress
