// The game's physics settings (assets/physics.json): any bytes as the file, put into the engine as
// a run puts them before its first scene.

#include "FuzzHarness.h"

#include "lantern/PhysicsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::WriteFile(lantern_app::kPhysicsSettingsFile, lantern_fuzz::Text(data, size));
  lantern_fuzz::Fresh();
  lantern_app::ApplyPhysicsSettings();
  return 0;
}
