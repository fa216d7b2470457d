/*
 * Builds terrain data from JSON and answers blocks of layer weights and interpolated heights from
 * it. Text is parsed and handed to FromJson, which checks each part into locals and stops at the
 * first problem with one error line. Both grids are flat arrays whose lengths are checked against
 * the stored dimensions, and the two getters rely on that when they index them.
 */
#include "engine/physics/TerrainData.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

LANTERN_REGISTER(engine::TerrainData) {}

namespace {

bool ReadInt(const nlohmann::json& j, const char* key, int& out, std::string& error) {
  // A missing key counts as success and leaves the caller's initial value, here 0, in place.
  if (!j.contains(key)) return true;
  if (!j[key].is_number_integer() || j[key].get<long long>() < 0 || j[key].get<long long>() > 4096)
    return error = std::string("'") + key + "' must be a whole number 0..4096", false;
  out = j[key].get<int>();
  return true;
}

bool ReadFloats(const nlohmann::json& j, const char* key, size_t count, std::vector<float>& out, std::string& error) {
  // Missing data becomes zeros of the full count, so later indexing works as if the list had been
  // given.
  if (!j.contains(key)) {
    out.assign(count, 0.0f);
    return true;
  }
  const nlohmann::json& a = j[key];
  if (!a.is_array() || a.size() != count)
    return error = std::string("'") + key + "' must be a list of " + std::to_string(count) + " numbers", false;
  out.clear();
  for (const auto& v : a) {
    if (!v.is_number()) return error = std::string("'") + key + "' holds something that is not a number", false;
    out.push_back(v.get<float>());
  }
  return true;
}

}  // namespace

TerrainData* TerrainData::FromJsonText(std::string_view text, std::string_view source) {
  // The last argument turns exceptions off: bad text comes back as a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Debug::LogError("Terrain data " + std::string(source) + ": not valid JSON");
    return nullptr;
  }
  return FromJson(j, source);
}

TerrainData* TerrainData::FromJson(const nlohmann::json& j, std::string_view source) {
  std::string error;
  auto fail = [&](const std::string& why) -> TerrainData* {
    Debug::LogError("Terrain data " + std::string(source) + ": " + why);
    return nullptr;
  };
  if (!j.is_object()) return fail("expected an object");
  Vector3 size{1000, 600, 1000};
  if (j.contains("size")) {
    const auto& s = j["size"];
    if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number())
      return fail("'size' must be [x, y, z]");
    size = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
    // Written as negated comparisons so that NaN fails too. A y of 0 is accepted and gives a flat
    // terrain, while x and z must be above 0 because heights are looked up by dividing by them.
    if (!(size.x > 0) || !(size.z > 0) || !(size.y >= 0)) return fail("'size' must be positive");
  }
  int width = 0, height = 0, resolution = 0;
  if (!ReadInt(j, "alphamapWidth", width, error) || !ReadInt(j, "alphamapHeight", height, error) ||
      !ReadInt(j, "heightmapResolution", resolution, error))
    return fail(error);
  std::vector<SplatPrototype> splats;
  if (j.contains("splatPrototypes")) {
    if (!j["splatPrototypes"].is_array()) return fail("'splatPrototypes' must be a list");
    for (const auto& p : j["splatPrototypes"]) {
      if (!p.is_object() || !p.contains("texture") || !p["texture"].is_string())
        return fail("each splat prototype needs a 'texture' name");
      splats.push_back({p["texture"].get<std::string>()});
    }
  }
  std::vector<float> alphamaps, heights;
  // The splat list has to be read before this, as its length is the layer count: a 2 by 2 alphamap
  // with 3 layers needs exactly 12 weights. The cast comes first so the product is computed in
  // size_t.
  if (!ReadFloats(j, "alphamaps", static_cast<size_t>(width) * height * splats.size(), alphamaps, error) ||
      !ReadFloats(j, "heights", static_cast<size_t>(resolution) * resolution, heights, error))
    return fail(error);
  // Created only after the last check, so no failure path has an object to clean up.
  auto* d = new TerrainData();
  d->SetName(std::string(source));
  d->size_ = size;
  d->alphamap_width_ = width;
  d->alphamap_height_ = height;
  d->splats_ = std::move(splats);
  d->alphamaps_ = std::move(alphamaps);
  d->heightmap_resolution_ = resolution;
  d->heights_ = std::move(heights);
  return d;
}

Alphamaps TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > alphamap_width_ || y + height > alphamap_height_)
    throw ArgumentException("Trying to access out-of-bounds terrain alphamap information.");
  Alphamaps out;
  out.width = width;
  out.height = height;
  out.layers = alphamapLayers();
  out.weights.reserve(static_cast<size_t>(width) * height * out.layers);
  // Copies in the order Alphamaps indexes by: row, column, then layer. With a map 4 wide and 3
  // layers, row 1, column 2 starts at (1 * 4 + 2) * 3 = 18.
  for (int row = y; row < y + height; ++row)
    for (int col = x; col < x + width; ++col)
      for (int l = 0; l < out.layers; ++l)
        out.weights.push_back(alphamaps_[(static_cast<size_t>(row) * alphamap_width_ + col) * out.layers + l]);
  return out;
}

float TerrainData::GetInterpolatedHeight(float x01, float z01) const {
  // Fewer than two points per side leave no cell to interpolate in, and this also covers a terrain
  // without heights.
  if (heightmap_resolution_ < 2) return 0;
  // Positions past an edge take the edge's height. With 5 points per side, 0.3 becomes 1.2:
  // between points 1 and 2, a fifth of the way.
  float fx = Mathf::Clamp01(x01) * (heightmap_resolution_ - 1), fz = Mathf::Clamp01(z01) * (heightmap_resolution_ - 1);
  int x0 = static_cast<int>(fx), z0 = static_cast<int>(fz);
  // At exactly 1 the lower point is already the last one, so the upper index is held there instead
  // of running off the grid.
  int x1 = std::min(x0 + 1, heightmap_resolution_ - 1), z1 = std::min(z0 + 1, heightmap_resolution_ - 1);
  float tx = fx - x0, tz = fz - z0;
  auto h = [&](int x, int z) { return heights_[static_cast<size_t>(z) * heightmap_resolution_ + x]; };
  float a = Mathf::Lerp(h(x0, z0), h(x1, z0), tx), b = Mathf::Lerp(h(x0, z1), h(x1, z1), tx);
  return Mathf::Lerp(a, b, tz) * size_.y;
}

}  // namespace engine
