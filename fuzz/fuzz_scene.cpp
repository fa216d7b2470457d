// Scene files: any JSON document built as a scene, woken and played a few frames with input, then
// ended. A file the loader refuses is one error line; whatever it builds, with the game's classes
// and whatever fields it leaves unset, must survive its frames and its end.

#include "FuzzHarness.h"
#include "FuzzPlay.h"

#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Folder();
  lantern_fuzz::Fresh();
  nlohmann::json doc = nlohmann::json::parse(lantern_fuzz::Text(data, size), nullptr, false);
  if (doc.is_discarded()) return 0;
  lantern_fuzz::PlayThenEnd(engine::SceneLoader::BuildScene(doc, "fuzz.json"));
  return 0;
}
