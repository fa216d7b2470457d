// Scene files: any JSON document built as a scene, woken and stepped a frame. A file the loader
// refuses is one error line; whatever it builds must survive its first frame.

#include "FuzzHarness.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Folder();
  lantern_fuzz::Fresh();
  nlohmann::json doc = nlohmann::json::parse(lantern_fuzz::Text(data, size), nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::SceneLoader::BuildScene(doc, "fuzz.json");
  engine::Application::Step();
  return 0;
}
