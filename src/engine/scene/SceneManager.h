#pragma once
// The scenes of the build and the switch between them. assets/build.json lists the scene files in
// build order, by path inside the assets folder; a scene's build index is its place in the list,
// its name the file's name without extension:
//
//   {"scenes": ["scenes/menu.json", "scenes/demo.json"]}
//
// A listed path that leaves the assets folder (absolute, a ".." step, or a link that points out)
// is refused: one error line when the list is read, another when it is loaded; it keeps its place,
// so the build indices after it do not move.
//
// LoadScene asks for a switch, which happens at the end of the frame (after deferred destruction):
//   1. the old scene's objects are destroyed (OnDisable, OnDestroy); objects kept with
//      Object::DontDestroyOnLoad, assets and class-wide state stay;
//   2. the new scene is built from its file and woken: every Awake and OnEnable, in file order;
//   3. OnLevelWasLoaded(buildIndex) reaches every active behaviour, then sceneLoaded is invoked;
//   4. the new scene's Start messages run in the next frame; Time::timeSinceLevelLoad starts at 0.
// LoadSceneAsync reads the file at the end of the frame in which it is asked for (progress 0.9)
// and switches at the end of a later frame in which allowSceneActivation is true; requests made
// after it wait behind it. A scene that is not in the build list, or whose file cannot be read, is
// one error line and changes nothing.

#include "engine/scene/AsyncOperation.h"
#include "engine/reflection/Delegate.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scene as the game sees it: the one built from a file of the build list, or the unnamed scene
// (build index -1) that holds what the game makes before it loads one.
class Scene {
 public:
  Scene() = default;
  Scene(std::string name, std::string path, int buildIndex)
      : name_(std::move(name)), path_(std::move(path)), build_index_(buildIndex) {}

  const std::string& name() const { return name_; }
  // The file as the build list names it ("scenes/demo.json").
  const std::string& path() const { return path_; }
  int buildIndex() const { return build_index_; }
  friend bool operator==(const Scene&, const Scene&) = default;

 private:
  std::string name_;
  std::string path_;
  int build_index_ = -1;
};

class SceneManager {
 public:
  static constexpr const char* kBuildListFile = "build.json";

  // By build index, or by name or path as the build list gives it (or any path to the same file).
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view scene);
  // nullptr (after the error line) for a scene that is not in the build list.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view scene);

  static Scene GetActiveScene();
  static int sceneCountInBuildSettings();
  // The build index of a scene by name or path; -1 when the build list does not hold it.
  static int GetBuildIndex(std::string_view scene);

  // Loads at once rather than at the end of the frame, with the same steps: how the command line
  // shows its first scene. False (after an error line) when the scene cannot be loaded.
  static bool LoadSceneImmediate(int buildIndex);

  // Replaces the list read from assets/build.json (tests): scene files, absolute or relative to
  // the assets folder. Statics resets go back to reading build.json.
  static void SetBuildList(std::vector<std::filesystem::path> scenes);

  // Invoked after each switch, once the new scene is awake and before its Start messages. (The
  // timer scheduler's "a scene was loaded" is this.)
  static inline Delegate<void(Scene)> sceneLoaded;

  // The frame's scene switch, after deferred destruction: the loads asked for so far, in order.
  static void EndOfFrame();
};

}  // namespace engine
