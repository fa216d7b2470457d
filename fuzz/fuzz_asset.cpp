// Asset files (.asset): any bytes as a resources file, loaded as a game object refers to it. The
// probe asset has a field of every kind; a file that names itself is cut off at the reference.

#include "FuzzHarness.h"

#include "engine/scene/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::WriteFile("resources/probe.asset", lantern_fuzz::Text(data, size));
  lantern_fuzz::Fresh();
  engine::Resources::Load("probe");
  return 0;
}
