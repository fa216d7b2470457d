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

// What a walk tests of a behaviour, one byte a behaviour in a table of their own: the per-frame
// messages it takes (the MessageBit values of Update, FixedUpdate, LateUpdate and OnGUI), and
// these.
constexpr uint8_t kRuns = 1u << 4;     // alive, enabled and its object active in the hierarchy
constexpr uint8_t kStarted = 1u << 5;  // its Start has run
constexpr uint8_t kDead = 1u << 6;     // destroyed: it leaves the walks at the next compaction
static_assert((kMsgUpdate | kMsgFixedUpdate | kMsgLateUpdate | kMsgOnGUI) < kRuns, "the message bits fit below");

// A woken behaviour and the class name that its calls' frames carry.
struct Walker {
  Behaviour* behaviour = nullptr;
  const std::string* className = nullptr;
};

struct Lists {
  std::vector<GameObject*> objects;
  // Every woken behaviour has a slot; the walks list slots, in waking order, and read the state
  // and the walker of a slot only when they test or call it. Slots of behaviours gone from every
  // list are given out again.
  std::vector<Walker> walkers;
  std::vector<uint8_t> states;
  std::vector<uint32_t> free_slots;
  std::vector<uint32_t> behaviours;  // every awoken behaviour, in waking order
  std::vector<uint32_t> update, fixed_update, late_update, on_gui;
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

template <typename T>
void DropDead(std::vector<T*>& v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](T* x) { return !x->IsAlive(); }), v.end());
}

}  // namespace

uint8_t World::WalkStateOf(const Behaviour* b) {
  uint8_t state = b->frame_messages_;
  if (!b->IsAlive())
    state |= kDead;
  else if (b->isActiveAndEnabled())
    state |= kRuns;
  if (b->started_) state |= kStarted;
  return state;
}

uint32_t World::NewWalkSlot(Behaviour* b) {
  auto& l = L();
  uint32_t slot;
  if (!l.free_slots.empty()) {
    slot = l.free_slots.back();
    l.free_slots.pop_back();
  } else {
    slot = static_cast<uint32_t>(l.walkers.size());
    l.walkers.emplace_back();
    l.states.push_back(0);
  }
  l.walkers[slot] = {b, &b->GetType().Name()};
  l.states[slot] = WalkStateOf(b);
  b->walk_slot_ = slot;
  return slot;
}

// Walks a list that may grow while we walk it; entries added during the walk wait for the next.
// `f` gets each walker whose state holds every bit of `need`, read when its turn comes.
template <typename F>
void World::Walk(const std::vector<uint32_t>& list, uint8_t need, F&& f) {
  struct Walking {
    Walking() { ++L().walking; }
    ~Walking() { --L().walking; }
  } walking;
  auto& l = L();
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    const uint32_t slot = list[i];
    assert(WalkStateOf(l.walkers[slot].behaviour) == l.states[slot] && "a walk's state is its behaviour's");
    if ((l.states[slot] & need) == need) f(l.walkers[slot]);
  }
}

template <typename F>
void World::CallEach(const std::vector<uint32_t>& list, uint8_t message, std::string_view name, F&& call) {
  Walk(list, message | kRuns | kStarted, [&](const Walker& w) {
    // The walker is copied: the call may wake behaviours, and the table moves as it grows.
    Behaviour* b = w.behaviour;
    SafeCall(b, CallFrame{*w.className, name}, [&] { call(b); });
  });
}

void World::RefreshWalks(const Component* c) {
  const uint32_t slot = c->walk_slot_;
  if (slot == Component::kNoWalkSlot) return;
  auto& l = L();
  // A reset forgets the slots before the objects that held them are gone.
  if (slot >= l.walkers.size() || l.walkers[slot].behaviour != c) return;
  l.states[slot] = WalkStateOf(l.walkers[slot].behaviour);
}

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
  // One added to an object being destroyed sleeps and goes with it.
  if (c->game_object_->active_in_hierarchy_ && !c->game_object_->destroying_) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
  GameObject* go = c->game_object_;
  if (!c->IsAlive()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    if (auto* mb = ObjectCast<Behaviour>(c)) {
      auto& l = L();
      const uint32_t slot = NewWalkSlot(mb);
      l.behaviours.push_back(slot);
      uint32_t mask = mb->GetType().MessageMask();
      if (mask & kMsgUpdate) l.update.push_back(slot);
      if (mask & kMsgFixedUpdate) l.fixed_update.push_back(slot);
      if (mask & kMsgLateUpdate) l.late_update.push_back(slot);
      if (mask & kMsgOnGUI) l.on_gui.push_back(slot);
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
  // An object being destroyed keeps its flag but never wakes again: its OnDisable has been sent.
  bool now = parent_active && go->active_self_ && !go->is_asset_ && !go->destroying_;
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
  if (!go->IsAlive() || go->destroying_ || !go->active_self_ || go->is_asset_ || go->active_in_hierarchy_) return;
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
  GameObject* go = b->game_object_;
  ++go->component_changes_;
  RefreshWalks(b);
  // Being destroyed, it keeps the flag only: its destruction sends the OnDisable it is owed.
  if (!go->active_in_hierarchy_ || !b->awoken_ || b->destroying_ || go->destroying_) return;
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

void World::SendDestroy(Component* c) {
  // A component destroyed from its own OnDestroy, or its object from there, hears it only once.
  if (!c->awoken_ || c->destroy_sent_ || !c->IsAlive()) return;
  c->destroy_sent_ = true;
  c->LifecycleDestroy();
}

void World::SendDestroyTree(GameObject* go) {
  std::vector<Component*> comps = go->components_;
  for (Component* c : comps) SendDestroy(c);
  std::vector<Transform*> children = go->transform_->children_;
  for (Transform* t : children) SendDestroyTree(t->gameObject());
}

void World::MarkDestroyingTree(GameObject* go) {
  go->destroying_ = true;
  for (Transform* t : go->transform_->children_) MarkDestroyingTree(t->gameObject());
}

void World::MarkDeadTree(GameObject* go) {
  std::vector<Transform*> children = go->transform_->children_;
  for (Transform* t : children) MarkDeadTree(t->gameObject());
  for (Component* c : go->components_) {
    c->MarkDead();
    RefreshWalks(c);
  }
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
  if (!go->IsAlive() || go->destroying_) return;
  // From here nothing joins or leaves the tree, so what its messages add goes with it.
  MarkDestroyingTree(go);
  SendDisableTree(go);
  SendDestroyTree(go);
  if (!go->IsAlive()) return;  // a message destroyed an object above it first
  Detach(go);
  MarkDeadTree(go);
}

void World::DestroyComponent(Component* c) {
  if (!c->IsAlive() || c->destroying_) return;
  GameObject* go = c->game_object_;
  if (c == go->transform_) {
    Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.");
    return;
  }
  c->destroying_ = true;
  DeactivateComponent(c);
  if (auto* mb = ObjectCast<Behaviour>(c)) CoroutineRunner::StopAllOf(mb);
  SendDestroy(c);
  if (!c->IsAlive()) return;  // its object was destroyed from its OnDisable or OnDestroy
  auto& comps = go->components_;
  comps.erase(std::remove(comps.begin(), comps.end(), c), comps.end());
  ++go->component_changes_;
  c->MarkDead();
  RefreshWalks(c);
  L().dirty = true;
}

void World::RunStarts() {
  auto& l = L();
  // Start may enable further behaviours; they start in this same pass.
  for (size_t i = 0; i < l.pending_start.size(); ++i) {
    Behaviour* b = l.pending_start[i];
    if (!b->IsAlive() || b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    RefreshWalks(b);
    SafeCall(b, "Start", [b] { b->Start(); });
  }
  // Those that were disabled again before starting wait for their next OnEnable.
  l.pending_start.clear();
}

void World::RunUpdate() {
  CallEach(L().update, kMsgUpdate, "Update", [](Behaviour* b) { b->Update(); });
}

void World::RunFixedUpdate() {
  CallEach(L().fixed_update, kMsgFixedUpdate, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunLateUpdate() {
  CallEach(L().late_update, kMsgLateUpdate, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}

void World::RunOnGUI(const std::function<void(Behaviour*)>& call) {
  Walk(L().on_gui, uint8_t{kMsgOnGUI} | kRuns | kStarted, [&](const Walker& w) { call(w.behaviour); });
}

std::vector<Behaviour*> World::Receivers(uint32_t bit) {
  auto& l = L();
  std::vector<Behaviour*> out;
  for (uint32_t slot : l.behaviours)
    if ((l.states[slot] & kRuns) && (l.walkers[slot].behaviour->GetType().MessageMask() & bit))
      out.push_back(l.walkers[slot].behaviour);
  return out;
}

void World::ForEachActiveBehaviour(const std::function<void(Behaviour*)>& f) {
  Walk(L().behaviours, kRuns, [&](const Walker& w) { f(w.behaviour); });
}

void World::Compact() {
  auto& l = L();
  // A walk goes by index: dropping entries under it would skip behaviours.
  assert(l.walking == 0 && "the lists are compacted only when nothing walks them");
  if (!l.dirty) return;
  l.dirty = false;
  DropDead(l.objects);
  DropDead(l.pending_start);
  auto dead = [&l](uint32_t slot) { return (l.states[slot] & kDead) != 0; };
  for (auto* list : {&l.update, &l.fixed_update, &l.late_update, &l.on_gui})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  // Out of every list, the slots of the dead are free; their behaviours, freed next, forget them.
  size_t kept = 0;
  for (size_t i = 0; i < l.behaviours.size(); ++i) {
    const uint32_t slot = l.behaviours[i];
    if (!dead(slot)) {
      l.behaviours[kept++] = slot;
      continue;
    }
    l.walkers[slot].behaviour->walk_slot_ = Component::kNoWalkSlot;
    l.walkers[slot] = {};
    l.states[slot] = 0;
    l.free_slots.push_back(slot);
  }
  l.behaviours.resize(kept);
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
