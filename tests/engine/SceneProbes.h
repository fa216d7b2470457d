#pragma once
// Behaviours that scene, prefab and resources test files name: a probe with a field of every kind
// a file can set, a recorder of lifecycle messages, and a keeper that survives scene loads.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/TextAsset.h"

#include <string>
#include <vector>

namespace scene_test {

enum class ProbeMode { Steady, Blink };

class SceneProbe : public engine::Behaviour {
  LANTERN_OBJECT(SceneProbe, engine::Behaviour)
  void Awake() override { ++awakes; }

  int count = 0;
  float speed = 0;
  bool lit = false;
  std::string label;
  engine::Vector3 offset;
  engine::Quaternion turn = engine::Quaternion::identity();
  engine::Color tint;
  engine::Rect area;
  ProbeMode mode = ProbeMode::Steady;
  std::vector<int> steps;
  std::vector<std::string> names;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<SceneProbe> peer;
  std::vector<engine::Ref<engine::GameObject>> group;
  engine::Ref<engine::TextAsset> note;
  engine::Ref<engine::GameObject> prefab;
  static inline int total = 0;

  int secret() const { return secret_; }
  int awakes = 0;  // not registered: a copy starts again at 0

 private:
  int secret_ = 0;
};

// Every message as "<object>.<message>" in calls(); Awake also names `other` when it is set, and
// says when `other` is not yet active.
class SceneOrderRecorder : public engine::Behaviour {
  LANTERN_OBJECT(SceneOrderRecorder, engine::Behaviour)
  void Awake() override;
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnLevelWasLoaded(int level) override { Note("OnLevelWasLoaded(" + std::to_string(level) + ")"); }
  void Note(const std::string& what) { calls().push_back(name() + "." + what); }

  static std::vector<std::string>& calls();
  static inline int awakened = 0;  // class-wide, across scenes
  engine::Ref<engine::GameObject> other;
};

// Keeps its object across scene loads.
class SceneKeeper : public engine::Behaviour {
  LANTERN_OBJECT(SceneKeeper, engine::Behaviour)
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};

}  // namespace scene_test
