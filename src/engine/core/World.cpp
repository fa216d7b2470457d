#include "engine/core/World.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {

class CoroutineRunner {
 public:
  static void StopAllOf(const Behaviour* owner);
};

namespace {

struct Lists {
  std::vector<GameObject*> objects;
  std::vector<Behaviour*> behaviours;  // every awoken behaviour, in waking order
  std::vector<Behaviour*> update, fixed_update, late_update, on_gui;
  std::vector<Behaviour*> pending_start;
  uint64_t next_order = 1;
  int active_scene = 0;
  int next_scene = 1;
  bool dirty = false;
  int walking = 0;  // walks in progress over the lists
};

Lists& L() {
  static Lists lists;
  return lists;
}

bool Runs(const Behaviour* b) { return b->IsAlive() && b->isActiveAndEnabled(); }

// Walks a list that may grow while we walk it; entries added during the walk wait for the next.
template <typename F>
void Walk(const std::vector<Behaviour*>& list, F&& f) {
  struct Walking {
    Walking() { ++L().walking; }
    ~Walking() { --L().walking; }
  } walking;
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (Runs(b)) f(b);
  }
}

template <typename T>
void DropDead(std::vector<T*>& v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](T* x) { return !x->IsAlive(); }), v.end());
}

}  // namespace

const std::vector<GameObject*>& World::Objects() { return L().objects; }

void World::AddObject(GameObject* go) {
  go->scene_ = L().active_scene;
  L().objects.push_back(go);
}

bool World::ParentActive(const GameObject* go) {
  Transform* p = go->transform_->parent_;
  return p == nullptr || p->gameObject()->active_in_hierarchy_;
}

void World::ComponentAdded(Component* c) {
  c->order_ = L().next_order++;
  if (c->game_object_->active_in_hierarchy_) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
  GameObject* go = c->game_object_;
  if (!c->IsAlive()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    if (auto* mb = ObjectCast<Behaviour>(c)) {
      auto& l = L();
      l.behaviours.push_back(mb);
      uint32_t mask = mb->GetType().MessageMask();
      if (mask & kMsgUpdate) l.update.push_back(mb);
      if (mask & kMsgFixedUpdate) l.fixed_update.push_back(mb);
      if (mask & kMsgLateUpdate) l.late_update.push_back(mb);
      if (mask & kMsgOnGUI) l.on_gui.push_back(mb);
    }
    c->LifecycleAwake();
    // Awake may have switched the object off or destroyed it.
    if (!c->IsAlive() || !go->active_in_hierarchy_) return;
  }
  auto* b = ObjectCast<SwitchableComponent>(c);
  bool enabled = b == nullptr || b->enabled_;
  if (enabled && !c->enable_sent_) {
    c->enable_sent_ = true;
    if (auto* mb = ObjectCast<Behaviour>(c); mb && !mb->started_) L().pending_start.push_back(mb);
    c->LifecycleEnable();
  }
}

void World::DeactivateComponent(Component* c) {
  if (!c->enable_sent_) return;
  c->enable_sent_ = false;
  c->LifecycleDisable();
}

void World::SetHierarchyActive(GameObject* go, bool parent_active) {
  bool now = parent_active && go->active_self_ && !go->is_asset_;
  if (now == go->active_in_hierarchy_) {
    return;
  }
  if (now) {
    std::vector<GameObject*> woken;
    MarkHierarchyActive(go, woken);
    WakeMarked(woken);
    return;
  }
  go->SetActiveInHierarchy(false);
  {
    std::vector<Component*> comps = go->components_;
    for (Component* c : comps) {
      DeactivateComponent(c);
      if (auto* mb = ObjectCast<Behaviour>(c)) CoroutineRunner::StopAllOf(mb);
    }
  }
  std::vector<Transform*> children = go->transform_->children_;
  for (Transform* t : children) {
    GameObject* child = t->gameObject();
    if (child->IsAlive() && child->transform_->parent_ == go->transform_)
      SetHierarchyActive(child, go->active_in_hierarchy_);
  }
}

// The whole subtree counts as active before any of it hears Awake or OnEnable, so an object
// waking with others finds them (by search, or by their activeInHierarchy) whatever their order.
void World::MarkHierarchyActive(GameObject* go, std::vector<GameObject*>& woken) {
  if (!go->IsAlive() || !go->active_self_ || go->is_asset_ || go->active_in_hierarchy_) return;
  go->SetActiveInHierarchy(true);
  woken.push_back(go);
  for (Transform* t : go->transform_->children_) MarkHierarchyActive(t->gameObject(), woken);
}

void World::WakeMarked(const std::vector<GameObject*>& woken) {
  for (GameObject* go : woken) {
    // Components added by a message during the walk are woken by AddComponent itself.
    std::vector<Component*> comps = go->components_;
    for (Component* c : comps) {
      if (!go->IsAlive() || !go->active_in_hierarchy_) break;  // a message switched it off again
      ActivateComponent(c);
    }
  }
}

void World::ActivateTogether(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> woken;
  for (GameObject* go : roots) {
    go->active_self_ = true;
    if (ParentActive(go)) MarkHierarchyActive(go, woken);
  }
  WakeMarked(woken);
}

void World::ActivateTree(GameObject* go) { SetHierarchyActive(go, ParentActive(go)); }
void World::DeactivateTree(GameObject* go) { SetHierarchyActive(go, ParentActive(go)); }
void World::RefreshHierarchy(GameObject* go) { SetHierarchyActive(go, ParentActive(go)); }

void World::SwitchableEnabledChanged(SwitchableComponent* b, bool enabled) {
  ++b->game_object_->component_changes_;
  if (!b->game_object_->active_in_hierarchy_ || !b->awoken_) return;
  if (enabled)
    ActivateComponent(b);
  else
    DeactivateComponent(b);
}

void World::SendDisableTree(GameObject* go) {
  if (go->active_in_hierarchy_) {
    go->SetActiveInHierarchy(false);
    std::vector<Component*> comps = go->components_;
    for (Component* c : comps) {
      DeactivateComponent(c);
      if (auto* mb = ObjectCast<Behaviour>(c)) CoroutineRunner::StopAllOf(mb);
    }
  }
  std::vector<Transform*> children = go->transform_->children_;
  for (Transform* t : children) SendDisableTree(t->gameObject());
}

void World::SendDestroyTree(GameObject* go) {
  std::vector<Component*> comps = go->components_;
  for (Component* c : comps)
    if (c->awoken_ && c->IsAlive()) c->LifecycleDestroy();
  std::vector<Transform*> children = go->transform_->children_;
  for (Transform* t : children) SendDestroyTree(t->gameObject());
}

void World::MarkDeadTree(GameObject* go) {
  std::vector<Transform*> children = go->transform_->children_;
  for (Transform* t : children) MarkDeadTree(t->gameObject());
  for (Component* c : go->components_) c->MarkDead();
  ++go->component_changes_;
  go->MarkDead();
  L().dirty = true;
}

void World::Detach(GameObject* go) {
  Transform* t = go->transform_;
  if (t->parent_ != nullptr) {
    auto& siblings = t->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent_ = nullptr;
  }
}

void World::DestroyGameObject(GameObject* go) {
  if (!go->IsAlive()) return;
  SendDisableTree(go);
  SendDestroyTree(go);
  if (!go->IsAlive()) return;  // a message destroyed it first
  Detach(go);
  MarkDeadTree(go);
}

void World::DestroyComponent(Component* c) {
  if (!c->IsAlive()) return;
  GameObject* go = c->game_object_;
  if (c == go->transform_) {
    Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.");
    return;
  }
  DeactivateComponent(c);
  if (auto* mb = ObjectCast<Behaviour>(c)) CoroutineRunner::StopAllOf(mb);
  if (c->awoken_) c->LifecycleDestroy();
  if (!c->IsAlive()) return;
  auto& comps = go->components_;
  comps.erase(std::remove(comps.begin(), comps.end(), c), comps.end());
  ++go->component_changes_;
  c->MarkDead();
  L().dirty = true;
}

void World::RunStarts() {
  auto& l = L();
  // Start may enable further behaviours; they start in this same pass.
  for (size_t i = 0; i < l.pending_start.size(); ++i) {
    Behaviour* b = l.pending_start[i];
    if (!b->IsAlive() || b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    SafeCall(b, "Start", [b] { b->Start(); });
  }
  // Those that were disabled again before starting wait for their next OnEnable.
  l.pending_start.clear();
}

void World::RunUpdate() {
  Walk(L().update, [](Behaviour* b) {
    if (b->started_) SafeCall(b, "Update", [b] { b->Update(); });
  });
}

void World::RunFixedUpdate() {
  Walk(L().fixed_update, [](Behaviour* b) {
    if (b->started_) SafeCall(b, "FixedUpdate", [b] { b->FixedUpdate(); });
  });
}

void World::RunLateUpdate() {
  Walk(L().late_update, [](Behaviour* b) {
    if (b->started_) SafeCall(b, "LateUpdate", [b] { b->LateUpdate(); });
  });
}

void World::RunOnGUI(const std::function<void(Behaviour*)>& call) {
  Walk(L().on_gui, [&](Behaviour* b) {
    if (b->started_) call(b);
  });
}

std::vector<Behaviour*> World::Receivers(uint32_t bit) {
  std::vector<Behaviour*> out;
  for (Behaviour* b : L().behaviours)
    if ((b->GetType().MessageMask() & bit) && Runs(b)) out.push_back(b);
  return out;
}

void World::ForEachActiveBehaviour(const std::function<void(Behaviour*)>& f) { Walk(L().behaviours, f); }

void World::Compact() {
  auto& l = L();
  // A walk goes by index: dropping entries under it would skip behaviours.
  assert(l.walking == 0 && "the lists are compacted only when nothing walks them");
  if (!l.dirty) return;
  l.dirty = false;
  DropDead(l.objects);
  DropDead(l.behaviours);
  DropDead(l.update);
  DropDead(l.fixed_update);
  DropDead(l.late_update);
  DropDead(l.on_gui);
  DropDead(l.pending_start);
}

int World::activeScene() { return L().active_scene; }
void World::SetActiveScene(int scene) { L().active_scene = scene; }
int World::NewSceneId() { return L().next_scene++; }

void World::MoveToScene(GameObject* go, int scene) {
  go->VisitTree(true, [scene](const GameObject* g) {
    const_cast<GameObject*>(g)->scene_ = scene;
    return true;
  });
}

void World::Reset() { L() = Lists{}; }

LANTERN_STATIC_RESET_PRIORITY(World, -90) { World::Reset(); }

}  // namespace engine
