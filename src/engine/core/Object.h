#pragma once
// The base of every engine object: game objects, components and assets. Each has a name and an
// instance id, and lives in the engine's slot table, which answers whether it is still alive.
// The engine owns every object: Destroy marks it dead (at the end of the frame, or after a delay)
// and the engine frees it at a point where no message is running.

#include "engine/core/ObjectHandle.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Type;
class Transform;
class ObjectShelf;
struct Vector3;
struct Quaternion;
template <typename C>
class TypeBuilder;
template <typename Signature>
class Delegate;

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
  // True from the start of its destruction until it is dead, while its OnDisable and OnDestroy
  // run; a game object also while one above it is destroyed. Nothing joins such an object, leaves
  // it or wakes on it, so whatever it holds goes with it.
  bool IsBeingDestroyed() const { return destroying_; }

  // Destroys at the end of the current frame, or after delay seconds of scaled time; when asked
  // twice, the earliest time wins. Until then the object is alive and takes every call. Either
  // passes quietly over an object destroyed, or being destroyed, already.
  static void Destroy(Object* obj, float delay = 0);
  static void DestroyImmediate(Object* obj);
  // Throws MissingReferenceException for a destroyed object.
  static void DontDestroyOnLoad(Object* obj);

  static constexpr const char* kCloneSuffix = " (Clone)";
  // A deep copy of a game object (or of a component's object, answering the copied component) with
  // every registered field, internal references rewired to the copies, woken at once. Throws
  // ArgumentException for a null or destroyed original, MissingReferenceException for a destroyed
  // parent, before anything is made.
  static Object* Instantiate(const Object* original, const Vector3* position = nullptr,
                             const Quaternion* rotation = nullptr, Transform* parent = nullptr,
                             bool worldPositionStays = true);
  template <typename T>
  static T* Instantiate(const T* original);
  template <typename T>
  static T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation);
  template <typename T>
  static T* Instantiate(const T* original, Transform* parent, bool worldPositionStays = false);

  // Active objects of a class, in creation order (the platform's FindObjectsOfType). The class
  // must declare LANTERN_OBJECT itself: the search goes by its registered record.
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
  // Where a call acts on the object: to the game a destroyed object is gone, and the call raises
  // the missing reference before it changes anything. Its memory lasts until the frame's end, so
  // the flag can still be read there.
  void ThrowIfDestroyed() const {
    if (dead_) ThrowDestroyed();
  }

 private:
  friend class ObjectRegistry;
  friend class ObjectShelf;
  friend class World;
  [[noreturn]] void ThrowDestroyed() const;

  std::string name_;
  int instance_id_ = 0;
  ObjectHandle handle_;
  HideFlags hide_flags_ = HideFlags::None;
  bool dead_ = false;
  bool destroying_ = false;
  // The shelf of the object's class in the registry and the object's place on it, once filed.
  ObjectShelf* shelf_ = nullptr;
  uint32_t shelf_place_ = 0;
};

// A class that declares LANTERN_OBJECT itself, so that its descriptor names it and not a base.
template <typename T>
concept RegisteredObject = std::is_base_of_v<Object, T> && requires { &T::RegisterMembers; } &&
                           std::is_same_v<decltype(&T::RegisterMembers), void (*)(TypeBuilder<T>&)>;

namespace detail {
// Whether `o` is of `type` or a subclass, by its class record: out of line, for the headers that
// the registry's own header (engine/reflection/Type.h) includes.
bool IsOfType(const Object* o, const Type& type);
}  // namespace detail

// `object` as a T, or nullptr when it is none (or null): the test of ObjectCast
// (engine/reflection/ObjectCast.h) for the headers below the registry. Classes that do not
// register themselves fall back to dynamic_cast.
template <typename T, typename From>
T* RecordCast(From* object) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (RegisteredObject<Plain>) {
    if (object == nullptr || !detail::IsOfType(object, Plain::StaticType())) return nullptr;
    return static_cast<T*>(object);
  } else {
    return dynamic_cast<T*>(object);
  }
}

template <typename T>
T* Object::Instantiate(const T* original) {
  return RecordCast<T>(Instantiate(static_cast<const Object*>(original)));
}
template <typename T>
T* Object::Instantiate(const T* original, const Vector3& position, const Quaternion& rotation) {
  return RecordCast<T>(Instantiate(static_cast<const Object*>(original), &position, &rotation));
}
template <typename T>
T* Object::Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
  return RecordCast<T>(Instantiate(static_cast<const Object*>(original), nullptr, nullptr, parent, worldPositionStays));
}

class GameObject;
class Component;

// The engine's table of live objects. Internal to the engine and its tests, but for Watch, which
// serves what follows the game from outside it (the command line's run account).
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
  // Searches see game objects and components whose object is active in a scene.
  static bool IsFindable(const Object* o);

  // Every game object and every component that has its object is filed on the shelf of its
  // class, in creation order, where the searches by class find it; it leaves the shelf when freed.
  static void File(GameObject* go);
  static void File(Component* c);
  static void Unfile(Object* o);
  // The findable objects of `type` and its subclasses in creation order, at most one when
  // `first_only`: from the shelves of those classes, without a look at any other object. The
  // list is the registry's own, good until the next search.
  static const std::vector<Object*>& Find(const Type& type, bool first_only);
  // Moves on whenever what Find(type) answers may change: an object of the type or a subclass
  // filed, destroyed or freed, or its game object switched on or off. It never goes back, not
  // even when every object is cleared, so an answer kept with it is never taken for a later one.
  static uint64_t FindVersion(const Type& type);
  // The object's findability may have changed.
  static void Touch(Object* o);

  // A notice of the game objects and components of `type` (or a subclass): at once of every one
  // alive, in creation order, then of each new one as it is filed (a component as it joins its
  // object, before its Awake), until Unwatch. The notice runs inside the engine's own calls, so it
  // takes note of the object and does nothing else: no object made, destroyed, searched or watched.
  static void Watch(const Type& type, const Delegate<void(Object*)>& notice);
  static void Unwatch(const Type& type, const Delegate<void(Object*)>& notice);

 private:
  static void ClearShelves();
};

template <typename T>
std::vector<T*> Object::FindObjectsOfType() {
  static_assert(RegisteredObject<T>, "a search by class goes by the class's own registered record");
  const std::vector<Object*>& found = ObjectRegistry::Find(T::StaticType(), false);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Object* o : found) out.push_back(static_cast<T*>(o));
  return out;
}

template <typename T>
T* Object::FindObjectOfType() {
  static_assert(RegisteredObject<T>, "a search by class goes by the class's own registered record");
  const std::vector<Object*>& found = ObjectRegistry::Find(T::StaticType(), true);
  return found.empty() ? nullptr : static_cast<T*>(found.front());
}

}  // namespace engine
