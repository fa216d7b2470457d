/*
 * Keeps one list of the scene's markers and turns a random entry into a placement. The list is
 * built on first use and dropped after a scene load, so a marker destroyed in between leaves an
 * empty entry that the picks must allow for. PickRandomPlacement settles the marker first, then
 * scatters the position, then frees and grounds it if a radius is given.
 */
#include "gameplay/damage/SpawnMarker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "gameplay/damage/ColliderRegistry.h"

#include <fmt/format.h>

namespace gameplay {

using engine::Ref;

namespace {

struct MarkerCache {
  // Kept apart from the list being empty, so that a scene without markers is searched once and not
  // on every call.
  bool built = false;
  std::vector<Ref<SpawnMarker>> markers;
  std::vector<SpawnMarker*> tagged;  // scratch of RandomMarkerWithTag
};

MarkerCache& Cache() {
  static MarkerCache cache;
  return cache;
}

SpawnMarker* AnyOf(const std::vector<Ref<SpawnMarker>>& markers) {
  if (markers.empty()) return nullptr;
  // Three markers need an index of 0, 1 or 2, so this relies on the integer Range leaving out its
  // upper bound.
  return markers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(markers.size())))].get();
}

}  // namespace

LANTERN_STATIC_RESET(SpawnMarker) { Cache() = MarkerCache{}; }

LANTERN_REGISTER(SpawnMarker) {
  LANTERN_FIELD(RandomYaw);
  LANTERN_FIELD(RandomRadius);
  LANTERN_FIELD(GroundSnapHeight);
}

const std::vector<Ref<SpawnMarker>>& SpawnMarker::All() {
  MarkerCache& cache = Cache();
  if (!cache.built) {
    cache.built = true;
    cache.tagged.reserve(kTagScratchCapacity);
    for (SpawnMarker* marker : FindObjectsOfType<SpawnMarker>()) cache.markers.emplace_back(marker);
    CallAfterEverySceneLoad(&SpawnMarker::ClearCache);
  }
  return cache.markers;
}

void SpawnMarker::ClearCache() {
  MarkerCache& cache = Cache();
  cache.built = false;
  cache.markers.clear();
}

SpawnMarker* SpawnMarker::RandomMarker() { return AnyOf(All()); }

SpawnMarker* SpawnMarker::RandomMarkerWithTag(std::string_view tag) {
  // Shared scratch space, so that a pick need not allocate a new list; its plain pointers are good
  // only within this call, which is why it is emptied first.
  std::vector<SpawnMarker*>& tagged = Cache().tagged;
  tagged.clear();
  for (const Ref<SpawnMarker>& marker : All())
    if (marker && marker->CompareTag(tag)) tagged.push_back(marker.get());
  if (tagged.empty()) return nullptr;
  if (tagged.size() == 1) return tagged.front();
  return tagged[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tagged.size())))];
}

std::optional<SpawnPlacement> SpawnMarker::PickRandomPlacement(std::string_view tag, float radius) {
  if (All().empty()) return std::nullopt;
  SpawnMarker* marker = nullptr;
  if (tag.empty()) {
    marker = RandomMarker();
  } else {
    marker = RandomMarkerWithTag(tag);
    // An unknown tag does not stop the respawn: it warns and falls back to the whole list.
    if (marker == nullptr) {
      engine::Debug::LogWarning(fmt::format(kUnknownTagWarningFormat, tag));
      marker = RandomMarker();
    }
  }
  // The list was not empty, so a null here means that the entry drawn has been destroyed.
  if (marker == nullptr) {
    engine::Debug::LogError(tag.empty() ? std::string(kMissingMarkerError)
                                        : fmt::format(kMissingTaggedMarkerErrorFormat, tag));
    return std::nullopt;
  }

  SpawnPlacement placement(marker->transform()->position(), marker->transform()->rotation());
  if (marker->RandomRadius > 0) {
    // Only x and z are used, so the height stays: a RandomRadius of 4 and a sample of (0.5, -0.3,
    // 0.2) move the position by 2 in x and 0.8 in z.
    const engine::Vector3 offset = engine::Random::insideUnitSphere() * marker->RandomRadius;
    placement.Position.x += offset.x;
    placement.Position.z += offset.z;
  }
  if (radius != 0) {
    if (!SpawnPlacement::TryFindFreePosition(placement, kFreePositionAttempts, radius)) return std::nullopt;
    SpawnPlacement::DropToGround(placement, radius, marker->GroundSnapHeight);
  }
  // Replaces the marker's whole rotation, its pitch and roll included.
  if (marker->RandomYaw) placement.Rotation = engine::Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0);
  return placement;
}

}  // namespace gameplay
