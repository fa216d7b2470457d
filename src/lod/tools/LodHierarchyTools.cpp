/*
 * Walks the transform tree for the LOD tools: upwards along parent links, downwards through one
 * recursive search that takes its test as a function. The descendant lookups differ in that test
 * and in whether they answer a transform or its object. Renaming a duplicate rests on the
 * uniqueness test, which in turn rests on the recursive count. No state is kept between calls.
 */
#include "lod/tools/LodHierarchyTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace lod {

namespace {

// Depth first, the transform itself first; the first for which `match` holds.
template <typename F>
engine::Transform* Search(engine::Transform& transform, const F& match) {
  if (match(transform)) return &transform;
  for (engine::Transform* child : transform.children())
    if (engine::Transform* found = Search(*child, match)) return found;
  return nullptr;
}

}  // namespace

engine::GameObject* LodHierarchyTools::RootObject(engine::GameObject& object) {
  return object.transform()->root()->gameObject();
}

engine::GameObject* LodHierarchyTools::FindAncestorNamed(engine::GameObject& object, std::string_view name) {
  for (engine::Transform* t = object.transform(); t != nullptr; t = t->parent())
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

engine::GameObject* LodHierarchyTools::CommonAncestor(engine::GameObject& a, const engine::GameObject* b) {
  if (b == nullptr) return nullptr;
  const engine::Transform* target = b->transform();
  // The test against b comes before the ancestor test, so an a that lies under b ends in null. For
  // siblings a and b under P, the first step finds nothing and the second answers P.
  for (engine::Transform* t = a.transform(); t != nullptr; t = t->parent()) {
    if (t == target) return nullptr;
    if (target->IsChildOf(t)) return t->gameObject();
  }
  return nullptr;
}

engine::GameObject* LodHierarchyTools::FindDescendantObject(engine::GameObject& object, std::string_view name) {
  engine::Transform* found = FindDescendant(*object.transform(), name);
  return found != nullptr ? found->gameObject() : nullptr;
}

engine::Transform* LodHierarchyTools::FindDescendant(engine::Transform& transform, std::string_view name) {
  return Search(transform, [name](const engine::Transform& t) { return t.gameObject()->name() == name; });
}

engine::Transform* LodHierarchyTools::FindDescendantContaining(engine::Transform& transform, std::string_view text) {
  return Search(transform, [text](const engine::Transform& t) {
    return t.gameObject()->name().find(text) != std::string::npos;
  });
}

void LodHierarchyTools::CountNamed(const engine::GameObject& object, std::string_view name, int& counter) {
  if (object.name() == name) ++counter;
  for (const engine::Transform* child : object.transform()->children()) CountNamed(*child->gameObject(), name, counter);
}

bool LodHierarchyTools::IsNameUnique(const engine::GameObject& object, std::string_view name) {
  int count = 0;
  // CountNamed adds to the counter it is given, so the count has to start at 0. One match may be
  // the object itself; a second makes the name a duplicate, and no match at all also passes as
  // unique.
  CountNamed(object, name, count);
  return count < 2;
}

int LodHierarchyTools::RenameIfDuplicate(engine::GameObject& object, const engine::GameObject& root, int number) {
  if (IsNameUnique(root, object.name())) return number;
  // "Rock" with number 4 becomes "Rock_5", and 5 is returned for the caller to pass in next time.
  object.SetName(object.name() + kDuplicateSeparator + std::to_string(number + 1));
  return number + 1;
}

void LodHierarchyTools::RemoveChildren(engine::GameObject& object, bool keepActive) {
  // Detaching a child changes the list being walked, so the children to remove are gathered first.
  std::vector<engine::Transform*> doomed;
  for (engine::Transform* child : object.transform()->children())
    if (!keepActive || !child->gameObject()->activeSelf()) doomed.push_back(child);
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    (*it)->SetParent(nullptr, true);
    engine::Object::Destroy((*it)->gameObject());
  }
}

}  // namespace lod
