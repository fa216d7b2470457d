// Object::Instantiate: a deep copy of a game object tree (or of the tree of a component's object)
// through the reflection registry. Every registered field is copied; references that pointed into
// the copied tree are rewired to the copies. The copy wakes only after it is complete.

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

#include <unordered_map>

namespace engine {
namespace {

using CopyMap = std::unordered_map<Object*, Object*>;

void CopyFields(const Object* from, Object* to) {
  for (const FieldInfo* f : from->GetType().Fields()) {
    if (f->is_static) continue;
    f->Set(to, f->Get(from));
  }
}

GameObject* CopyTree(const GameObject* src, Transform* parent, CopyMap& map) {
  auto* dst = new GameObject(src->name());
  // Built asleep: nothing wakes until every field and reference is in place.
  dst->SetActive(false);
  map[const_cast<GameObject*>(src)] = dst;
  map[src->transform()] = dst->transform();
  dst->SetTag(src->tag());
  dst->SetLayer(src->layer());
  dst->SetIsStatic(src->isStatic());
  if (parent) dst->transform()->SetParent(parent, false);
  Transform* st = src->transform();
  Transform* dt = dst->transform();
  dt->SetLocalPosition(st->localPosition());
  dt->SetLocalRotation(st->localRotation());
  dt->SetLocalScale(st->localScale());
  for (Component* c : src->components()) {
    if (c == st || !c->IsAlive()) continue;
    Component* copy = dst->AddComponent(c->GetType());
    if (copy == nullptr) {
      Debug::LogError("Instantiate could not copy a component of class " + c->GetType().Name());
      continue;
    }
    CopyFields(c, copy);
    map[c] = copy;
  }
  for (Transform* child : st->children()) {
    GameObject* g = child->gameObject();
    if (!g->IsAlive()) continue;
    GameObject* copy = CopyTree(g, dt, map);
    if (g->activeSelf()) copy->SetActive(true);  // parent still asleep: records the flag only
  }
  return dst;
}

void Rewire(const CopyMap& map) {
  ObjectRemap remap = [&map](Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  };
  for (auto& [from, to] : map) {
    auto* c = ObjectCast<Component>(to);
    if (c == nullptr || ObjectCast<Transform>(c)) continue;
    for (const FieldInfo* f : to->GetType().Fields())
      if (!f->is_static && f->type->remap) f->type->remap(f->Address(to), remap);
  }
}

const GameObject* TreeOf(const Object* original) {
  if (auto* g = ObjectCast<const GameObject>(original)) return g;
  if (auto* c = ObjectCast<const Component>(original)) return c->gameObject();
  return nullptr;
}

}  // namespace

Object* Object::Instantiate(const Object* original, const Vector3* position, const Quaternion* rotation,
                            Transform* parent, bool worldPositionStays) {
  if (original == nullptr || !original->IsAlive()) {
    throw ArgumentException("The Object you want to instantiate is null.");
  }
  if (parent != nullptr) parent->ThrowIfDestroyed();  // before a copy is made that nothing holds
  const GameObject* tree = TreeOf(original);
  if (tree == nullptr) {
    // An asset: a fresh instance of its class with its fields.
    Object* copy = original->GetType().Create();
    if (copy == nullptr) throw ArgumentException("Instantiate cannot copy an object of class " + original->GetType().Name());
    CopyFields(original, copy);
    copy->SetNameDirect(original->name() + kCloneSuffix);
    return copy;
  }
  CopyMap map;
  GameObject* root = CopyTree(tree, nullptr, map);
  root->SetName(tree->name() + kCloneSuffix);
  Rewire(map);
  Transform* t = root->transform();
  if (parent) t->SetParent(parent, position == nullptr && worldPositionStays);
  if (position) t->SetPosition(*position);
  if (rotation) t->SetRotation(*rotation);
  if (tree->activeSelf()) root->SetActive(true);
  return map.at(const_cast<Object*>(original));
}

}  // namespace engine
