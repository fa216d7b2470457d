// The layer names (assets/layers.json): any bytes as the file, read as the first name asked for
// reads it. Whatever it holds, every name found must lead back to its layer.

#include "FuzzHarness.h"

#include "engine/physics/LayerMask.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::WriteFile("layers.json", lantern_fuzz::Text(data, size));
  lantern_fuzz::Fresh();
  for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) {
    const std::string name = engine::LayerMask::LayerToName(layer);
    if (name.empty()) continue;
    const int found = engine::LayerMask::NameToLayer(name);
    // Two layers may share a name: the first of them answers.
    lantern_fuzz::Fail(found < 0 || found > layer || engine::LayerMask::LayerToName(found) != name);
  }
  engine::LayerMask::GetMask("Default", "Player", "");
  return 0;
}
