#pragma once
// Which component owns a collider (its damage receiver, its respawner), remembered per collider:
// an answer is searched for once and kept, "none" included, so hits, kill volumes and explosions
// ask the table instead of walking the hierarchy. Keys are object handles, so a new collider never
// inherits the entry of a destroyed one that lived at the same address. Each owner class has one
// table, made on first use, which drops the entries of destroyed objects after every scene load.

#include "engine/core/ObjectHandle.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace gameplay {

// Calls `cleanup` after every scene load from now on; asking again adds nothing. A statics reset
// drops the hook with the scene manager's other listeners, so class-wide caches ask again whenever
// they are made.
void CallAfterEverySceneLoad(void (*cleanup)());

template <typename T>
class ColliderRegistry {
 public:
  static constexpr size_t kInitialCapacity = 100;

  ColliderRegistry() { entries_.reserve(kInitialCapacity); }

  // The owner class's table, made on first use.
  static ColliderRegistry& Shared() {
    std::unique_ptr<ColliderRegistry>& shared = Slot();
    if (!shared) {
      shared = std::make_unique<ColliderRegistry>();
      CallAfterEverySceneLoad(&DropDestroyedFromShared);
    }
    return *shared;
  }
  // Null until made.
  static ColliderRegistry* SharedIfMade() { return Slot().get(); }
  // The owner's statics reset.
  static void DiscardShared() { Slot().reset(); }

  // True when the collider has an entry; `owner` is its owner then, null for "none".
  bool Find(const engine::Collider* collider, T*& owner) const {
    auto it = entries_.find(collider->handle());
    if (it == entries_.end()) return false;
    owner = it->second.get();
    return true;
  }

  // Replaces any entry the collider had.
  void Store(const engine::Collider* collider, T* owner) { entries_[collider->handle()] = owner; }

  // An entry whose collider is gone can never be asked for again; one whose owner is gone would
  // answer "none" for a collider that may have found another owner since.
  void DropDestroyed() {
    std::erase_if(entries_, [](const auto& entry) {
      return !engine::Object::IsAlive(entry.first) || (entry.second.WasSet() && !entry.second);
    });
  }

  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

  // Every owner still alive, once per entry (an owner found through several colliders comes once
  // per collider).
  template <typename F>
  void ForEachOwner(F&& visit) const {
    for (const auto& entry : entries_)
      if (T* owner = entry.second.get()) visit(owner);
  }

 private:
  static std::unique_ptr<ColliderRegistry>& Slot() {
    static std::unique_ptr<ColliderRegistry> shared;
    return shared;
  }
  static void DropDestroyedFromShared() {
    if (ColliderRegistry* shared = SharedIfMade()) shared->DropDestroyed();
  }

  std::unordered_map<engine::ObjectHandle, engine::Ref<T>, engine::ObjectHandleHash> entries_;
};

}  // namespace gameplay
