#pragma once
// While one exists and is enabled, the pool takes over the framework's instantiate and destroy
// requests (FrameworkUtility::Instantiate and Destroy): it keeps inactive instances per template
// name, hands them out activated and takes them back deactivated, so that play creates and
// destroys no game objects once the pools have filled. A scene without a pool works directly.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"
#include "framework/GlobalEventChannel.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace framework {

// A template instantiated into the pool at start; its pool never grows beyond the amount.
struct PreloadEntry {
  engine::Ref<engine::GameObject> Prefab;
  int Amount = 15;
};

class ObjectPool : public engine::Behaviour {
  LANTERN_OBJECT(ObjectPool, engine::Behaviour)

  // The requests arrive on the global channels under these names, which FrameworkUtility sends.
  static constexpr const char* kSpawnEvent = "ObjectPool.Spawn";
  static constexpr const char* kDespawnEvent = "ObjectPool.Despawn";
  // An object is ignored when its name is an ignored template's name, alone or with this suffix.
  static constexpr const char* kIgnoreSuffix = engine::Object::kCloneSuffix;
  static constexpr const char* kNothingToHandOutWarning =
      "ObjectPool: nothing to hand out for '{}': its pool holds no instance and may not grow";
  using SpawnChannel = GlobalEventChannel<engine::Object*(engine::Object*, engine::Vector3, engine::Quaternion)>;
  using DespawnChannel = GlobalEventChannel<void(engine::Object*, float)>;
  using InstanceLists = std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>>;

  // Most instances per template, available and in use together, before the oldest in use is
  // taken back and handed out again.
  int PoolSize = 25;
  // A destroy request for a name the pool does not know starts a pool of that name.
  bool PoolUnknownObjects = true;
  std::vector<engine::Ref<engine::GameObject>> IgnoredPrefabs;
  std::vector<PreloadEntry> PreloadedPrefabs;
  engine::Ref<engine::Transform> PoolTransform;  // parent of every pooled instance
  InstanceLists AvailableObjects;                // inactive, ready to hand out
  InstanceLists UsedObjects;                     // handed out, oldest first

  // The pool that woke last; it stays set after that pool is destroyed (and then reads null).
  static ObjectPool* Instance();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void AddObjects(engine::Object* original, int count, const engine::Vector3& position,
                          const engine::Quaternion& rotation);
  // A game object from the pool, or a plain copy of an ignored template; none for a missing
  // template, one that is not a game object, or a pool that can hand nothing out.
  virtual engine::Object* Spawn(engine::Object* original, engine::Vector3 position, engine::Quaternion rotation);
  virtual void Despawn(engine::Object* object, float delay);

 private:
  bool IsIgnored(const engine::Object* object) const;
  bool IsPreloaded(const std::string& name) const;
  void DespawnLater(engine::Value object);
  SpawnChannel::Callback SpawnCallback();
  DespawnChannel::Callback DespawnCallback();
};

}  // namespace framework

// A template may be an object of the tree being copied: a copy's pool preloads the copy's object,
// as every other reference into the tree is rewired (Instantiate).
template <>
struct engine::ValueTraits<framework::PreloadEntry> {
  static void Remap(framework::PreloadEntry& entry, const ObjectRemap& map);
};
