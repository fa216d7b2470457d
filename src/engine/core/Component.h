#pragma once
// Everything attached to a game object. A component lives and dies with its object; its
// searches and messages forward to the object.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
  LANTERN_OBJECT(Component, Object)

  GameObject* gameObject() const { return game_object_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  // A component's name is its object's name.
  void SetName(std::string name) override;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  void SendMessage(std::string_view method, const Value& value = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void SendMessage(std::string_view method, SendMessageOptions options) const { SendMessage(method, {}, options); }
  void SendMessageUpwards(std::string_view method, const Value& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void BroadcastMessage(std::string_view method, const Value& value = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

 protected:
  void DestroyNow() override;

  // The engine's lifecycle as components see it. Behaviour turns these into Awake, OnEnable,
  // OnDisable and OnDestroy; engine components (colliders, sources) register and unregister here.
  virtual void LifecycleAwake() {}
  virtual void LifecycleEnable() {}
  virtual void LifecycleDisable() {}
  virtual void LifecycleDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* game_object_ = nullptr;
  bool awoken_ = false;
  bool enable_sent_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroy_sent_ = false;  // OnDestroy ran (or runs)
  // A behaviour's place in the frame's walks (World) once woken; kNoWalkSlot before, and for
  // every other component.
  static constexpr uint32_t kNoWalkSlot = UINT32_MAX;
  uint32_t walk_slot_ = kNoWalkSlot;
  uint64_t order_ = 0;        // creation order: scene order for loaded scenes
};

}  // namespace engine
