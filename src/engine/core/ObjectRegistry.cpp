// The registry's shelves: one per class of game object or component, holding its objects in
// creation order. A search by class reads the shelves of the class and its subclasses and merges
// them by instance id, so it never looks at an object of another class and never sorts the world.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflection/Delegate.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {
bool ByCreation(const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); }
}  // namespace

class ObjectShelf {
 public:
  const Type* type = nullptr;
  bool game_objects = false;  // else components
  // Creation order; null where an object was freed, until the shelf is compacted.
  std::vector<Object*> objects;
  size_t gaps = 0;
  int last_id = 0;  // the id last put at the end
  uint64_t version = 0;  // see FindVersion

  // Alive, on an active object in a scene: what the platform's searches see.
  bool Findable(const Object* o) const {
    if (!o->IsAlive()) return false;
    const GameObject* g = game_objects ? static_cast<const GameObject*>(o) : static_cast<const Component*>(o)->gameObject();
    return g != nullptr && g->IsAlive() && g->activeInHierarchy() && !g->isAsset();
  }

  void Put(Object* o) {
    ++version;
    const int id = o->GetInstanceID();
    if (id > last_id) {
      last_id = id;
      o->shelf_place_ = static_cast<uint32_t>(objects.size());
      objects.push_back(o);
    } else {
      // Filed after a younger object of its class (made first, given its object later): into its
      // place by id.
      Compact();
      auto at = objects.insert(std::upper_bound(objects.begin(), objects.end(), o, ByCreation), o);
      for (auto it = at; it != objects.end(); ++it) (*it)->shelf_place_ = static_cast<uint32_t>(it - objects.begin());
    }
    o->shelf_ = this;
  }

  void Take(Object* o) {
    ++version;
    assert(objects[o->shelf_place_] == o && "an object's place on its shelf holds it");
    objects[o->shelf_place_] = nullptr;
    o->shelf_ = nullptr;
    ++gaps;
    // Objects made and freed again soon (shots, effects) leave from the end; others leave gaps,
    // closed once they are half the shelf.
    while (!objects.empty() && objects.back() == nullptr) {
      objects.pop_back();
      --gaps;
    }
    if (gaps > 16 && gaps * 2 > objects.size()) Compact();
  }

  void Compact() {
    size_t to = 0;
    for (Object* o : objects)
      if (o != nullptr) {
        o->shelf_place_ = static_cast<uint32_t>(to);
        objects[to++] = o;
      }
    objects.resize(to);
    gaps = 0;
  }
};

namespace {

// The shelves of a searched class and its subclasses, brought up to date as new shelves appear.
struct Family {
  size_t seen = 0;  // how many of the registry's shelves have been looked at
  std::vector<ObjectShelf*> shelves;
};

struct Watcher {
  const Type* type;
  Delegate<void(Object*)> notice;
};

struct Shelves {
  std::unordered_map<const Type*, std::unique_ptr<ObjectShelf>> by_type;
  std::vector<ObjectShelf*> all;  // in the order they were made
  std::unordered_map<const Type*, Family> families;
  std::vector<Watcher> watchers;
  // The searches' working lists, kept for their storage.
  std::vector<Object*> found;
  std::vector<size_t> runs;
};

Shelves& S() {
  static Shelves s;
  return s;
}

const Family& FamilyOf(const Type& type) {
  auto& s = S();
  Family& f = s.families[&type];
  for (; f.seen < s.all.size(); ++f.seen)
    if (s.all[f.seen]->type->Is(type)) f.shelves.push_back(s.all[f.seen]);
  return f;
}

// Each shelf's objects that pass, one run per shelf, then the runs merged pairwise: the cost
// follows the objects of the class, not the number of objects alive.
template <typename Pass>
const std::vector<Object*>& Collect(const Type& type, bool first_only, Pass&& pass) {
  auto& s = S();
  s.found.clear();
  s.runs.clear();
  for (ObjectShelf* shelf : FamilyOf(type).shelves) {
    const size_t start = s.found.size();
    for (Object* o : shelf->objects)
      if (o != nullptr && pass(*shelf, o)) {
        s.found.push_back(o);
        if (first_only) break;
      }
    if (s.found.size() > start) s.runs.push_back(start);
  }
  if (first_only) {
    if (s.found.size() > 1) {
      Object* first = *std::min_element(s.found.begin(), s.found.end(), ByCreation);
      s.found.assign(1, first);
    }
    return s.found;
  }
  while (s.runs.size() > 1) {
    size_t kept = 0;
    for (size_t i = 0; i < s.runs.size(); i += 2) {
      if (i + 1 < s.runs.size()) {
        const size_t end = i + 2 < s.runs.size() ? s.runs[i + 2] : s.found.size();
        std::inplace_merge(s.found.begin() + static_cast<std::ptrdiff_t>(s.runs[i]),
                           s.found.begin() + static_cast<std::ptrdiff_t>(s.runs[i + 1]),
                           s.found.begin() + static_cast<std::ptrdiff_t>(end), ByCreation);
      }
      s.runs[kept++] = s.runs[i];
    }
    s.runs.resize(kept);
  }
  return s.found;
}

ObjectShelf& ShelfOf(const Type& type, bool game_objects) {
  auto& s = S();
  std::unique_ptr<ObjectShelf>& shelf = s.by_type[&type];
  if (!shelf) {
    shelf = std::make_unique<ObjectShelf>();
    shelf->type = &type;
    shelf->game_objects = game_objects;
    s.all.push_back(shelf.get());
  }
  return *shelf;
}

void Notify(Object* o) {
  auto& s = S();
  const Type& type = o->GetType();
  for (size_t i = 0; i < s.watchers.size(); ++i)
    if (type.Is(*s.watchers[i].type)) {
      Delegate<void(Object*)> notice = s.watchers[i].notice;
      notice(o);
    }
}

}  // namespace

void ObjectRegistry::File(GameObject* go) {
  assert(go->shelf_ == nullptr && "an object is filed once");
  ShelfOf(go->GetType(), true).Put(go);
  if (!S().watchers.empty()) Notify(go);
}

void ObjectRegistry::File(Component* c) {
  assert(c->shelf_ == nullptr && c->gameObject() != nullptr && "a component is filed once, with its object");
  // Its object's freeing takes it with it only if it was there to be marked.
  assert(c->gameObject()->IsAlive() && "a component is never filed on an object that is gone");
  ShelfOf(c->GetType(), false).Put(c);
  if (!S().watchers.empty()) Notify(c);
}

void ObjectRegistry::Unfile(Object* o) { o->shelf_->Take(o); }

const std::vector<Object*>& ObjectRegistry::Find(const Type& type, bool first_only) {
  return Collect(type, first_only, [](const ObjectShelf& shelf, const Object* o) { return shelf.Findable(o); });
}

uint64_t ObjectRegistry::FindVersion(const Type& type) {
  // Every shelf's version only grows, so their sum moves whenever one of them does.
  uint64_t sum = 0;
  for (const ObjectShelf* shelf : FamilyOf(type).shelves) sum += shelf->version;
  return sum;
}

void ObjectRegistry::Touch(Object* o) {
  if (o->shelf_ != nullptr) ++o->shelf_->version;
}

bool ObjectRegistry::IsFindable(const Object* o) { return o->shelf_ != nullptr && o->shelf_->Findable(o); }

void ObjectRegistry::Watch(const Type& type, const Delegate<void(Object*)>& notice) {
  // Copied out of the searches' working list, which is not the notices' to keep.
  const std::vector<Object*> alive = Collect(type, false, [](const ObjectShelf&, const Object* o) { return o->IsAlive(); });
  S().watchers.push_back({&type, notice});
  for (Object* o : alive) notice(o);
}

void ObjectRegistry::Unwatch(const Type& type, const Delegate<void(Object*)>& notice) {
  auto& w = S().watchers;
  w.erase(std::remove_if(w.begin(), w.end(), [&](const Watcher& x) { return x.type == &type && x.notice == notice; }),
          w.end());
}

void ObjectRegistry::ClearShelves() {
  auto& s = S();
  s.watchers.clear();
  for (ObjectShelf* shelf : s.all) {
    assert(shelf->objects.size() == shelf->gaps && "every filed object has been freed");
    shelf->objects.clear();
    shelf->gaps = 0;
    shelf->last_id = 0;  // ids start again; versions never do
  }
}

}  // namespace engine
