/*
 * Turns a JSON asset file into a live object of the class that the file names. LoadFile reads the
 * document, looks up the class, has CreateInstance make the object, then fills in its name and
 * fields; a static initialiser hands LoadFile to Resources for the file extension. A failure
 * before the object exists returns null, while a later one is only logged and the object still
 * comes back.
 */
#include "engine/scene/ScriptableObject.h"

#include "engine/core/Debug.h"
#include "engine/reflection/ObjectCast.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kKeys[] = {"type", "name", "fields"};

}  // namespace

LANTERN_REGISTER(ScriptableObject) {}

ScriptableObject* ScriptableObject::CreateInstance(const Type& type) {
  if (!type.Is(StaticType()) || !type.CanCreate()) return nullptr;
  Object* made = type.Create();
  auto* asset = ObjectCast<ScriptableObject>(made);
  // Nothing else has been given the object here, so a failed cast has to free it.
  if (asset == nullptr) delete made;
  return asset;
}

Object* ScriptableObject::LoadFile(const std::filesystem::path& file, const std::string& name) {
  const std::string where = file.string();
  std::optional<json> doc = SceneLoader::ReadJson(file);
  if (!doc) return nullptr;
  if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
    Debug::LogError(fmt::format("{}: not an asset file: expected {{\"type\": class, \"fields\": {{...}}}}", where));
    return nullptr;
  }
  // A reference into doc, not a copy: doc must stay alive and keep this value while it is used.
  const std::string& class_name = (*doc)["type"].get_ref<const std::string&>();
  const Type* type = Type::Find(class_name);
  ScriptableObject* asset = type ? CreateInstance(*type) : nullptr;
  if (asset == nullptr) {
    Debug::LogError(fmt::format("{}: '{}' is not a class of assets that can be made", where, Debug::Excerpt(class_name)));
    return nullptr;
  }
  auto warn = [&where](const std::string& what) { Debug::LogWarning(fmt::format("{}: {}", where, what)); };
  WarnUnknownKeys(*doc, kKeys, warn);

  // The caller's name goes in first, so a missing or non-text "name" key still leaves the object
  // named.
  asset->SetName(name);
  if (auto it = doc->find("name"); it != doc->end()) {
    if (it->is_string())
      asset->SetName(it->get<std::string>());
    else
      warn("name: expected a text; skipped");
  }
  if (auto it = doc->find("fields"); it != doc->end()) {
    if (it->is_object()) {
      AssetReadContext context;
      ReadFields(*asset, *it, &context, [&where](const std::string& what, bool refused) {
        Debug::Write(refused ? LogType::Error : LogType::Warning, fmt::format("{}: {}", where, what));
      });
    } else {
      warn("fields: expected an object; skipped");
    }
  }
  return asset;
}

// The comma expression runs RegisterLoader during static initialisation and yields true for the
// constant to hold.
[[maybe_unused]] static const bool kLoader = (Resources::RegisterLoader(ScriptableObject::kFileExtension,
                                                                        &ScriptableObject::LoadFile),
                                              true);

}  // namespace engine
