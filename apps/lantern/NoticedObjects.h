#pragma once
// The run account's list of the components of one class that it has yet to take up (effects not
// listened to, shots not told, blasts not watched), in creation order. The engine's registry tells
// of each one as it is made, so the account learns of them without searching the scene each frame.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Delegate.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lantern_app {

template <class T>
class NoticedObjects {
 public:
  // Told at once of every one alive, then of each new one.
  NoticedObjects()
      : notice_(engine::Delegate<void(engine::Object*)>::Lambda([this](engine::Object* o) { Put(static_cast<T*>(o)); },
                                                                "<NoticedObjects>")) {
    engine::ObjectRegistry::Watch(T::StaticType(), notice_);
  }
  ~NoticedObjects() { engine::ObjectRegistry::Unwatch(T::StaticType(), notice_); }
  NoticedObjects(const NoticedObjects&) = delete;
  NoticedObjects& operator=(const NoticedObjects&) = delete;

  // Offers `take` each one that a search by class would find now, in creation order; those it
  // takes (answering true) leave the list, and so do those destroyed. Prefabs are never found.
  template <class F>
  void TakeFindable(F&& take) {
    std::erase_if(waiting_, [&](const Entry& entry) {
      T* object = entry.object.get();
      if (object == nullptr || object->gameObject()->isAsset()) return true;
      return object->gameObject()->activeInHierarchy() && take(object);
    });
  }

  // Puts a taken one back, to be offered again.
  void Put(T* object) {
    Entry entry{object->GetInstanceID(), object};
    auto at = waiting_.end();
    if (!waiting_.empty() && waiting_.back().id > entry.id)
      at = std::upper_bound(waiting_.begin(), waiting_.end(), entry,
                            [](const Entry& a, const Entry& b) { return a.id < b.id; });
    waiting_.insert(at, std::move(entry));
  }

 private:
  struct Entry {
    int id;  // creation order, kept for the ones destroyed since
    engine::Ref<T> object;
  };

  engine::Delegate<void(engine::Object*)> notice_;
  std::vector<Entry> waiting_;
};

}  // namespace lantern_app
