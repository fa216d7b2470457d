#include "engine/scene/Resources.h"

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
  std::ifstream in(file, std::ios::binary);
  std::ostringstream data;
  data << in.rdbuf();
  if (!in) {
    Debug::LogError(fmt::format("{}: cannot read the file", file.string()));
    return nullptr;
  }
  return new TextAsset(data.str(), name);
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
};
State& S() {
  static State s;
  return s;
}

// The lexical part of the check; links are caught once the file is found.
bool StaysInside(std::string_view path) {
  if (path.starts_with('/')) return false;
  fs::path p(path);
  return std::none_of(p.begin(), p.end(), [](const fs::path& step) { return step == ".."; });
}

bool Inside(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  fs::path r = fs::canonical(root, ec);
  if (ec) return false;
  fs::path f = fs::canonical(file, ec);
  if (ec) return false;
  auto [at_root, at_file] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
  return at_root == r.end();
}

void Refuse(std::string_view path) {
  if (S().refused.emplace(path).second)
    Debug::LogWarning(fmt::format("Resources.Load: '{}' leaves the resources folder; refused", path));
}

Object* LoadFile(const fs::path& file, const std::string& name, Resources::Loader loader) {
  auto& cache = S().cache;
  std::string key = file.lexically_normal().string();
  if (auto it = cache.find(key); it != cache.end()) {
    if (it->second.failed) return nullptr;
    if (Object* o = it->second.asset.get()) return o;  // else destroyed since: load afresh
  }
  Object* made = loader(file, name);
  cache[key] = Cached{Ref<Object>(made), made == nullptr};
  return made;
}

// An asset, or for a component class the component of a prefab's root.
Object* AsClass(Object* asset, const Type* type) {
  if (asset == nullptr || type == nullptr || asset->GetType().Is(*type)) return asset;
  if (auto* go = dynamic_cast<GameObject*>(asset); go && type->Is(Component::StaticType()))
    return go->GetComponent(*type);
  return nullptr;
}

Object* Find(std::string_view path, const Type* type) {
  if (path.empty()) return nullptr;
  if (!StaysInside(path)) {
    Refuse(path);
    return nullptr;
  }
  fs::path root = Resources::Root();
  for (auto& [extension, loader] : Loaders()) {
    fs::path file = root / (std::string(path) + extension);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    if (!Inside(root, file)) {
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
