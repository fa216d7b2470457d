/*
 * Checks how scene and prefab JSON becomes game objects, and what is reported when the data is
 * wrong. Load reads a file, while BuildScene and BuildPrefab take JSON that is already parsed,
 * with a name for the messages. Objects are all created first, references are resolved after that,
 * and only then does the file wake, object by object. Unknown names and values of the wrong kind
 * are warnings, values a field cannot hold are errors, and in both cases the rest still loads.
 * Data that is not JSON or not shaped like a scene is one error and builds nothing.
 * SceneOrderRecorder keeps one class-wide list of calls, so the tests clear it between stages.
 */
#include "engine/core/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/core/World.h"
#include "SceneProbes.h"
#include "TestData.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace scene_loader_test {

using engine::Application;
using engine::GameObject;
using engine::LogType;
using engine::SceneLoader;
using engine_test_data::DataFile;
using scene_test::SceneOrderRecorder;
using scene_test::SceneProbe;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneLoaderTest : public engine_test_data::AssetsTest {
 protected:
  // Uses EXPECT because ASSERT macros need a function that returns void. A failed load therefore
  // still returns, and callers check the size before they index the roots.
  std::vector<GameObject*> Load(const std::string& scene) {
    std::vector<GameObject*> roots;
    EXPECT_TRUE(SceneLoader::Load(DataFile(scene), &roots));
    return roots;
  }
};

TEST_F(SceneLoaderTest, SetsObjectsTransformsAndEveryKindOfField) {
  auto roots = Load("scenes/probe.json");
  ASSERT_EQ(roots.size(), 2u);
  GameObject* root = roots[0];
  GameObject* second = roots[1];
  EXPECT_EQ(root->name(), "Root");
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 8);
  EXPECT_EQ(root->transform()->localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(root->transform()->localRotation(), engine::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(root->transform()->localScale(), engine::Vector3(2, 2, 2));
  // Find takes a path of names separated by slashes, relative to this transform, and also reaches
  // inactive objects such as Arm.
  GameObject* arm = root->transform()->Find("Arm")->gameObject();
  GameObject* hand = root->transform()->Find("Arm/Hand")->gameObject();
  EXPECT_FALSE(arm->activeSelf());
  EXPECT_TRUE(hand->activeSelf()) << "a child keeps its own flag under an inactive parent";
  EXPECT_FALSE(hand->activeInHierarchy());

  auto* p = root->GetComponent<SceneProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->lit);
  EXPECT_EQ(p->label, "lamp");
  EXPECT_EQ(p->offset, engine::Vector3(1, 0, -1));
  EXPECT_EQ(p->turn, engine::Quaternion::Euler(0, 0, 90));
  // 128 / 255 is about 0.502: colour channels run from 0 to 1 here.
  EXPECT_EQ(p->tint, engine::Color(1, 128 / 255.0f, 0, 128 / 255.0f));
  EXPECT_EQ(p->area, engine::Rect(10, 20, 300, 40));
  EXPECT_EQ(p->mode, scene_test::ProbeMode::Blink);
  EXPECT_THAT(p->steps, ElementsAre(1, 2, 3));
  EXPECT_THAT(p->names, ElementsAre("a", "b"));
  EXPECT_EQ(p->secret(), 42) << "registered non-public fields are set too";

  // References by path, resolved after every object exists (Second comes later in the file).
  EXPECT_EQ(p->target.get(), hand);
  // The type of the field decides what a path to an object yields: the object itself for `target`
  // above, its transform here, and its component for `peer`.
  EXPECT_EQ(p->anchor.get(), second->transform());
  EXPECT_EQ(p->peer.get(), second->GetComponent<SceneProbe>());
  ASSERT_EQ(p->group.size(), 3u);
  EXPECT_EQ(p->group[0].get(), arm);
  EXPECT_EQ(p->group[1].get(), second);
  // An empty entry keeps its place in the list, so the size stays 3 and later items would not move
  // up.
  EXPECT_EQ(p->group[2].get(), nullptr);
  EXPECT_EQ(second->GetComponent<SceneProbe>()->peer.get(), p) << "a component field takes the object's component";
  EXPECT_FALSE(second->GetComponent<SceneProbe>()->enabled());

  // References to resources.
  ASSERT_TRUE(p->note);
  EXPECT_EQ(p->note->text(), "Hello, lantern.\n");
  ASSERT_TRUE(p->prefab);
  EXPECT_TRUE(p->prefab->isAsset());
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(SceneLoaderTest, WarnsOncePerUnknownClassFieldOrWrongValueAndLoadsTheRest) {
  auto roots = Load("scenes/warnings.json");
  ASSERT_EQ(roots.size(), 1u);
  // Messages begin with the full path of the file, then the object's path from its root, such as
  // "Shelf/Drawer".
  std::string file = DataFile("scenes/warnings.json").string();
  // Fields are read in the order of their names.
  EXPECT_THAT(log.Texts(LogType::Warning),
              ElementsAre(file + ": Shelf: unknown key 'colour'; skipped",
                          file + ": Shelf: layer: expected a whole number from 0 to 31; skipped",
                          file + ": Shelf: unknown class 'NoSuchLamp'; component skipped",
                          file + ": Shelf: SceneProbe.brightness: unknown field; skipped",
                          file + ": Shelf: SceneProbe.count: expected a number; skipped",
                          file + ": Shelf: SceneProbe.mode: unknown name 'Sparkle'; skipped",
                          file + ": Shelf: SceneProbe.note: no resource 'notes/none' of class TextAsset; skipped",
                          file + ": Shelf: SceneProbe.target: no object 'Shelf/Missing' in this file; skipped",
                          file + ": Shelf: SceneProbe.total: a class-wide field cannot be set from a file; skipped",
                          file + ": Shelf/Drawer: SceneProbe.offset: expected [x, y, z]; skipped"));
  // Everything wrong in this file is a warning. Errors are kept for files that cannot be used,
  // values out of range and nesting that is too deep.
  EXPECT_EQ(log.ErrorCount(), 0);
  auto* p = roots[0]->GetComponent<SceneProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 1.5f) << "the good fields are set";
  // A field whose value was refused keeps what its constructor gave it, as do the class-wide total
  // and the layer below.
  EXPECT_EQ(p->count, 0);
  EXPECT_EQ(SceneProbe::total, 0);
  EXPECT_EQ(roots[0]->layer(), 0);
  EXPECT_EQ(p->awakes, 1) << "the object still wakes";
}

TEST_F(SceneLoaderTest, AFileThatIsNotJsonIsOneErrorWithItsPositionAndBuildsNothing) {
  std::vector<GameObject*> roots;
  EXPECT_FALSE(SceneLoader::Load(DataFile("scenes/broken.json"), &roots));
  // The list of roots stays empty on failure, so a caller cannot pick up half a scene.
  EXPECT_TRUE(roots.empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].type, LogType::Error);
  EXPECT_THAT(log.lines()[0].text, HasSubstr(DataFile("scenes/broken.json").string() + ": not a JSON file: "));
  // The position comes from the parser and is part of the one message, next to the file name.
  EXPECT_THAT(log.lines()[0].text, HasSubstr("line 3, column 21"));
  EXPECT_TRUE(engine::World::Objects().empty());
}

TEST_F(SceneLoaderTest, ANumberBeyondADoubleIsOneErrorLikeBadSyntax) {
  std::vector<GameObject*> roots;
  // The largest double is about 1.8e308, so 1e400 fails in the parser and the whole file is lost.
  // A number like 1e39 does fit a double and is only refused later, for the single float field it
  // was meant for.
  EXPECT_FALSE(SceneLoader::Load(DataFile("scenes/overflow.json"), &roots));
  EXPECT_THAT(log.Texts(LogType::Error),
              ElementsAre(DataFile("scenes/overflow.json").string() + ": not a JSON file: number overflow parsing '1e400'"));
  EXPECT_TRUE(engine::World::Objects().empty());
}

TEST_F(SceneLoaderTest, MissingFilesAndOtherShapesAreOneErrorEach) {
  // The list of roots is optional; here only the result and the message matter.
  EXPECT_FALSE(SceneLoader::Load(DataFile("scenes/none.json")));
  EXPECT_THAT(log.Texts(LogType::Error), ElementsAre(DataFile("scenes/none.json").string() + ": cannot read the file: No such file or directory"));
  log.Clear();
  // Three ways to miss the shape of a scene: the top is an array, "objects" is not an array, and
  // "objects" is absent. The name "inline.json" is only used in messages, so no such file is
  // needed.
  for (const char* text : {"[]", "{\"objects\": {}}", "{\"name\": \"Lone\"}"}) {
    SceneLoader::BuildScene(nlohmann::json::parse(text), "inline.json");
    EXPECT_THAT(log.Texts(LogType::Error), ElementsAre(HasSubstr("inline.json: not a scene file"))) << text;
    log.Clear();
  }
  EXPECT_TRUE(engine::World::Objects().empty());
}

TEST_F(SceneLoaderTest, WakesTheWholeFileInFileOrderBeforeAnyStart) {
  // Each component gets Awake and OnEnable as a pair before the next one gets its turn. A1 carries
  // two recorders and so appears twice.
  Load("scenes/order.json");
  // Awake sees the fields set, also references to objects later in the file, already active.
  EXPECT_THAT(SceneOrderRecorder::calls(),
              ElementsAre("A.Awake->B", "A.OnEnable", "A1.Awake", "A1.OnEnable", "A1.Awake", "A1.OnEnable",
                          "B.Awake->A", "B.OnEnable"));
  SceneOrderRecorder::calls().clear();
  Application::Step();
  // Start waits for the first frame and keeps the same order, after the whole file has woken.
  EXPECT_THAT(SceneOrderRecorder::calls(), ElementsAre("A.Start", "A1.Start", "A1.Start", "B.Start"));
  SceneOrderRecorder::calls().clear();
  std::vector<std::string> names;
  for (GameObject* g : engine::World::Objects()) names.push_back(g->name());
  // The object "Off" is in the world although it made no calls above: an inactive object is built
  // but does not wake.
  EXPECT_THAT(names, ElementsAre("A", "A1", "Off", "B")) << "objects are kept in file order";
}

TEST_F(SceneLoaderTest, AValueTheFieldCannotHoldIsOneErrorAndTheFieldKeepsItsDefault) {
  struct Case {
    const char* fields;  // of a SceneProbe on an object "Box"
    const char* line;    // after "values.json: Box: "
  };
  // The integers are chosen so that a plain narrowing would go unnoticed: 4294967297 is 2^32 + 1
  // and would turn into 1, and 18446744073709551615 is 2^64 - 1 and would turn into -1.
  // -2147483649 is one below the smallest int. 1e39 is above the largest float, about 3.4e38, but
  // well within a double. Four zeros have no length, so they cannot be normalised to a rotation.
  const Case cases[] = {
      {R"({"count": 4294967297})", "SceneProbe.count: 4294967297 is outside the range of an int (-2147483648 to 2147483647)"},
      {R"({"count": -2147483649})", "SceneProbe.count: -2147483649 is outside the range of an int"},
      {R"({"steps": [1, 18446744073709551615]})", "SceneProbe.steps: item 1: 18446744073709551615 is outside the range of an int"},
      {R"({"speed": 1e39})", "SceneProbe.speed: 1e+39 is not a finite value of a float"},
      {R"({"speed": -1e300})", "SceneProbe.speed: -1e+300 is not a finite value of a float"},
      {R"({"offset": [0, 1e39, 0]})", "SceneProbe.offset: 1e+39 is not a finite value of a float"},
      {R"({"area": [0, 0, 1e300, 1]})", "SceneProbe.area: 1e+300 is not a finite value of a float"},
      {R"({"mode": 7})", "SceneProbe.mode: 7 is no value of scene_test::ProbeMode"},
      {R"({"turn": [0, 0, 0, 0]})", "SceneProbe.turn: [0, 0, 0, 0] is not a rotation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    log.Clear();
    // In these nested braces a list made only of pairs that begin with a string becomes an object,
    // and other lists become arrays. The result is one object "Box" with one SceneProbe holding
    // the fields of the case.
    nlohmann::json scene = {{"objects", {{{"name", "Box"}, {"components", {{{"type", "SceneProbe"}, {"fields", nlohmann::json::parse(c.fields)}}}}}}}};
    std::vector<GameObject*> roots = SceneLoader::BuildScene(scene, "values.json");
    ASSERT_EQ(roots.size(), 1u);
    // Only the start and the end are matched, so a case may leave out the tail of its message, as
    // the second one does with the range.
    EXPECT_THAT(log.Texts(LogType::Error),
                ElementsAre(AllOf(::testing::StartsWith(std::string("values.json: Box: ") + c.line),
                                  ::testing::EndsWith("; the field keeps its default"))));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    // A probe outside any scene supplies the defaults. All the fields are compared in each case,
    // so a bad value that disturbed a neighbouring field would show too.
    const SceneProbe fresh;
    auto* p = roots[0]->GetComponent<SceneProbe>();
    EXPECT_EQ(p->count, fresh.count);
    EXPECT_EQ(p->speed, fresh.speed);
    EXPECT_EQ(p->offset, fresh.offset);
    EXPECT_EQ(p->area, fresh.area);
    EXPECT_EQ(p->mode, fresh.mode);
    EXPECT_EQ(p->turn, fresh.turn);
    // In the case with steps, item 0 was a good 1, yet the list is empty: one bad item rejects the
    // whole list instead of leaving the part read so far.
    EXPECT_TRUE(p->steps.empty());
    // Removed at once, so that the next case does not start with this Box still in the world.
    engine::Object::DestroyImmediate(roots[0]);
  }
  // The pose of an object, and the edges of the ranges, which are values like any other.
  log.Clear();
  // "Far" has a bad position and a bad rotation, and each is reported on its own. "Edge" holds the
  // smallest int and a float just below the limit, which must pass without a message.
  auto roots = SceneLoader::BuildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "Far", "position": [1e39, 0, 0], "rotation": [0, 0, 0, 0]},
      {"name": "Edge", "components": [{"type": "SceneProbe", "fields": {"count": -2147483648, "mode": 1, "speed": 3.4e38}}]}]})"),
                                       "values.json");
  EXPECT_THAT(log.Texts(LogType::Error),
              ElementsAre("values.json: Far: position: 1e+39 is not a finite value of a float; it keeps its default",
                          "values.json: Far: rotation: [0, 0, 0, 0] is not a rotation; it keeps its default"));
  EXPECT_EQ(roots[0]->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_EQ(roots[0]->transform()->localRotation(), engine::Quaternion::identity());
  auto* edge = roots[1]->GetComponent<SceneProbe>();
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would only
  // be applied after the literal had its type.
  EXPECT_EQ(edge->count, -2147483647 - 1);
  EXPECT_EQ(edge->mode, scene_test::ProbeMode::Blink);
  EXPECT_FLOAT_EQ(edge->speed, 3.4e38f);
}

TEST_F(SceneLoaderTest, ObjectsNestedTooDeepAreOneErrorAndTheRestIsBuilt) {
  // Built as text: nesting this deep is what a damaged or hostile file holds, not a JSON value a
  // test would build by hand.
  constexpr int kDeep = 30000;
  // Builds one chain of single children. The first loop opens a level each time without closing
  // it, and the second closes them all from the inside out. With two levels the text would be
  // {"name": "Top", "children": [{"name": "In", "children": [{"name": "In"}]}]}.
  std::string text = "{\"name\": \"Top\"";
  for (int i = 0; i < kDeep; ++i) text += ", \"children\": [{\"name\": \"In\"";
  for (int i = 0; i < kDeep; ++i) text += "}]";
  text += "}";
  // Parsed in place and never copied: copying a JSON value recurses once per level.
  const nlohmann::json scene = nlohmann::json::parse("{\"objects\": [" + text + "]}");
  const nlohmann::json& object = scene["objects"][0];

  // Follows the first child down and counts the root as 1. It is a loop, so its own stack use does
  // not grow with the depth.
  auto depth = [](GameObject* root) {
    int n = 1;
    for (engine::Transform* t = root->transform(); t->childCount() > 0; t = t->GetChild(0)) ++n;
    return n;
  };
  std::vector<GameObject*> roots = SceneLoader::BuildScene(scene, "deep.json");
  ASSERT_EQ(roots.size(), 1u);
  // The root counts as the first level, so exactly kMaxDepth objects remain of the 30001 in the
  // text, and the thousands that are skipped share one message.
  EXPECT_EQ(depth(roots[0]), SceneLoader::kMaxDepth);
  EXPECT_THAT(log.Texts(LogType::Error),
              ElementsAre(fmt::format("deep.json: Top: objects nested more than {} deep; the deeper ones are skipped",
                                      SceneLoader::kMaxDepth)));
  log.Clear();
  // A prefab is a single object without the "objects" list around it, so the inner value is
  // passed. The same limit applies, again with one error.
  GameObject* prefab = SceneLoader::BuildPrefab(object, "deep.prefab", "Deep");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(depth(prefab), SceneLoader::kMaxDepth);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(SceneLoaderTest, ATreeSwitchedOnIsActiveThroughoutBeforeItsFirstAwake) {
  auto* parent = new GameObject("Parent");
  // Switched off before any component is added, so nothing wakes until both `other` references are
  // set. The child is inactive as well, through its parent.
  parent->SetActive(false);
  auto* child = new GameObject("Child");
  child->transform()->SetParent(parent->transform(), false);
  auto* up = parent->AddComponent<SceneOrderRecorder>();
  up->other = child;
  child->AddComponent<SceneOrderRecorder>()->other = parent;
  // Wakes the parent first and then the child, each with Awake directly followed by OnEnable.
  parent->SetActive(true);
  EXPECT_THAT(SceneOrderRecorder::calls(),
              ElementsAre("Parent.Awake->Child", "Parent.OnEnable", "Child.Awake->Parent", "Child.OnEnable"));
  // The list is class-wide, so it is emptied here to keep these calls out of a later test.
  SceneOrderRecorder::calls().clear();
}

}  // namespace scene_loader_test
