#pragma once
// A place in the level where respawned objects may appear. Markers hand out placements at their
// own pose, optionally turned to a random yaw, scattered within a radius and dropped onto the
// ground; respawners pick one at random, all markers or those of one tag.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "gameplay/damage/SpawnPlacement.h"

#include <optional>
#include <string_view>
#include <vector>

namespace gameplay {

class SpawnMarker : public engine::Behaviour {
  LANTERN_OBJECT(SpawnMarker, engine::Behaviour)

  static constexpr int kFreePositionAttempts = 1000;
  static constexpr size_t kTagScratchCapacity = 50;
  static constexpr const char* kUnknownTagWarningFormat =
      "SpawnMarker: no spawn marker has the tag '{}'; a marker of any tag is used";
  static constexpr const char* kMissingMarkerError = "SpawnMarker: a spawn marker no longer exists";
  static constexpr const char* kMissingTaggedMarkerErrorFormat =
      "SpawnMarker: a spawn marker with the tag '{}' no longer exists";

  // Settings.
  bool RandomYaw = false;    // placements turn to a random yaw instead of the marker's rotation
  float RandomRadius = 0;    // placements move sideways at random within it; 0: not at all
  float GroundSnapHeight = 2.5f;  // the ground is searched from this far above, over twice as far

  // Every marker of the scene, listed on first use; cleared at every scene load.
  static const std::vector<engine::Ref<SpawnMarker>>& All();
  static void ClearCache();
  // Null when there is none; may answer a listed marker that has been destroyed since (null too).
  static SpawnMarker* RandomMarker();
  static SpawnMarker* RandomMarkerWithTag(std::string_view tag);
  // A placement at a random marker (of the tag, when one is given and some marker has it). A radius
  // other than 0 looks for a free spot of that radius near the marker and drops it to the ground.
  static std::optional<SpawnPlacement> PickRandomPlacement(std::string_view tag, float radius);
  static std::optional<SpawnPlacement> PickRandomPlacement(std::string_view tag = {}) {
    return PickRandomPlacement(tag, 0);
  }
  static std::optional<SpawnPlacement> PickRandomPlacement(float radius) { return PickRandomPlacement({}, radius); }
};

}  // namespace gameplay
