#pragma once
// Assets loaded by path from the resources folder (Assets::Root()/resources). A path has no
// extension: Load("items/key") looks for resources/items/key with each extension of the loader
// table in turn (.txt, .json and .bytes make a TextAsset, .prefab a prefab game object; other
// modules add their kinds with RegisterLoader). What a file loads is kept, so each file is read once.
//
// A file that refers back to itself while it loads (a prefab whose field names that prefab, directly
// or through others) gets one error line naming the chain of files, and that reference reads as
// not found; the rest of the file loads.
//
// A path that leaves the resources folder (a ".." step, an absolute path, a symbolic link that
// points outside) is refused with one warning line and reads as not found.

#include "engine/core/Object.h"
#include "engine/reflection/ObjectCast.h"
#include "engine/reflection/Type.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static constexpr const char* kFolder = "resources";

  // The first asset at the path, in the order of the loader table; nullptr when there is none.
  static Object* Load(std::string_view path);
  // The asset at the path of that class (or a subclass); for a component class, that component
  // of a prefab's root. nullptr when there is none.
  static Object* Load(std::string_view path, const Type& type);
  template <typename T>
  static T* Load(std::string_view path) {
    return ObjectCast<T>(Load(path, T::StaticType()));
  }

  // Makes the asset of one file; `name` is the file's name without its extension. nullptr (after
  // an error line of its own) when the file cannot be made into an asset.
  using Loader = Object* (*)(const std::filesystem::path& file, const std::string& name);
  // Adds (or replaces) the loader of an extension such as ".wav"; extensions added later are
  // tried after the earlier ones. Call once at start-up; resets keep the table.
  static void RegisterLoader(std::string extension, Loader loader);

  static std::filesystem::path Root();
};

}  // namespace engine
