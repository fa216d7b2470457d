#include "engine/scene/SceneManager.h"

#include "engine/scene/Assets.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneLoader.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <fmt/core.h>

#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Entry {
  std::string name;
  std::string path;  // as listed
  fs::path file;
  bool confined = false;  // named by build.json: must stay in the assets folder
  bool refused = false;   // it leaves the folder; kept so that the build indices after it hold
};

struct Request {
  int index;
  std::shared_ptr<AsyncOperation> op;  // null for LoadScene
  std::shared_ptr<const json> doc;     // read at the first end of frame (asynchronous loads)
};

struct State {
  bool listed = false;  // the build list has been read or set
  std::vector<Entry> build;
  Scene active;
  std::vector<Request> queue;
};

State& S() {
  static State s;
  return s;
}

Entry MakeEntry(const fs::path& listed) {
  return Entry{listed.stem().string(), listed.generic_string(), Assets::Root() / listed};
}

std::vector<Entry> ReadBuildList() {
  fs::path file = Assets::Root() / SceneManager::kBuildListFile;
  std::optional<json> doc = SceneLoader::ReadJson(file);
  if (!doc) return {};
  if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
    Debug::LogError(fmt::format("{}: not a build list: expected {{\"scenes\": [\"scenes/name.json\", ...]}}", file.string()));
    return {};
  }
  std::vector<Entry> out;
  const json& scenes = (*doc)["scenes"];
  for (size_t entry = 0; entry < scenes.size(); ++entry) {
    const json& j = scenes[entry];
    if (j.is_string()) {
      const std::string& listed = j.get_ref<const std::string&>();
      Entry e = MakeEntry(listed);
      e.confined = true;
      e.refused = !Assets::StaysInside(listed);
      if (e.refused)
        Debug::LogError(fmt::format("{}: scene '{}' leaves the assets folder; refused", file.string(),
                                    Debug::Excerpt(listed)));
      out.push_back(std::move(e));
    } else
      // Named by its kind: the value itself may be huge or nested without end.
      Debug::LogWarning(
          fmt::format("{}: a scene must be a path to its file; entry {} ({}) skipped", file.string(), entry, j.type_name()));
  }
  return out;
}

const std::vector<Entry>& Build() {
  State& s = S();
  if (!s.listed) {
    s.listed = true;
    s.build = ReadBuildList();
  }
  return s.build;
}

bool CheckIndex(int index) {
  int count = static_cast<int>(Build().size());
  if (index >= 0 && index < count) return true;
  Debug::LogError(fmt::format("Cannot load the scene of build index {}: the build list has {} scene{}", index,
                              count, count == 1 ? "" : "s"));
  return false;
}

int IndexOrError(std::string_view scene) {
  int index = SceneManager::GetBuildIndex(scene);
  if (index < 0)
    Debug::LogError(fmt::format("Cannot load scene '{}': it is not in the build list ({})", Debug::Excerpt(scene),
                                (Assets::Root() / SceneManager::kBuildListFile).string()));
  return index;
}

// The scene's file as a checked document, or null after an error line.
std::shared_ptr<const json> ReadScene(int index) {
  const Entry& e = Build()[index];
  // A link may still lead out of the folder: checked on the file that is there now.
  std::error_code ec;
  if (e.refused || (e.confined && fs::exists(e.file, ec) && !Assets::LiesWithin(Assets::Root(), e.file))) {
    Debug::LogError(fmt::format("Cannot load the scene of build index {}: '{}' leaves the assets folder", index,
                                Debug::Excerpt(e.path)));
    return nullptr;
  }
  std::optional<json> doc = SceneLoader::ReadJson(e.file);
  if (!doc || !SceneLoader::IsScene(*doc, e.file.string())) return nullptr;
  return std::make_shared<const json>(std::move(*doc));
}

void DestroyScene(int scene) {
  // OnDestroy may make objects, which land in the scene being closed: take those as well.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<GameObject*> roots;
    for (GameObject* g : World::Objects())
      if (g->IsAlive() && g->transform()->parent() == nullptr && g->scene() == scene) roots.push_back(g);
    if (roots.empty()) return;
    for (GameObject* g : roots) Object::DestroyImmediate(g);
  }
}

// Closes the active scene and opens the one of the build list's entry `index` from its document.
void Switch(int index, const json& doc) {
  State& s = S();
  DestroyScene(World::activeScene());
  World::SetActiveScene(World::NewSceneId());
  const Entry& e = Build()[index];
  s.active = Scene(e.name, e.path, index);
  Time::state().level_load_time = Time::time();
  SceneLoader::BuildScene(doc, e.file.string());
  World::ForEachActiveBehaviour(
      [index](Behaviour* b) { SafeCall(b, "OnLevelWasLoaded", [b, index] { b->OnLevelWasLoaded(index); }); });
  Scene loaded = s.active;
  SafeCall(nullptr, "sceneLoaded", [&loaded] { SceneManager::sceneLoaded(loaded); });
}

}  // namespace

void SceneManager::EndOfFrame() {
  State& s = S();
  // Requests made while this runs (by an Awake of the new scene) wait for the next frame.
  size_t pending = s.queue.size();
  while (pending > 0) {
    Request r = s.queue.front();
    if (r.op && !r.doc) {
      r.doc = ReadScene(r.index);
      if (r.doc) {
        r.op->progress_ = 0.9f;
        s.queue.front().doc = r.doc;
        return;  // shown at the end of a later frame; those behind it wait
      }
    } else if (r.op && !r.op->allow_scene_activation_) {
      return;
    }
    s.queue.erase(s.queue.begin());
    --pending;
    if (!r.doc) r.doc = r.op ? nullptr : ReadScene(r.index);
    if (r.doc) Switch(r.index, *r.doc);
    if (r.op) {
      r.op->progress_ = 1;
      r.op->done_ = true;
    }
  }
}

void SceneManager::LoadScene(int buildIndex) {
  if (CheckIndex(buildIndex)) S().queue.push_back(Request{buildIndex, nullptr, nullptr});
}

void SceneManager::LoadScene(std::string_view scene) {
  if (int index = IndexOrError(scene); index >= 0) S().queue.push_back(Request{index, nullptr, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!CheckIndex(buildIndex)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  S().queue.push_back(Request{buildIndex, op, nullptr});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view scene) {
  int index = IndexOrError(scene);
  return index >= 0 ? LoadSceneAsync(index) : nullptr;
}

bool SceneManager::LoadSceneImmediate(int buildIndex) {
  if (!CheckIndex(buildIndex)) return false;
  std::shared_ptr<const json> doc = ReadScene(buildIndex);
  if (!doc) return false;
  Switch(buildIndex, *doc);
  return true;
}

Scene SceneManager::GetActiveScene() { return S().active; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Build().size()); }

int SceneManager::GetBuildIndex(std::string_view scene) {
  const std::vector<Entry>& build = Build();
  for (size_t i = 0; i < build.size(); ++i)
    if (build[i].name == scene || build[i].path == scene) return static_cast<int>(i);
  std::error_code ec;
  if (!scene.empty() && fs::exists(scene, ec))
    for (size_t i = 0; i < build.size(); ++i)
      if (fs::equivalent(build[i].file, scene, ec)) return static_cast<int>(i);
  return -1;
}

void SceneManager::SetBuildList(std::vector<fs::path> scenes) {
  State& s = S();
  s.listed = true;
  s.build.clear();
  for (const fs::path& p : scenes) s.build.push_back(MakeEntry(p));
}

LANTERN_STATIC_RESET(SceneManager) {
  S() = State{};
  SceneManager::sceneLoaded = nullptr;
}

}  // namespace engine
