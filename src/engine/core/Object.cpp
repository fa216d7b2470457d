/*
 * Gives each Object a slot in one static table and follows it from construction through
 * destruction to freeing. Destroy only notes a due time; ProcessDestroys later runs DestroyNow on
 * what is due. MarkDead then moves the slot's generation on, which cuts off every handle, and
 * queues the object for FreeDead, which deletes it. Between those two steps the memory is still
 * there, so a raw pointer can still read the dead flag.
 */
#include "engine/core/Object.h"

#include "engine/core/CallStack.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <cassert>
#include <fmt/format.h>
#include <unordered_map>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> free_slots;
  std::vector<Object*> dead;  // destroyed, waiting to be freed
  std::unordered_map<Object*, float> pending;  // delayed Destroy: object -> due time
  int next_instance_id = 1;
  size_t live = 0;
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  auto& r = R();
  uint32_t index;
  if (!r.free_slots.empty()) {
    index = r.free_slots.back();
    r.free_slots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
  }
  assert(index != 0 && r.slots[index].object == nullptr && "an object takes a free slot, never the null one");
  r.slots[index].object = this;
  handle_ = {index, r.slots[index].generation};
  instance_id_ = r.next_instance_id++;
  ++r.live;
}

Object::~Object() {
  // The shelf holds a raw pointer to this object, so it has to let go before the memory does.
  if (shelf_ != nullptr) ObjectRegistry::Unfile(this);
  auto& r = R();
  if (handle_.index < r.slots.size() && r.slots[handle_.index].object == this) {
    Slot& s = r.slots[handle_.index];
    s.object = nullptr;
    // After MarkDead the generation and live count have already moved; an object deleted while
    // alive moves them here. In both cases the slot becomes free only now, so no new object takes
    // it while a dead one still occupies it.
    if (!dead_) {
      ++s.generation;
      --r.live;
    }
    r.free_slots.push_back(handle_.index);
  }
}

std::string Object::ToString() const { return fmt::format("{} ({})", name_, GetType().Name()); }

// The first object in slot 5 has handle {5, 1}. Its death moves the slot to generation 2 and the
// next object there gets {5, 2}, so the old handle fails even though the slot is filled again.
bool Object::IsAlive(ObjectHandle h) {
  auto& r = R();
  return h.index != 0 && h.index < r.slots.size() && r.slots[h.index].generation == h.generation &&
         r.slots[h.index].object != nullptr;
}

Object* Object::Resolve(ObjectHandle h) {
  if (!IsAlive(h)) return nullptr;
  Object* o = R().slots[h.index].object;
  assert(o->handle_ == h && "a slot's object carries the slot's handle");
  return o;
}

void Object::MarkDead() {
  if (dead_) return;
  dead_ = true;
  auto& r = R();
  assert(r.slots[handle_.index].object == this && r.slots[handle_.index].generation == handle_.generation &&
         "a live object's slot is its own, at the generation of its handles");
  assert(r.live > 0 && "the live count counts this object");
  ++r.slots[handle_.index].generation;  // every handle to us now reads null
  --r.live;
  // The object stays on its shelf until its destructor runs, so the shelf's version must move here
  // for FindVersion to show the death.
  ObjectRegistry::Touch(this);
  r.pending.erase(this);
  r.dead.push_back(this);
}

void Object::DestroyNow() { MarkDead(); }

void Object::ThrowDestroyed() const { ThrowMissingReference(GetType(), true); }

void Object::Destroy(Object* obj, float delay) {
  if (obj == nullptr || obj->dead_ || obj->destroying_) return;
  auto& r = R();
  float due = Time::time() + std::max(0.0f, delay);
  // A later request can only bring the time forward: due at 5, then asked for 3, gives 3; asking
  // for 8 after that leaves 3.
  auto it = r.pending.find(obj);
  if (it == r.pending.end())
    r.pending.emplace(obj, due);
  else
    it->second = std::min(it->second, due);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj == nullptr || obj->dead_ || obj->destroying_) return;
  obj->DestroyNow();
}

void ObjectRegistry::ProcessDestroys(float time) {
  auto& r = R();
  // Destruction may queue or cancel others; take the due ones first, in creation order.
  std::vector<Object*> due;
  for (auto& [obj, at] : r.pending)
    if (at <= time) due.push_back(obj);
  std::sort(due.begin(), due.end(),
            [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  // Destroying one object may kill another in this list. Its memory waits for FreeDead, so its
  // dead flag can be read and it is skipped.
  for (Object* obj : due) {
    r.pending.erase(obj);
    if (!obj->dead_) obj->DestroyNow();
  }
}

void ObjectRegistry::FreeDead() {
  // Freeing under a running message would pull its object, or one it holds, from under it.
  assert(CallStack::Frames().empty() && "objects are freed only where no message runs");
  auto& r = R();
  // A destructor may mark further objects dead. Swapping the list out keeps the inner loop's
  // iterators valid, and the outer loop runs until nothing new has arrived.
  while (!r.dead.empty()) {
    std::vector<Object*> batch;
    batch.swap(r.dead);
    for (Object* obj : batch) {
      assert(obj->dead_ && "only destroyed objects are freed");
      delete obj;
    }
  }
}

std::vector<Object*> ObjectRegistry::AllObjects() {
  std::vector<Object*> out;
  for (auto& s : R().slots)
    if (s.object != nullptr && !s.object->dead_) out.push_back(s.object);
  // Slots are reused, so their order is not creation order: with ids 1, 2, 3 in slots 1 to 3,
  // freeing the second lets id 4 take slot 2.
  std::sort(out.begin(), out.end(),
            [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

size_t ObjectRegistry::LiveCount() { return R().live; }

// Calls MarkDead directly, not DestroyNow, so the overrides that send destruction messages do not
// run. The slots and their generations are kept, so handles from before the clear still resolve to
// null.
void ObjectRegistry::Clear() {
  auto& r = R();
  r.pending.clear();
  // Mark everything dead first so that destructors never reach a freed neighbour through a Ref.
  for (auto& s : r.slots)
    if (s.object != nullptr && !s.object->dead_) s.object->MarkDead();
  FreeDead();
  // Must follow FreeDead, since ClearShelves asserts that every filed object is gone. It also sets
  // each shelf's last id to 0, which lets ids start again from 1.
  ClearShelves();
  r.next_instance_id = 1;
}

void ThrowMissingReference(const Type& type, bool was_set) {
  if (was_set)
    throw MissingReferenceException(fmt::format(
        "The object of type '{}' has been destroyed but you are still trying to access it.", type.Name()));
  throw NullReferenceException(
      fmt::format("The variable of type '{}' has not been assigned.", type.Name()));
}

LANTERN_STATIC_RESET_PRIORITY(Object, -100) { ObjectRegistry::Clear(); }

}  // namespace engine
