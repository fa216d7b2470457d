#pragma once
// A terrain in the scene: its data placed at the object's position (the terrain's corner).

#include "engine/core/SwitchableComponent.h"
#include "engine/core/Ref.h"
#include "engine/physics/TerrainData.h"

namespace engine {

class Terrain : public SwitchableComponent {
  LANTERN_OBJECT(Terrain, SwitchableComponent)

  ~Terrain() override;

  // The first terrain enabled on an active object, or null.
  static Terrain* activeTerrain();

  TerrainData* terrainData() const { return data_.get(); }
  void SetTerrainData(TerrainData* d) { data_ = d; }
  // The terrain's height under a world position, relative to the terrain's own position; 0 off
  // the terrain's data or without heights.
  float SampleHeight(const Vector3& worldPosition) const;

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;

 private:
  Ref<TerrainData> data_;
};

}  // namespace engine
