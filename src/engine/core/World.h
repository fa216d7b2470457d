#pragma once
// The engine's bookkeeping of live game objects and behaviours: who is active, who has woken and
// started, who receives which per-frame message, and the order in which they do. Internal to the
// engine; game code goes through GameObject, Behaviour and Application.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class World {
 public:
  static constexpr int kDontDestroyOnLoadScene = -1;
  static constexpr int kAssetScene = -2;

  // Game objects in creation order (scene order for loaded scenes); assets excluded.
  static const std::vector<GameObject*>& Objects();
  static void AddObject(GameObject* go);

  // Lifecycle of components as their objects become active or inactive.
  static void ComponentAdded(Component* c);
  static void ActivateTree(GameObject* go);
  static void DeactivateTree(GameObject* go);
  static void SwitchableEnabledChanged(SwitchableComponent* b, bool enabled);
  static void RefreshHierarchy(GameObject* go);
  // Switches on sleeping roots as one: all of them are active before the first Awake (a scene load).
  static void ActivateTogether(const std::vector<GameObject*>& roots);
  static void DestroyGameObject(GameObject* go);
  static void DestroyComponent(Component* c);
  // The walks keep what they test of each woken behaviour (alive, enabled, its object active,
  // started, the frame messages it takes) beside it, so that passing over one or calling one reads
  // nothing of its object but what the call itself reads. Whatever changes one of those tells them
  // here; a component that is not in the walks is ignored.
  static void RefreshWalks(const Component* c);

  // The frame's message phases.
  static void RunStarts();
  static void RunUpdate();
  static void RunFixedUpdate();
  static void RunLateUpdate();
  static void RunOnGUI(const std::function<void(Behaviour*)>& call);
  // Behaviours with a message bit, active and enabled, in order.
  static std::vector<Behaviour*> Receivers(uint32_t bit);
  static void ForEachActiveBehaviour(const std::function<void(Behaviour*)>& f);
  // Drops destroyed entries from the lists; called when nothing iterates them.
  static void Compact();

  static int activeScene();
  static void SetActiveScene(int scene);
  static int NewSceneId();
  static void MoveToScene(GameObject* go, int scene);

  static void Reset();

 private:
  static void ActivateComponent(Component* c);
  static void DeactivateComponent(Component* c);
  static void SetHierarchyActive(GameObject* go, bool parent_active);
  static void MarkHierarchyActive(GameObject* go, std::vector<GameObject*>& woken);
  static void WakeMarked(const std::vector<GameObject*>& woken);
  static void SendDisableTree(GameObject* go);
  static void SendDestroy(Component* c);
  static void SendDestroyTree(GameObject* go);
  static void MarkDestroyingTree(GameObject* go);
  static void MarkDeadTree(GameObject* go);
  static void Detach(GameObject* go);
  static bool ParentActive(const GameObject* go);

  // The walks' own record of each woken behaviour (World.cpp).
  static uint8_t WalkStateOf(const Behaviour* b);
  static uint32_t NewWalkSlot(Behaviour* b);
  template <typename F>
  static void Walk(const std::vector<uint32_t>& list, uint8_t need, F&& f);
  template <typename F>
  static void CallEach(const std::vector<uint32_t>& list, uint8_t message, std::string_view name, F&& call);
};

// Delayed calls by method name (Invoke, InvokeRepeating), run after Update.
class InvokeQueue {
 public:
  static void Add(Behaviour* target, std::string method, float delay, float rate);
  static void Cancel(const Behaviour* target, std::string_view method);  // empty name: all
  static bool IsInvoking(const Behaviour* target, std::string_view method);
  static void Run(float time);
  static void Reset();
};

}  // namespace engine
