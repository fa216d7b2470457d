#pragma once
// The hierarchy helpers of the LOD tools (members of LodToolExtensions): searches by name under
// and above an object, counting and renaming duplicates, and clearing children. Searches under an
// object go depth first, the object itself first, children in order, inactive ones included.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace lod {

class LodHierarchyTools {
 public:
  // Between a duplicate's name and its number.
  static constexpr const char* kDuplicateSeparator = "_";

  static engine::GameObject* RootObject(engine::GameObject& object);
  // The object or its first ancestor, going up, of exactly that name; null for none.
  static engine::GameObject* FindAncestorNamed(engine::GameObject& object, std::string_view name);
  // The first of a and its ancestors that is an ancestor of b; null when b is missing or when the
  // walk meets b itself first.
  static engine::GameObject* CommonAncestor(engine::GameObject& a, const engine::GameObject* b);
  static engine::GameObject* FindDescendantObject(engine::GameObject& object, std::string_view name);
  static engine::Transform* FindDescendant(engine::Transform& transform, std::string_view name);
  // The first name that contains the text, compared character by character.
  static engine::Transform* FindDescendantContaining(engine::Transform& transform, std::string_view text);
  // Adds 1 to the counter for every object under `object` of that name.
  static void CountNamed(const engine::GameObject& object, std::string_view name, int& counter);
  static bool IsNameUnique(const engine::GameObject& object, std::string_view name);
  // Renames the object to name + separator + (number + 1) when another object under the root
  // bears its name, and answers the number it used.
  static int RenameIfDuplicate(engine::GameObject& object, const engine::GameObject& root, int number);
  // Destroys the direct children, last first, each detached first; with keepActive the active
  // ones stay.
  static void RemoveChildren(engine::GameObject& object, bool keepActive);
};

}  // namespace lod
