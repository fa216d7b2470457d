// Text presets: any text read as a preset of the framework's classes.

#include "FuzzHarness.h"

#include "engine/scene/TextAsset.h"
#include "framework/PresetLoader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Fresh();
  framework::PresetLoader preset;
  engine::TextAsset asset(std::string(lantern_fuzz::Text(data, size)), "fuzz");
  preset.LoadFromTextAsset(&asset);
  return 0;
}
