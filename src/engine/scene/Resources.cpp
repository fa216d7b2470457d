#include "engine/scene/Resources.h"

#include "engine/classlib/File.h"
#include "engine/scene/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneLoader.h"
#include "engine/core/Statics.h"
#include "engine/scene/TextAsset.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

Object* LoadText(const fs::path& file, const std::string& name) {
  std::string data, error;
  if (!File::TryReadData(file, data, error)) {
    Debug::LogError(fmt::format("{}: cannot read the file: {}", file.string(), error));
    return nullptr;
  }
  return new TextAsset(std::move(data), name);
}

Object* LoadPrefab(const fs::path& file, const std::string& name) { return SceneLoader::LoadPrefab(file, name); }

std::vector<std::pair<std::string, Resources::Loader>>& Loaders() {
  static std::vector<std::pair<std::string, Resources::Loader>> table = {
      {".txt", &LoadText}, {".json", &LoadText}, {".bytes", &LoadText}, {".prefab", &LoadPrefab}};
  return table;
}

struct Cached {
  Ref<Object> asset;
  bool failed = false;  // a file that would not load is not read again (nor reported again)
};

struct State {
  std::map<std::string, Cached, std::less<>> cache;  // by file
  std::set<std::string, std::less<>> refused;        // paths already reported
  // The files being made right now, outermost first: a prefab that refers to itself, directly or
  // through others, would otherwise load itself again without end.
  std::vector<std::string> loading;
};
State& S() {
  static State s;
  return s;
}

void Refuse(std::string_view path) {
  if (S().refused.emplace(path).second)
    Debug::LogWarning(fmt::format("Resources.Load: '{}' leaves the resources folder; refused", Debug::Excerpt(path)));
}

// The loads under way, outermost first, for as long as one asset is made.
class LoadingScope {
 public:
  explicit LoadingScope(std::string key) { S().loading.push_back(std::move(key)); }
  ~LoadingScope() { S().loading.pop_back(); }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};

// "props/A.prefab -> props/B.prefab -> props/A.prefab": the loads from the first time `key` was
// entered back to it, as paths in the resources folder.
std::string Chain(const std::vector<std::string>& loading, const std::string& key) {
  fs::path root = Resources::Root().lexically_normal();
  std::string chain;
  for (auto it = std::find(loading.begin(), loading.end(), key); it != loading.end(); ++it)
    chain += fs::path(*it).lexically_relative(root).generic_string() + " -> ";
  return chain + fs::path(key).lexically_relative(root).generic_string();
}

Object* LoadFile(const fs::path& file, const std::string& name, Resources::Loader loader) {
  State& s = S();
  std::string key = file.lexically_normal().string();
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    if (it->second.failed) return nullptr;
    if (Object* o = it->second.asset.get()) return o;  // else destroyed since: load afresh
  }
  if (std::find(s.loading.begin(), s.loading.end(), key) != s.loading.end()) {
    Debug::LogError(fmt::format("{}: the file refers back to itself through {}; that reference is left empty",
                                file.string(), Chain(s.loading, key)));
    return nullptr;  // not cached: the outer load is still making it
  }
  Object* made;
  {
    LoadingScope loading(key);
    made = loader(file, name);
  }
  s.cache[key] = Cached{Ref<Object>(made), made == nullptr};
  return made;
}

// An asset, or for a component class the component of a prefab's root.
Object* AsClass(Object* asset, const Type* type) {
  if (asset == nullptr || type == nullptr || asset->GetType().Is(*type)) return asset;
  if (auto* go = ObjectCast<GameObject>(asset); go && type->Is(Component::StaticType()))
    return go->GetComponent(*type);
  return nullptr;
}

Object* Find(std::string_view path, const Type* type) {
  if (path.empty()) return nullptr;
  if (!Assets::StaysInside(path)) {
    Refuse(path);
    return nullptr;
  }
  fs::path root = Resources::Root();
  for (auto& [extension, loader] : Loaders()) {
    fs::path file = root / (std::string(path) + extension);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    if (!Assets::LiesWithin(root, file)) {
      Refuse(path);
      return nullptr;
    }
    if (Object* found = AsClass(LoadFile(file, file.stem().string(), loader), type)) return found;
  }
  return nullptr;
}

}  // namespace

Object* Resources::Load(std::string_view path) { return Find(path, nullptr); }
Object* Resources::Load(std::string_view path, const Type& type) { return Find(path, &type); }

void Resources::RegisterLoader(std::string extension, Loader loader) {
  auto& table = Loaders();
  for (auto& entry : table)
    if (entry.first == extension) {
      entry.second = loader;
      return;
    }
  table.emplace_back(std::move(extension), loader);
}

fs::path Resources::Root() { return Assets::Root() / kFolder; }

LANTERN_STATIC_RESET(Resources) { S() = State{}; }

}  // namespace engine
