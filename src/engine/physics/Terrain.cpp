/*
 * Keeps one list of enabled terrains, in the order they were enabled, and samples heights from a
 * terrain's data. The front of the list is the active terrain, so disabling or destroying it hands
 * the role to the next.
 */
#include "engine/physics/Terrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

#include <algorithm>
#include <vector>

namespace engine {

LANTERN_REGISTER(engine::Terrain) { t.Field("terrainData", &Terrain::data_); }

namespace {
// Never freed: terrains destroyed while the program ends still take themselves off the list.
std::vector<Terrain*>& Active() {
  static auto* list = new std::vector<Terrain*>();
  return *list;
}
}  // namespace

LANTERN_STATIC_RESET(Terrain) { Active().clear(); }

Terrain::~Terrain() {
  auto& l = Active();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Terrain::LifecycleEnable() { Active().push_back(this); }

void Terrain::LifecycleDisable() {
  auto& l = Active();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Terrain* Terrain::activeTerrain() { return Active().empty() ? nullptr : Active().front(); }

float Terrain::SampleHeight(const Vector3& worldPosition) const {
  const TerrainData* d = data_.get();
  if (d == nullptr) return 0;
  // Only the position is taken off, not rotation or scale: at x 100 with size 1000, world x 350
  // samples at 0.25.
  Vector3 local = worldPosition - transform()->position();
  Vector3 size = d->size();
  return d->GetInterpolatedHeight(local.x / size.x, local.z / size.z);
}

}  // namespace engine
