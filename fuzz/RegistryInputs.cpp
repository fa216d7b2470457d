// Writes what the scene and prefab fuzzers start from, out of the reflection registry, so that it
// follows the registry instead of lists kept by hand: a libFuzzer dictionary of every class name,
// field name and enumerator name (each as the JSON string a file spells it with, one a line), and
// a seed per component class: the class with its fields as a new one holds them, alone on a bare
// object and on the main camera's object beside a character controller. The build runs it
// (fuzz/CMakeLists.txt).
//
//   registry_inputs DICTIONARY SCENE_SEEDS PREFAB_SEEDS

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/Record.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/render/Camera.h"
#include "engine/scene/FileForm.h"
#include "support/ComponentClasses.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// libFuzzer takes words of 64 bytes at most; the quotes count.
constexpr size_t kMaxWord = 62;

class Words {
 public:
  void Add(std::string_view word) {
    if (!word.empty() && word.size() <= kMaxWord) words_.emplace(word);
  }

  // The names a value of this type is written with: an enum's enumerators, a record's fields, and
  // those of a list's items.
  void AddNamesOf(const engine::ValueType* type) {
    if (type == nullptr || !seen_.insert(type).second) return;
    for (const auto& [enumerator, value] : type->enum_names) Add(enumerator);
    if (type->record != nullptr)
      for (const engine::RecordField& field : type->record->fields) {
        Add(field.name);
        AddNamesOf(field.type);
      }
    AddNamesOf(type->element);
  }

  // One line per word: the word in JSON quotes, in the dictionary's quotes, escaped as it reads
  // them (\\, \" and \xNN).
  void Write(std::ostream& out) const {
    for (const std::string& word : words_) {
      std::string line = "\"\\\"";
      for (unsigned char c : word) {
        if (c == '\\' || c == '"') {
          line += "\\\\\\";
          line += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          line += hex;
        } else {
          line += static_cast<char>(c);
        }
      }
      out << line << "\\\"\"\n";
    }
  }

 private:
  std::set<std::string> words_;
  std::set<const engine::ValueType*> seen_;
};

// The component as a file gives it: its class and every field a file can set, as a new one holds
// them (on an object kept as an asset, so that nothing of it wakes).
json ComponentEntry(const engine::Type& type) {
  json entry = {{"type", type.Name()}};
  engine::Component* fresh = engine::GameObject::CreateAsset("Seed")->AddComponent(type);
  if (fresh == nullptr) return entry;
  json fields = json::object();
  for (const engine::FieldInfo* field : type.Fields()) {
    const engine::FileForm* form = field->is_static ? nullptr : engine::FileForm::Of(*field->type);
    if (form == nullptr) continue;
    try {
      fields[field->name] = form->write(*field->type, field->Address(fresh), nullptr);
    } catch (const std::exception&) {
      // A value that cannot be written is left for the fuzzer to find.
    }
  }
  if (!fields.empty()) entry["fields"] = std::move(fields);
  return entry;
}

json MainCamera(const json& component) {
  return {{"name", "Eye"},
          {"tag", engine::Camera::kMainCameraTag},
          {"components", json::array({{{"type", "Camera"}}, {{"type", "CharacterController"}}, component})}};
}

bool WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "registry_inputs: cannot write %s\n", file.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DICTIONARY SCENE_SEEDS PREFAB_SEEDS\n", argv[0]);
    return 2;
  }
  const fs::path scenes = argv[2];
  const fs::path prefabs = argv[3];
  // Seeds of classes that have gone go with them.
  for (const fs::path& folder : {scenes, prefabs}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  Words words;
  bool written = true;
  for (const engine::Type* type : engine::Type::All()) {
    words.Add(type->Name());
    for (const engine::FieldInfo& field : type->DeclaredFields()) {
      words.Add(field.name);
      words.AddNamesOf(field.type);
    }
  }
  for (const engine::Type* type : lantern_test::ComponentClasses()) {
    const json component = ComponentEntry(*type);
    const json scene = {{"objects", json::array({{{"name", "Host"}, {"components", json::array({component})}},
                                                 MainCamera(component)})}};
    const json prefab = {{"components", json::array({component})},
                         {"children", json::array({MainCamera(component)})}};
    written &= WriteText(scenes / (type->Name() + ".json"), scene.dump());
    written &= WriteText(prefabs / (type->Name() + ".prefab"), prefab.dump());
  }
  std::ofstream out(argv[1], std::ios::trunc);
  words.Write(out);
  out.close();
  if (!out) std::fprintf(stderr, "registry_inputs: cannot write %s\n", argv[1]);
  return written && out ? 0 : 1;
}
