#include "engine/scene/SceneLoader.h"

#include "engine/classlib/File.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/scene/FileForm.h"

#include <fmt/core.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kObjectKeys[] = {"name", "tag", "layer", "active", "static", "position", "rotation",
                                       "scale", "components", "children"};
constexpr const char* kComponentKeys[] = {"type", "fields"};
constexpr const char* kSceneKeys[] = {"objects", NavMeshBaker::kBlockKey};

// Resolves the references of one file: paths name the file's own objects, assets go to Resources.
class FileContext : public AssetReadContext {
 public:
  std::vector<GameObject*> roots;

  Object* ResolveObject(std::string_view path, const Type& wanted, std::string& error) override {
    std::string_view p = path;
    if (p.starts_with('/')) p.remove_prefix(1);
    std::string_view class_name;
    if (auto colon = p.find(':'); colon != std::string_view::npos) {
      class_name = p.substr(colon + 1);
      p = p.substr(0, colon);
    }
    std::string_view first = p.substr(0, p.find('/'));
    std::string_view rest = p.size() > first.size() ? p.substr(first.size() + 1) : std::string_view{};
    GameObject* go = nullptr;
    for (GameObject* root : roots) {
      if (root->name() != first) continue;
      Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
      if (t != nullptr) {
        go = t->gameObject();
        break;
      }
    }
    if (go == nullptr) return error = fmt::format("no object '{}' in this file", Debug::Excerpt(p)), nullptr;
    Object* found = go;
    if (!class_name.empty()) {
      const Type* type = Type::Find(class_name);
      found = type ? go->GetComponent(*type) : nullptr;
      if (found == nullptr)
        return error = fmt::format("no {} on '{}'", Debug::Excerpt(class_name), Debug::Excerpt(p)), nullptr;
    } else if (wanted.Is(Component::StaticType())) {
      found = go->GetComponent(wanted);
      if (found == nullptr) return error = fmt::format("no {} on '{}'", wanted.Name(), Debug::Excerpt(p)), nullptr;
    }
    return Fits(found, path, wanted, error);
  }
};

// Builds one file's objects: first every object and component (asleep), then every field.
class Builder {
 public:
  Builder(std::string_view file, bool asset) : file_(file), asset_(asset) {}

  // One game object and its children; nullptr (with a warning) when `j` is not an object.
  GameObject* Build(const json& j, Transform* parent, const std::string& parent_path, std::string default_name,
                    int depth = 0) {
    if (depth >= SceneLoader::kMaxDepth) {
      // Deeper files would overflow the stack here and in every walk of the hierarchy after.
      if (!too_deep_)
        Debug::LogError(fmt::format("{}: {}: objects nested more than {} deep; the deeper ones are skipped", file_,
                                    parent_path.substr(0, parent_path.find('/')), SceneLoader::kMaxDepth));
      too_deep_ = true;
      return nullptr;
    }
    if (!j.is_object()) {
      Warn(parent_path.empty() ? "(top level)" : parent_path, "a game object must be a JSON object; skipped");
      return nullptr;
    }
    std::string name = std::move(default_name);
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string())
        name = it->get<std::string>();
      else
        Warn(parent_path.empty() ? "(top level)" : parent_path, "name: expected a text; skipped");
    }
    // For error lines only (references are resolved through the hierarchy): every name of it kept
    // short, so that the paths of a deep file of long names never fill the memory.
    std::string path = parent_path.empty() ? Debug::Excerpt(name) : parent_path + "/" + Debug::Excerpt(name);

    GameObject* go;
    if (parent != nullptr) {
      go = new GameObject(name);
      go->transform()->SetParent(parent, false);  // under a sleeping parent: asleep too
    } else if (asset_) {
      go = GameObject::CreateAsset(name);
    } else {
      go = new GameObject(name);
      go->SetActive(false);  // woken once the whole file is built
    }

    bool active = true;
    WarnUnknownKeys(j, kObjectKeys, [&](const std::string& what) { Warn(path, what); });
    if (auto it = j.find("tag"); it != j.end()) {
      if (it->is_string())
        go->SetTag(it->get<std::string>());
      else
        Warn(path, "tag: expected a text; skipped");
    }
    if (auto it = j.find("layer"); it != j.end()) {
      if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 31)
        go->SetLayer(it->get<int>());
      else
        Warn(path, "layer: expected a whole number from 0 to 31; skipped");
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean())
        active = it->get<bool>();
      else
        Warn(path, "active: expected true or false; skipped");
    }
    if (auto it = j.find("static"); it != j.end()) {
      if (it->is_boolean())
        go->SetIsStatic(it->get<bool>());
      else
        Warn(path, "static: expected true or false; skipped");
    }
    Transform* t = go->transform();
    ReadPose<Vector3>(j, "position", path, [t](const Vector3& v) { t->SetLocalPosition(v); });
    ReadPose<Quaternion>(j, "rotation", path, [t](const Quaternion& q) { t->SetLocalRotation(q); });
    ReadPose<Vector3>(j, "scale", path, [t](const Vector3& v) { t->SetLocalScale(v); });

    if (parent == nullptr && !asset_)
      root_active_.push_back(active);
    else
      go->SetActive(active);  // the parent sleeps: this records the flag only

    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array())
        Warn(path, "components: expected a list; skipped");
      else
        for (const json& c : *it) AddComponent(go, c, path);
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array())
        Warn(path, "children: expected a list; skipped");
      else
        for (const json& child : *it) Build(child, go->transform(), path, GameObject::kDefaultName, depth + 1);
    }
    if (parent == nullptr) context_.roots.push_back(go);
    return go;
  }

  // Second pass: every object of the file exists, so references resolve in any direction.
  void SetFields() {
    for (const Pending& p : pending_)
      ReadFields(*p.component, *p.fields, &context_,
                 [&](const std::string& what, bool refused) { Report(p.path, what, refused); });
  }

  // Wakes the file as one: every object is active before the first Awake, and Awake and OnEnable
  // then run in file order, depth first.
  void Activate() { World::ActivateTogether(activeRoots()); }

  const std::vector<GameObject*>& roots() const { return context_.roots; }
  // The roots that Activate wakes.
  std::vector<GameObject*> activeRoots() const {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < context_.roots.size(); ++i)
      if (root_active_[i]) out.push_back(context_.roots[i]);
    return out;
  }

 private:
  struct Pending {
    Component* component;
    const json* fields;
    std::string path;
  };

  void Warn(const std::string& path, std::string_view what) const { Report(path, what, false); }
  // A value the field cannot hold is an error; anything else not understood a warning.
  void Report(const std::string& path, std::string_view what, bool refused) const {
    Debug::Write(refused ? LogType::Error : LogType::Warning, fmt::format("{}: {}: {}", file_, path, what));
  }

  template <typename T, typename F>
  void ReadPose(const json& j, const char* key, const std::string& path, F&& apply) {
    auto it = j.find(key);
    if (it == j.end()) return;
    T v{};
    std::string error;
    bool refused = false;
    if (ReadFileForm(*it, v, nullptr, error, refused))
      apply(v);
    else if (refused)
      Report(path, fmt::format("{}: {}; it keeps its default", key, error), true);
    else
      Warn(path, fmt::format("{}: {}; skipped", key, error));
  }

  void AddComponent(GameObject* go, const json& c, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Warn(path, "a component must be {\"type\": class, \"fields\": {...}}; skipped");
      return;
    }
    const std::string& class_name = c["type"].get_ref<const std::string&>();
    const Type* type = Type::Find(class_name);
    if (type == nullptr)
      return Warn(path, fmt::format("unknown class '{}'; component skipped", Debug::Excerpt(class_name)));
    if (!type->Is(Component::StaticType()) || !type->CanCreate())
      return Warn(path, fmt::format("'{}' is not a component class that can be added; skipped", class_name));
    if (type->Is(Transform::StaticType()))
      return Warn(path, "the transform is given by position, rotation and scale; component skipped");
    WarnUnknownKeys(c, kComponentKeys, [&](const std::string& what) { Warn(path, class_name + ": " + what); });
    Component* added = go->AddComponent(*type);  // the object sleeps: nothing wakes yet
    if (added == nullptr) return;
    if (auto it = c.find("fields"); it != c.end()) {
      if (it->is_object())
        pending_.push_back({added, &*it, path});
      else
        Warn(path, fmt::format("{}: fields: expected an object; skipped", class_name));
    }
  }

  std::string file_;
  bool asset_;
  bool too_deep_ = false;
  FileContext context_;
  std::vector<bool> root_active_;
  std::vector<Pending> pending_;
};

}  // namespace

std::optional<nlohmann::json> SceneLoader::ReadJson(const std::filesystem::path& file) {
  std::string text, error;
  if (!File::TryReadData(file, text, error)) {
    Debug::LogError(fmt::format("{}: cannot read the file: {}", file.string(), error));
    return std::nullopt;
  }
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // Not only syntax: a number too large for a double is an error of its own kind. what() starts
    // with the library's own tag; the rest names the line and column, and quotes what it read.
    std::string_view why = e.what();
    if (auto tag = why.find("] "); tag != std::string_view::npos) why.remove_prefix(tag + 2);
    Debug::LogError(fmt::format("{}: not a JSON file: {}", file.string(), Debug::Excerpt(why)));
    return std::nullopt;
  }
}

bool SceneLoader::IsScene(const nlohmann::json& doc, std::string_view file) {
  if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) return true;
  Debug::LogError(fmt::format("{}: not a scene file: expected {{\"objects\": [...]}}", file));
  return false;
}

std::vector<GameObject*> SceneLoader::BuildScene(const nlohmann::json& doc, std::string_view file) {
  if (!IsScene(doc, file)) return {};
  Builder builder(file, false);
  WarnUnknownKeys(doc, kSceneKeys, [&](const std::string& what) { Debug::LogWarning(fmt::format("{}: {}", file, what)); });
  for (const json& j : doc["objects"]) builder.Build(j, nullptr, "", GameObject::kDefaultName);
  builder.SetFields();
  // Agents put themselves on the mesh as they wake.
  NavMeshBaker::BakeScene(doc, file, builder.activeRoots());
  builder.Activate();
  return builder.roots();
}

bool SceneLoader::Load(const std::filesystem::path& file, std::vector<GameObject*>* roots) {
  std::optional<json> doc = ReadJson(file);
  if (!doc || !IsScene(*doc, file.string())) return false;
  std::vector<GameObject*> built = BuildScene(*doc, file.string());
  if (roots) *roots = std::move(built);
  return true;
}

GameObject* SceneLoader::LoadPrefab(const std::filesystem::path& file, std::string name) {
  std::optional<json> doc = ReadJson(file);
  return doc ? BuildPrefab(*doc, file.string(), std::move(name)) : nullptr;
}

GameObject* SceneLoader::BuildPrefab(const nlohmann::json& doc, std::string_view file, std::string name) {
  if (!doc.is_object()) {
    Debug::LogError(fmt::format("{}: not a prefab file: expected one game object {{...}}", file));
    return nullptr;
  }
  Builder builder(file, true);
  GameObject* root = builder.Build(doc, nullptr, "", std::move(name));
  builder.SetFields();
  return root;
}

}  // namespace engine
