#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Once it is destroyed, whatever acts on it or searches it (SetActive, AddComponent, the
// GetComponent family, the messages) throws MissingReferenceException and changes nothing.

#include "engine/core/CallStack.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ObjectCast.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class MethodInfo;
enum class PrimitiveType : int;  // engine/physics/Primitives.h

class GameObject : public Object {
  LANTERN_OBJECT(GameObject, Object)

  static constexpr const char* kDefaultName = "New Game Object";
  static constexpr const char* kUntagged = "Untagged";

  // Made in the active scene, active, with a transform at the origin.
  static GameObject* Create(std::string name = kDefaultName) { return new GameObject(std::move(name)); }
  explicit GameObject(std::string name = kDefaultName);
  // A prefab or other object kept as an asset: outside every scene, never woken, never found.
  static GameObject* CreateAsset(std::string name);
  // A sphere, capsule, cylinder, cube, plane or quad with its collider (engine/physics/Primitives.h).
  static GameObject* CreatePrimitive(PrimitiveType type);
  void SetName(std::string name) override;

  Transform* transform() const { return transform_; }
  GameObject* gameObject() { return this; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool isStatic() const { return is_static_; }
  void SetIsStatic(bool v) { is_static_ = v; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  // Activating an object that is already active changes nothing and sends nothing.
  void SetActive(bool value);
  // The older form: sets the flag of this object and of every descendant.
  void SetActiveRecursively(bool value);

  bool isAsset() const { return is_asset_; }
  // The scene the object belongs to (its root's); -1 for objects kept across scene loads.
  int scene() const;

  // An object being destroyed takes a component, which sleeps and goes with it.
  template <typename T>
  T* AddComponent() {
    ThrowIfDestroyed();
    return static_cast<T*>(AddComponent(new T()));
  }
  // Adds a component of a registered class; nullptr when the class cannot be made.
  Component* AddComponent(const Type& type);
  Component* AddComponent(std::string_view class_name);

  template <typename T>
  T* GetComponent() const {
    ThrowIfDestroyed();
    for (Component* c : components_)
      if (T* t = c->IsAlive() ? ObjectCast<T>(c) : nullptr) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    ThrowIfDestroyed();
    std::vector<T*> out;
    for (Component* c : components_)
      if (T* t = c->IsAlive() ? ObjectCast<T>(c) : nullptr) out.push_back(t);
    return out;
  }
  Component* GetComponent(const Type& type) const;
  Component* GetComponent(std::string_view class_name) const;
  const std::vector<Component*>& components() const { return components_; }

  // Self first, then children depth first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    ThrowIfDestroyed();
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject* g) {
      found = g->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    ThrowIfDestroyed();
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject* g) {
      for (T* t : g->GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Self first, then each parent; only active objects.
  template <typename T>
  T* GetComponentInParent() const {
    ThrowIfDestroyed();
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
      GameObject* g = t->gameObject();
      if (!g->activeInHierarchy()) continue;
      if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    ThrowIfDestroyed();
    std::vector<T*> out;
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
      GameObject* g = t->gameObject();
      if (!includeInactive && !g->activeInHierarchy()) continue;
      for (T* c : g->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }

  // The first active object of that name, or a path "a/b/c" from a root.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Messages reach every behaviour of the object, enabled or not, but never an inactive object.
  void SendMessage(std::string_view method, const Value& value = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void SendMessage(std::string_view method, SendMessageOptions options) const { SendMessage(method, {}, options); }
  void SendMessageUpwards(std::string_view method, const Value& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void BroadcastMessage(std::string_view method, const Value& value = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  // Counts the changes to the object's components (one added, removed, enabled or disabled, the
  // object destroyed): what was worked out from the components holds while the count stays.
  uint32_t componentChanges() const { return component_changes_; }

  // Depth-first walk of this object and its children; `visit` returns false to stop.
  template <typename F>
  bool VisitTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !active_in_hierarchy_) return true;
    if (!visit(this)) return false;
    for (Transform* child : transform_->children())
      if (!child->gameObject()->VisitTree(includeInactive, visit)) return false;
    return true;
  }

 protected:
  void DestroyNow() override;

 private:
  friend class World;
  friend class Component;
  friend class MessageTarget;
  Component* AddComponent(Component* component);
  void SetActiveInHierarchy(bool active);
  int DeliverMessage(std::string_view method, const Value& value) const;
  // The one rule of the messages, shared with MessageTarget: the method of that name that a
  // message calls on a behaviour (none when it has none, or only a static one); how it is called
  // with the value: without it when the method takes none, with it when its one parameter accepts
  // it, else not at all but with an error line; and the call itself, in the frame of the receiver's
  // class and the method's name.
  enum class MessageCall : uint8_t { WithoutValue, WithValue, Refused };
  static const MethodInfo* MessageMethod(const Behaviour& receiver, std::string_view method);
  static MessageCall HowToCall(const MethodInfo& m, const Value& value);
  static void CallMessageMethod(Behaviour& receiver, const MethodInfo& m, MessageCall how, CallFrame frame,
                                const Value& value);

  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
  std::string tag_ = kUntagged;
  int layer_ = 0;
  bool is_static_ = false;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // true once placed in a scene and active
  bool is_asset_ = false;
  int scene_ = 0;
  uint32_t component_changes_ = 0;
};

// A component destroyed on its own leaves a live object behind: the component is asked first.
template <typename T>
T* Component::GetComponent() const {
  ThrowIfDestroyed();
  return game_object_->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
  ThrowIfDestroyed();
  return game_object_->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  ThrowIfDestroyed();
  return game_object_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  ThrowIfDestroyed();
  return game_object_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  ThrowIfDestroyed();
  return game_object_->GetComponentInParent<T>();
}

}  // namespace engine
