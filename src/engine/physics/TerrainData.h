#pragma once
// A terrain's data: its size, the texture layers painted over it (alphamaps: per cell one weight
// per layer) with the texture of each layer, and optionally a height grid. Read from a small JSON
// description:
//   {"size": [x, y, z], "alphamapWidth": w, "alphamapHeight": h,
//    "splatPrototypes": [{"texture": "Grass"}, ...],
//    "alphamaps": [w * h * layers weights, row by row (z), then column (x), then layer],
//    "heightmapResolution": n, "heights": [n * n values 0..1, row by row]}
// alphamaps and heights may be left out (zero weights, a flat terrain).

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SplatPrototype {
  std::string texture;  // the texture's name
};

// A block of alphamap weights indexed [y, x, layer], as GetAlphamaps returns it.
struct Alphamaps {
  int height = 0, width = 0, layers = 0;
  std::vector<float> weights;
  float operator()(int y, int x, int layer) const {
    return weights[(static_cast<size_t>(y) * width + x) * layers + layer];
  }
};

class TerrainData : public Object {
  LANTERN_OBJECT(TerrainData, Object)

  TerrainData() = default;

  // nullptr with one error line naming `source` when the description is not usable.
  static TerrainData* FromJson(const nlohmann::json& j, std::string_view source);
  static TerrainData* FromJsonText(std::string_view text, std::string_view source);

  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }
  int alphamapWidth() const { return alphamap_width_; }
  int alphamapHeight() const { return alphamap_height_; }
  int alphamapLayers() const { return static_cast<int>(splats_.size()); }
  const std::vector<SplatPrototype>& splatPrototypes() const { return splats_; }
  // Throws ArgumentException when the block reaches outside the alphamap.
  Alphamaps GetAlphamaps(int x, int y, int width, int height) const;

  int heightmapResolution() const { return heightmap_resolution_; }
  // Height (0..size.y) at a point given in 0..1 across the terrain, bilinear between grid points.
  float GetInterpolatedHeight(float x01, float z01) const;

 private:
  Vector3 size_{1000, 600, 1000};
  int alphamap_width_ = 0;
  int alphamap_height_ = 0;
  std::vector<SplatPrototype> splats_;
  std::vector<float> alphamaps_;  // [y][x][layer]
  int heightmap_resolution_ = 0;
  std::vector<float> heights_;  // [z][x], 0..1
};

}  // namespace engine
