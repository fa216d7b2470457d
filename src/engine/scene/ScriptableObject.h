#pragma once
// An asset that holds settings of its own, such as an item kind: an object of a registered class
// derived from this one, described by a level designer in a resources file and shared by
// everything that refers to it. resources/items/pistol.asset reads
//
//   {"type": "UnitHolderDefinition", "name": "Pistol",
//    "fields": {"Capacity": 8, "UnitKind": {"asset": "items/bullets"}}}
//
// and loads once (Resources::Load("items/pistol")), so every reference gets the same object and
// things that compare kinds by reference find them equal; scenes, prefabs and other asset files
// refer to it as {"asset": "items/pistol"}. "type" is required; the object is named after the file
// unless "name" gives a name; "fields" sets registered fields by name as scene files do, and its
// references can name other assets only. A file that cannot be read, is not of this form or names
// a class that is not a ScriptableObject is one error line and loads as nothing; a field that
// cannot be set is one warning line (an error line for a value it cannot hold, such as a number
// out of range) and keeps its default. A file that refers back to itself through other assets
// loses that one reference, with an error line.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

#include <filesystem>
#include <string>

namespace engine {

class ScriptableObject : public Object {
  LANTERN_OBJECT(ScriptableObject, Object)

  static constexpr const char* kFileExtension = ".asset";

  // A new object of a registered class derived from ScriptableObject (or of this class); null for
  // any other class.
  static ScriptableObject* CreateInstance(const Type& type);
  template <typename T>
  static T* CreateInstance() {
    return static_cast<T*>(CreateInstance(T::StaticType()));
  }

  // The resources loader of .asset files: the described object, or nullptr after an error line.
  static Object* LoadFile(const std::filesystem::path& file, const std::string& name);
};

}  // namespace engine
