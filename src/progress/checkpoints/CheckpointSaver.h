#pragma once
// Where the player stood and which scene was played: SaveScene and SavePosition store them (the
// player walking into the saver's trigger runs both, and scenes may send either by name), and the
// next start of that same scene puts the target back there. The main menu's continue button loads
// the stored scene.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace progress {

class CheckpointSaver : public engine::Behaviour {
  LANTERN_OBJECT(CheckpointSaver, engine::Behaviour)

  // Added to the stored height, so a restored player stands clear of the floor.
  static constexpr float kLift = 0.11f;
  // Horizontal distance within which a restored target counts as not having moved.
  static constexpr float kSameSpot = 0.01f;

  bool savePosition = false;
  engine::Ref<engine::GameObject> target;
  std::string sceneName;

  // Restores only when the stored checkpoint scene is the scene now playing, so a position saved
  // in one level never moves the player of another.
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void SaveScene();
  void SavePosition();

 private:
  // Where Start put the target. A target restored inside the trigger enters it at once; saving
  // then would store the lifted height and lift it again, a little higher on every continue.
  std::optional<engine::Vector3> restored_at_;
};

}  // namespace progress
