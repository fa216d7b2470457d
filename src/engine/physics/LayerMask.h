#pragma once
// A set of physics layers as bits (bit n is layer n), and the layer names of assets/layers.json.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }

  static constexpr int kLayerCount = 32;
  // -1 for a name no layer carries.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <typename... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }

  // Reads the names again from layers.json in the assets folder (engine/Assets.h); a missing or
  // damaged file leaves the platform's built-in names and writes one error line.
  static void Reload();
};

}  // namespace engine
