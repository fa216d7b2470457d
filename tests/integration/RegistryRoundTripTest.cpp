// Every registered component class, with every field of its instances set from a scene file to a
// value other than its default: the value reads back as the file gave it, survives Instantiate,
// and survives a second trip through a scene file written from it. Fields of a type without a
// file form, and references to asset classes that no resources file makes, are named below.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ParticleSystem.h"
#include "engine/reflection/Record.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventDelegate.h"
#include "framework/ComponentState.h"
#include "framework/ObjectPool.h"
#include "interaction/LanguageTexts.h"
#include "interaction/doors/PropLock.h"
#include "interaction/examine/ExamineScheme.h"
#include "interaction/puzzles/SavedCompletion.h"
#include "lod/switcher/ScreenSizeLodSwitcher.h"
#include "player/InputBindings.h"
#include "player/SurfaceDetector.h"
#include "support/ComponentClasses.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <fmt/core.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace registry_round_trip_test {
namespace {

namespace fs = std::filesystem;
using engine::Component;
using engine::FieldInfo;
using engine::FileForm;
using engine::GameObject;
using engine::Object;
using engine::Type;
using engine::ValueType;
using nlohmann::json;

constexpr const char* kFile = "roundtrip.json";
constexpr const char* kSubject = "Subject";  // the root that carries the component under test
constexpr const char* kPart = "Part";        // its child, which references to objects name

// Field types without a file form, by the start of their name, and why. Functions and methods
// (a tween's easing and step) are code, not data, and have none either.
constexpr std::pair<const char*, const char*> kWithoutFileForm[] = {
    {"framework::HubEvent<", "a hub makes its events when it wakes: they hold handlers, not data"},
    {"engine::Hashtable", "a tween's arguments, given by the code that starts it: values of any type"},
    {"engine::NavMeshPath", "a path search's result, worked out in play"},
    {"std::vector<std::array<engine::Color, 3",
     "a colour tween's from, to and current colours, worked out when the tween starts"},
    {"tween::TweenSpline", "a path tween's curve, built from its points when the tween starts"},
    {"std::vector<engine::LOD", "a LOD group's levels are given by code (SetLODs), not by files yet"},
};

// Asset classes that no resources file makes: a file can only leave their references empty.
constexpr const char* kNoAssetFile[] = {
    "GUISkin", "Material", "Mesh", "PhysicsMaterial", "RenderTexture", "Shader", "Sprite", "TerrainData",
};

// The resources that references to assets name: one of each kind the resources folder loads.
constexpr const char* kResourceFolder = "roundtrip";
constexpr std::pair<const char*, const char*> kResources[] = {
    {"note.txt", "a note"},
    {"step.audio", R"({"length": 0.5})"},
    {"walk.anim", R"({"length": 0.8, "wrapMode": "Loop"})"},
    {"guard.controller", R"({"states": [{"name": "Patrol", "length": 2.0, "loop": true}]})"},
    {"plain.texture", R"({"width": 2, "height": 2, "color": [0, 0, 0, 1]})"},
    {"sans.font", R"({"fontSize": 28})"},
    {"shell.asset", R"({"type": "UnitDefinition", "name": "Shell", "fields": {"ShownName": "Shell"}})"},
};

// Values of the types whose form is their own, as the form writes them (so that reading one and
// writing it again gives it back). Numbers are exact in single precision.
const std::map<std::type_index, std::string>& Samples() {
  // Texts in every language, a part of several samples.
  static const std::string texts =
      R"({"english": "Locked", "spanish": "Cerrado", "italian": "Chiuso", "german": "Zu", "french": "Ferme",)"
      R"( "japanese": "Shimatte", "chinese": "Suo", "russian": "Zakryto"})";
  static const std::map<std::type_index, std::string> samples = {
      {typeid(engine::Vector2), "[1.5, -2]"},
      {typeid(engine::Vector3), "[1.5, -2, 4]"},
      {typeid(engine::Vector4), "[1.5, -2, 4, 0.25]"},
      {typeid(engine::Quaternion), "[0.5, -0.5, 0.5, 0.5]"},
      {typeid(engine::Color), "[0.25, 0.5, 0.75, 0.5]"},
      {typeid(engine::Rect), "[8, 16, 320, 240]"},
      {typeid(engine::Bounds), R"({"center": [1, 2, 3], "size": [4, 6, 8]})"},
      {typeid(engine::AnimationCurve),
       R"({"keys": [[0, 0, 0, 0], [1, 2, 0.5, -0.5]], "preWrapMode": "Loop", "postWrapMode": "PingPong"})"},
      {typeid(engine::ButtonClickedEvent), R"([{"target": "Subject/Part", "method": "Press"}])"},
      {typeid(engine::EventDelegate), R"({"target": "Subject/Part", "method": "Press", "oneShot": true})"},
      {typeid(framework::StateList),
       R"([{"Name": "Crouch", "TypeName": "FirstPersonMotor", "TextAsset": {"asset": "roundtrip/note"},
            "StatesToBlock": [1]}])"},
      {typeid(framework::PreloadEntry), R"({"Prefab": "Subject/Part", "Amount": 3})"},
      {typeid(engine::ParticleSystem::EmissionModule), R"({"enabled": false})"},
      {typeid(interaction::SavedCompletion),
       R"({"actionLabels": ["Tell", "Keep"], "action": "Record", "keepUsable": true, "notifyTarget": "Subject/Part",
           "notifyMessage": "Solved", "kindLabels": ["F", "I", "T", "B"], "valueKind": "Flag",
           "saveKey": "vault.open", "floatValue": 0.5, "intValue": 7, "textValue": "open", "flagValue": true})"},
      {typeid(interaction::LanguageTexts), texts},
      {typeid(interaction::PropLock),
       R"({"removeItem": true, "saveKey": "door.open", "lockedSound": {"asset": "roundtrip/step"},)"
       R"( "lockMode": "NeedsItem", "lockModeLabels": ["Open", "Shut"], "requiredItem": "Key",)"
       R"( "requiredFlagKey": "power.on", "lockedTexts": )" + texts + R"(, "wrongItemTexts": )" + texts + "}"},
      {typeid(interaction::ExamineScheme),
       R"({"inspectModeLabels": ["Read", "Look"], "inspectMode": 1, "inspectPlayerObject": "Subject/Part",)"
       R"( "inspectView": "Subject/Part", "inspectColliderObject": "Subject/Part", "messageTime": 2.5,)"
       R"( "inspectTexts": )" + texts + "}"},
      {typeid(lod::ThresholdList), "[0.5, 0.25]"},
      {typeid(player::InputBindings::AxisKeys), R"({"positive": 119, "negative": 115})"},
      {typeid(player::SurfaceDetector::SurfaceType),
       R"({"PitchRange": [0.5, 2], "Flag1": false, "Flag2": false, "Flag3": false, "Name": "Gravel",
           "Clips": [{"asset": "roundtrip/step"}], "Textures": [{"asset": "roundtrip/plain"}]})"},
  };
  return samples;
}

std::vector<std::string> ComponentClassNames() {
  std::vector<std::string> names;
  for (const Type* t : lantern_test::ComponentClasses()) names.push_back(t->Name());
  return names;
}

const char* WithoutFileForm(const ValueType& type) {
  for (auto [prefix, why] : kWithoutFileForm)
    if (type.name.starts_with(prefix)) return why;
  if (type.name.find("(*)") != std::string::npos || type.name.find("::*)") != std::string::npos)
    return "a function or a method";
  return nullptr;
}

bool NoAssetFile(const Type& type) {
  for (const char* name : kNoAssetFile)
    if (type.Name() == name) return true;
  return false;
}

// Names objects as the scene file does: a path from the root (written as kSubject, whatever the
// root is called, so that a copy names its own objects as the original does), a component with
// its class after ':', an asset by its resources path.
class FileNames : public engine::ValueWriteContext {
 public:
  FileNames(const GameObject* root, const std::map<const Object*, std::string>& assets) : root_(root), assets_(assets) {}

  json Name(const Object& object) override {
    if (auto it = assets_.find(&object); it != assets_.end()) return {{"asset", it->second}};
    const auto* component = dynamic_cast<const Component*>(&object);
    const GameObject* go = component ? component->gameObject() : dynamic_cast<const GameObject*>(&object);
    std::string path;
    for (const engine::Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
      if (t->gameObject() == root_) {
        path = kSubject + path;
        return component ? path + ":" + object.GetType().Name() : path;
      }
      path = "/" + t->gameObject()->name() + path;
    }
    return "outside the file: " + object.ToString();
  }

 private:
  const GameObject* root_;
  const std::map<const Object*, std::string>& assets_;
};

// A field and its value in the file's form.
struct FieldCase {
  const FieldInfo* field;
  json value;
};

class RegistryRoundTripTest : public lantern_test::EngineTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = fs::temp_directory_path() / fmt::format("lantern-registry-{}-{}", GetParam(), getpid());
    fs::create_directories(root_ / "resources" / kResourceFolder);
    for (auto [file, text] : kResources) std::ofstream(root_ / "resources" / kResourceFolder / file) << text;
    assets_folder_.emplace(root_);
    for (auto [file, text] : kResources) {
      std::string path = (fs::path(kResourceFolder) / fs::path(file).stem()).string();
      Object* asset = engine::Resources::Load(path);
      ASSERT_NE(asset, nullptr) << path;
      assets_[asset] = path;
    }
  }
  void TearDown() override {
    EngineTest::TearDown();
    assets_folder_.reset();
    fs::remove_all(root_);
  }

  // How a file names a value of `type` other than `current`; nullopt with `why` when it cannot.
  std::optional<json> SampleFor(const ValueType& type, const json& current, std::string& why) {
    if (auto it = Samples().find(type.id); it != Samples().end()) return json::parse(it->second);
    if (type.is_enum()) {
      for (auto& [name, value] : type.enum_names)
        if (current != json(name) && current != json(value)) return json(name);
      // An enum of one name has no other value a file may give it (a number without a name is
      // refused); one without names takes any number.
      if (!type.enum_names.empty()) return std::nullopt;
      return json(current.is_number_integer() ? current.get<long long>() + 1 : 1);
    }
    if (type.referenced_type != nullptr) return ReferenceTo(type.referenced_type(), why);
    if (type.list != nullptr) {
      std::unique_ptr<void, void (*)(void*)> list(type.list->make(), type.list->dispose);
      void* item = type.list->append(list.get());
      json item_default = FileForm::Of(*type.element)->write(*type.element, item, nullptr);
      std::optional<json> sample = SampleFor(*type.element, item_default, why);
      if (!sample) return std::nullopt;
      return json::array({*sample});
    }
    // A record: a sample of each field that a file can set.
    if (type.record != nullptr) {
      json sample = json::object();
      for (const engine::RecordField& f : type.record->fields) {
        if (FileForm::Of(*f.type) == nullptr || !current.contains(f.name)) continue;
        std::string field_why;
        if (std::optional<json> v = SampleFor(*f.type, current[f.name], field_why)) sample[f.name] = *v;
        else if (!field_why.empty()) return why = f.name + ": " + field_why, std::nullopt;
      }
      return sample;
    }
    if (current.is_boolean()) return !current.get<bool>();
    if (current.is_number_integer()) return current.get<long long>() == 7 ? 8 : 7;
    if (current.is_number_float()) {
      // Computed in single precision, so that a float field holds it exactly.
      float f = current.get<float>();
      return std::isfinite(f) && std::abs(f) < 1e6f && f != -1.25f ? f + 1.25f : 0.5f;
    }
    if (current.is_string()) return current.get<std::string>() + " (sample)";
    why = fmt::format("no sample of type {}: add one to Samples()", type.name);
    return std::nullopt;
  }

  // A reference to an object of `wanted`: the Part for game objects, a child carrying a component
  // of the class for components (made once per class), a resource for assets.
  std::optional<json> ReferenceTo(const Type& wanted, std::string& why) {
    const std::string part = std::string(kSubject) + "/" + kPart;
    if (wanted.Is(GameObject::StaticType()) || &wanted == &Object::StaticType()) return json(part);
    if (wanted.Is(engine::Transform::StaticType())) return json(part + ":Transform");
    if (wanted.Is(Component::StaticType())) {
      // A class the transform belongs to would name the transform ("Part:Component" finds it first).
      auto fits = [&wanted](const Type* t) {
        return t->Is(wanted) && t->CanCreate() && !engine::Transform::StaticType().Is(*t);
      };
      const Type* concrete = fits(&wanted) ? &wanted : nullptr;
      for (const Type* t : Type::All())
        if (concrete == nullptr && fits(t)) concrete = t;
      if (concrete == nullptr) return why = "no class of " + wanted.Name() + " can be made", std::nullopt;
      targets_.emplace(wanted.Name(), concrete->Name());
      return json(std::string(kSubject) + "/" + wanted.Name() + ":" + concrete->Name());
    }
    for (auto& [asset, path] : assets_)
      if (asset->GetType().Is(wanted)) return json{{"asset", path}};
    why = NoAssetFile(wanted) ? "" : "no resource of class " + wanted.Name() + ": add one to kResources";
    return std::nullopt;
  }

  // The scene file: the subject (asleep) with the component's fields, its Part and the targets.
  json SceneFile(const std::vector<FieldCase>& cases) const {
    json fields = json::object();
    for (const FieldCase& c : cases) fields[c.field->name] = c.value;
    json children = json::array({{{"name", kPart}}});
    for (auto& [name, concrete] : targets_)
      children.push_back({{"name", name}, {"components", json::array({{{"type", concrete}}})}});
    json subject = {{"name", kSubject},
                    {"active", false},
                    {"components", json::array({{{"type", GetParam()}, {"fields", fields}}})},
                    {"children", children}};
    return {{"objects", json::array({subject})}};
  }

  // Loads a scene file from its text, as a file on disk would be read; the subject's component.
  Component* Load(const json& file) {
    std::vector<GameObject*> roots = engine::SceneLoader::BuildScene(json::parse(file.dump()), kFile);
    if (roots.size() != 1) return nullptr;
    return roots[0]->GetComponent(*Type::Find(GetParam()));
  }

  json Written(const FieldInfo& field, Component* component) {
    FileNames names(component->gameObject(), assets_);
    return FileForm::Of(*field.type)->write(*field.type, field.Address(component), &names);
  }

  // Each field of `component` as `expected` gives it; a failure names the field and its type.
  void ExpectFields(Component* component, const std::vector<FieldCase>& expected, std::string_view failure) {
    for (const FieldCase& c : expected)
      EXPECT_EQ(Written(*c.field, component), c.value)
          << fmt::format("{}.{} ({}) {}", GetParam(), c.field->name, c.field->type->name, failure) << Warnings();
  }

  std::string Warnings() const {
    std::string text;
    for (const std::string& line : log.Texts(engine::LogType::Warning)) text += "\n  " + line;
    return text;
  }

  fs::path root_;
  std::optional<lantern_test::ScopedAssetsFolder> assets_folder_;
  std::map<const Object*, std::string> assets_;
  std::map<std::string, std::string> targets_;  // child name (the wanted class) -> its component's class
};

TEST_P(RegistryRoundTripTest, EveryFieldSurvivesInstantiateAndASceneFile) {
  const Type& type = *Type::Find(GetParam());
  // Defaults come from an instance that never wakes, as the loaded and copied ones never do.
  GameObject* scratch = GameObject::Create("Scratch");
  scratch->SetActive(false);
  Component* fresh = scratch->AddComponent(type);
  ASSERT_NE(fresh, nullptr);

  std::vector<FieldCase> cases;
  for (const FieldInfo* f : type.Fields()) {
    if (f->is_static) continue;  // class-wide: neither files nor copies carry them
    const std::string what = fmt::format("{}.{} ({})", type.Name(), f->name, f->type->name);
    if (FileForm::Of(*f->type) == nullptr) {
      EXPECT_NE(WithoutFileForm(*f->type), nullptr) << what << ": the type has no file form";
      continue;
    }
    std::string why;
    json current = Written(*f, fresh);
    std::optional<json> sample = SampleFor(*f->type, current, why);
    if (!sample) {
      EXPECT_EQ(why, "") << what;
      continue;
    }
    EXPECT_NE(*sample, current) << what << ": the sample is the default";
    cases.push_back({f, *sample});
  }

  Component* loaded = Load(SceneFile(cases));
  ASSERT_NE(loaded, nullptr) << Warnings();
  ExpectFields(loaded, cases, "does not read back from a file");

  std::vector<FieldCase> written;  // as the loaded component writes them
  for (const FieldCase& c : cases) written.push_back({c.field, Written(*c.field, loaded)});
  Component* copy = Object::Instantiate(loaded->gameObject())->GetComponent(type);
  ASSERT_NE(copy, nullptr);
  ExpectFields(copy, written, "does not survive Instantiate");

  // Written into a file's text again and read once more.
  log.Clear();
  Component* reloaded = Load(SceneFile(written));
  ASSERT_NE(reloaded, nullptr) << Warnings();
  ExpectFields(reloaded, written, "does not survive a scene file");
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryRoundTripTest, ::testing::ValuesIn(ComponentClassNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A file gives every layer as 4294967295 or -1 alike: every field of a class or a record named as a
// mask of layers holds a layer mask, never a plain int that refuses the upper half.
TEST(RegistryMaskFields, EveryLayerMaskFieldTakesAllThirtyTwoBits) {
  const auto isMask = [](const std::string& name) {
    return name.ends_with("Mask") || name.ends_with("mask") || name == "layers";
  };
  std::vector<std::string> plain;
  std::vector<const engine::RecordInfo*> records;
  const auto check = [&](const std::string& owner, const std::string& field, const ValueType& type) {
    if (type.record != nullptr) records.push_back(type.record);
    if (isMask(field) && type.id == typeid(int)) plain.push_back(owner + "." + field);
  };
  for (const Type* t : Type::All())
    for (const engine::FieldInfo& f : t->DeclaredFields())
      if (!f.is_static) check(t->Name(), f.name, *f.type);
  for (size_t i = 0; i < records.size(); ++i)
    for (const engine::RecordField& f : records[i]->fields) check(records[i]->name, f.name, *f.type);
  EXPECT_EQ(plain, std::vector<std::string>{});
}

}  // namespace
}  // namespace registry_round_trip_test
