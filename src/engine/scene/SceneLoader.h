#pragma once
// Scene and prefab files: JSON under assets/ describing game objects. A scene file lists root
// objects; a prefab file (resources/<path>.prefab) is one game object of the same form, whose root
// is named after the file unless it gives a name:
//
//   {
//     "objects": [
//       {
//         "name": "Lantern", "tag": "Player", "layer": 0, "active": true,
//         "position": [0, 1.5, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [
//           {"type": "Flashlight", "fields": {
//             "drainInterval": 2.5, "lit": true, "label": "torch", "tint": "#FFD080",
//             "mode": "Flicker", "steps": [1, 2, 3],
//             "wick": "Lantern/Wick", "glow": "Lantern/Wick:Glow", "spare": {"asset": "items/battery"}
//           }}
//         ],
//         "children": [{"name": "Wick", "components": [{"type": "Glow"}]}]
//       }
//     ]
//   }
//
// Every key is optional: an object is "New Game Object", untagged, layer 0, active, not static
// ("static": true marks level geometry that navigation meshes are baked from), at the origin.
// Beside "objects" a scene file may hold a "navigation" block (engine/navigation/NavMeshBaker.h).
// Rotation is Euler angles in degrees (or a stored quaternion [x, y, z, w]); position, rotation
// and scale are local to the parent. A component names its registered class; "fields" sets its
// registered fields by name (public or not, never class-wide ones): numbers, true/false, texts,
// enum values by name, lists as arrays, math types as in engine/scene/MathForms.cpp, references:
//   - "Lantern/Wick" (or {"ref": "Lantern/Wick"}): an object of the same file by its path of
//     names from a root; for a component field, the first component of the field's class on it,
//     or the class named after ':' ("Lantern/Wick:Glow");
//   - {"asset": "items/battery"}: a resource (Resources::Load), e.g. a prefab;
//   - {"builtin": "Sphere"}: one of the engine's meshes of the primitive shapes
//     (engine/render/BuiltinMeshes.h), for a mesh field;
//   - null or "": no object.
//
// Loading builds every object asleep, sets fields once all objects exist (so references may point
// forwards), then activates the roots in file order: every Awake and OnEnable of the file runs,
// depth first in file order, before any Start. A file that cannot be read, is not JSON or is not of
// this form is one error line (with the parser's line and column) and builds nothing. Objects
// nested deeper than kMaxDepth are one error line and are left out. Anything
// else not understood (an unknown class, field or key, a value of the wrong kind, a reference that
// names nothing) is one warning line "file: object path: Class.field: reason; skipped".

#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneLoader {
 public:
  // How deep objects may nest (a root is at depth 1); deeper ones are skipped with one error line.
  static constexpr int kMaxDepth = 500;

  // The file's JSON, or nullopt after one error line.
  static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file);
  // True when `doc` has the form of a scene file; one error line naming `file` when not.
  static bool IsScene(const nlohmann::json& doc, std::string_view file);
  // Builds a scene document's objects into the active scene and wakes them; the roots in file order.
  static std::vector<GameObject*> BuildScene(const nlohmann::json& doc, std::string_view file);
  // Reads and builds a scene file; false, with nothing built, when it is unreadable or not a scene.
  static bool Load(const std::filesystem::path& file, std::vector<GameObject*>* roots = nullptr);

  // A prefab file as an asset: outside every scene, never woken, ready for Instantiate. Its root
  // is named `name` unless the file names it. nullptr after one error line.
  static GameObject* LoadPrefab(const std::filesystem::path& file, std::string name = GameObject::kDefaultName);
  static GameObject* BuildPrefab(const nlohmann::json& doc, std::string_view file, std::string name);
};

}  // namespace engine
