#pragma once
// The base of every engine object: game objects, components and assets. Each has a name and an
// instance id, and lives in the engine's slot table, which answers whether it is still alive.
// The engine owns every object: Destroy marks it dead (at the end of the frame, or after a delay)
// and the engine frees it at a point where no message is running.

#include "engine/core/ObjectHandle.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Type;
class Transform;
struct Vector3;
struct Quaternion;

// How the editor treats an object: flags that combine. Headless, they are only stored.
enum class HideFlags : int {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,         // DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset
  HideAndDontSave = 61,  // DontSave | HideInHierarchy | NotEditable
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instance_id_; }
  ObjectHandle handle() const { return handle_; }
  HideFlags hideFlags() const { return hide_flags_; }
  void SetHideFlags(HideFlags flags) { hide_flags_ = flags; }

  // The reflection descriptor of the most derived registered class.
  virtual const Type& GetType() const;
  static const Type& StaticType();

  // "name (TypeName)", the platform's text of an object in log lines.
  std::string ToString() const;

  // False once the object has been destroyed (DestroyImmediate, or Destroy at the end of the frame).
  bool IsAlive() const { return !dead_; }
  static bool IsAlive(ObjectHandle h);
  static Object* Resolve(ObjectHandle h);
  static bool IsAlive(const Object* o) { return o != nullptr && !o->dead_; }

  // Destroys at the end of the current frame, or after delay seconds of scaled time; when asked
  // twice, the earliest time wins.
  static void Destroy(Object* obj, float delay = 0);
  static void DestroyImmediate(Object* obj);
  static void DontDestroyOnLoad(Object* obj);

  static constexpr const char* kCloneSuffix = " (Clone)";
  // A deep copy of a game object (or of a component's object, answering the copied component) with
  // every registered field, internal references rewired to the copies, woken at once. Throws
  // ArgumentException for a null or destroyed original.
  static Object* Instantiate(const Object* original, const Vector3* position = nullptr,
                             const Quaternion* rotation = nullptr, Transform* parent = nullptr,
                             bool worldPositionStays = true);
  template <typename T>
  static T* Instantiate(const T* original) {
    return dynamic_cast<T*>(Instantiate(static_cast<const Object*>(original)));
  }
  template <typename T>
  static T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation) {
    return dynamic_cast<T*>(Instantiate(static_cast<const Object*>(original), &position, &rotation));
  }
  template <typename T>
  static T* Instantiate(const T* original, Transform* parent, bool worldPositionStays = false) {
    return dynamic_cast<T*>(Instantiate(static_cast<const Object*>(original), nullptr, nullptr, parent, worldPositionStays));
  }

  // Active objects of a class, in creation order (the platform's FindObjectsOfType).
  template <typename T>
  static std::vector<T*> FindObjectsOfType();
  template <typename T>
  static T* FindObjectOfType();

 protected:
  void SetNameDirect(std::string name) { name_ = std::move(name); }
  // Runs the destruction of this object: game objects and components override it to send their
  // messages and take their parts with them. The base marks the object dead.
  virtual void DestroyNow();
  void MarkDead();

 private:
  friend class ObjectRegistry;
  friend class World;
  std::string name_;
  int instance_id_ = 0;
  ObjectHandle handle_;
  HideFlags hide_flags_ = HideFlags::None;
  bool dead_ = false;
};

// The engine's table of live objects. Internal to the engine and its tests.
class ObjectRegistry {
 public:
  // Destroys objects whose delayed destruction is due at `time`, then frees every dead object.
  static void ProcessDestroys(float time);
  static void FreeDead();
  // Every live object, in creation order.
  static std::vector<Object*> AllObjects();
  // Frees every object at once (test reset, application end).
  static void Clear();
  static size_t LiveCount();
  // Searches see game objects and components whose object is active in a scene, and assets.
  static bool IsFindable(const Object* o);
};

template <typename T>
std::vector<T*> Object::FindObjectsOfType() {
  std::vector<T*> out;
  for (Object* o : ObjectRegistry::AllObjects())
    if (auto* t = dynamic_cast<T*>(o); t && ObjectRegistry::IsFindable(o)) out.push_back(t);
  return out;
}

template <typename T>
T* Object::FindObjectOfType() {
  for (Object* o : ObjectRegistry::AllObjects())
    if (auto* t = dynamic_cast<T*>(o); t && ObjectRegistry::IsFindable(o)) return t;
  return nullptr;
}

}  // namespace engine
