// Prefab files: any JSON document built as a prefab, then copied into the scene as Instantiate
// does, which wakes the copy; the copy is played a few frames with input, then ended.

#include "FuzzHarness.h"
#include "FuzzPlay.h"

#include "engine/core/Object.h"
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Folder();
  lantern_fuzz::Fresh();
  nlohmann::json doc = nlohmann::json::parse(lantern_fuzz::Text(data, size), nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::GameObject* prefab = engine::SceneLoader::BuildPrefab(doc, "fuzz.prefab", "Fuzz");
  if (prefab == nullptr) return 0;
  lantern_fuzz::PlayThenEnd({engine::Object::Instantiate(prefab)});
  return 0;
}
