/*
 * Checks loading from the resources folder by paths without extension: text assets, prefabs, and
 * the paths that must be refused. A loaded path is cached, so later loads give the same object,
 * and failures are reported once however often the path is asked for. Prefabs stay outside the
 * running scene until Instantiate makes a live copy. The link tests build their own assets folder
 * on disk and point the fixture at it; the others use the shared test data. All of them judge the
 * messages through the fixture's `log`.
 */
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "SceneProbes.h"
#include "TestData.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace resources_test {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogType;
using engine::Object;
using engine::Resources;
using engine::TextAsset;
using scene_test::SceneProbe;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ResourcesTest : public engine_test_data::AssetsTest {};

TEST_F(ResourcesTest, TextAssetsFromTextJsonAndBytesFiles) {
  auto* hello = Resources::Load<TextAsset>("notes/hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->name(), "hello");
  EXPECT_EQ(hello->text(), "Hello, lantern.\n");
  EXPECT_EQ(Resources::Load("notes/hello"), hello) << "a path loads once";

  auto* table = Resources::Load<TextAsset>("notes/table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(), "{\"lines\": [\"one\", \"two\"]}\n");

  auto* blob = Resources::Load<TextAsset>("notes/blob");
  ASSERT_NE(blob, nullptr);
  // The zero byte in the middle and the 0xFF at the end show that the data is neither cut at a
  // terminator nor decoded as text.
  EXPECT_THAT(std::vector<uint8_t>(blob->bytes().begin(), blob->bytes().end()), ElementsAre('a', 0, 'b', 0xFF));

  auto* marked = Resources::Load<TextAsset>("notes/bom");
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->text(), "marked\n") << "text drops the byte-order mark";
  // The UTF-8 mark takes 3 bytes and "marked\n" takes 7, which gives 10.
  EXPECT_EQ(marked->bytes().size(), 10u) << "bytes keep it";

  EXPECT_EQ(Resources::Load("notes/missing"), nullptr);
  EXPECT_EQ(Resources::Load("notes/hello.txt"), nullptr) << "paths have no extension";
  EXPECT_EQ(Resources::Load<GameObject>("notes/hello"), nullptr) << "not of the class asked for";
  // A missing path and a class that does not match both give null silently; the caller has to
  // check the result.
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(ResourcesTest, APrefabIsAnAssetThatSleepsUntilInstantiated) {
  auto* crate = Resources::Load<GameObject>("props/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->name(), "Crate") << "named after its file";
  EXPECT_EQ(crate->tag(), "Prop");
  EXPECT_TRUE(crate->isAsset());
  EXPECT_FALSE(crate->activeInHierarchy());
  auto* probe = crate->GetComponent<SceneProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->awakes, 0);
  // A reference inside the prefab points at the prefab's own child, which is what Instantiate has
  // to rewire below.
  EXPECT_EQ(probe->target.get(), crate->transform()->Find("Lid")->gameObject());
  EXPECT_EQ(probe->note.get(), Resources::Load<TextAsset>("notes/hello"));
  // Searches by name and by type pass over assets, so a loaded prefab cannot be mistaken for an
  // object of the scene.
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
  EXPECT_TRUE(Object::FindObjectsOfType<SceneProbe>().empty());
  EXPECT_EQ(Resources::Load<SceneProbe>("props/Crate"), probe) << "a component class gives the root's component";

  auto* copy = Object::Instantiate(crate);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Crate (Clone)");
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_FALSE(copy->isAsset());
  auto* copied = copy->GetComponent<SceneProbe>();
  // The copy has woken by the time Instantiate returns; no frame is stepped here.
  EXPECT_EQ(copied->awakes, 1);
  EXPECT_EQ(copied->count, 3);
  EXPECT_EQ(copied->target.get(), copy->transform()->Find("Lid")->gameObject()) << "rewired to the copy";
  EXPECT_EQ(copied->note.get(), probe->note.get()) << "assets are shared";
  EXPECT_EQ(copy->transform()->Find("Lid")->localPosition(), engine::Vector3(0, 0.5f, 0));
  EXPECT_EQ(probe->awakes, 0) << "the prefab itself never wakes";
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(ResourcesTest, APrefabThatIsNotJsonIsReportedOnce) {
  EXPECT_EQ(Resources::Load("props/Broken"), nullptr);
  EXPECT_THAT(log.Texts(LogType::Error), ElementsAre(HasSubstr("Broken.prefab: not a JSON file: parse error at line 2")));
  // The second load fails again but adds no line, so the log still holds the single error.
  EXPECT_EQ(Resources::Load("props/Broken"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ResourcesTest, APrefabThatRefersBackToItselfLosesThatOneReference) {
  struct Case {
    const char* path;
    int count;  // of the loaded root, so the rest of the file is read
    const char* chain;
  };
  // Mirror refers to itself; LoopA refers to LoopB, which refers back. The chain lists the files
  // in the order they were entered and ends with the one met for the second time.
  for (const Case& c : {Case{"props/Mirror", 1, "props/Mirror.prefab -> props/Mirror.prefab"},
                        Case{"props/LoopA", 1, "props/LoopA.prefab -> props/LoopB.prefab -> props/LoopA.prefab"}}) {
    SCOPED_TRACE(c.path);
    log.Clear();
    auto* probe = Resources::Load<SceneProbe>(c.path);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, c.count);
    // substr(6) drops "props/", so "props/LoopA" becomes "LoopA". The message names the file that
    // was reached again, not LoopB, whose reference closed the loop.
    EXPECT_THAT(log.Texts(LogType::Error),
                ElementsAre(AllOf(HasSubstr(std::string(c.path).substr(6) + ".prefab: the file refers back to itself"),
                                  HasSubstr(std::string(" through ") + c.chain + "; that reference is left empty"))));
  }
  // The inner prefab of the loop is whole: only the reference that closed the loop is empty.
  auto* b = Resources::Load<SceneProbe>("props/LoopB");
  // The order of loading decides which side is left empty. LoopA was asked for first above, so
  // LoopB was built while LoopA was still unfinished, and the reference from B to A is the one
  // dropped.
  auto* a = Resources::Load<SceneProbe>("props/LoopA");
  EXPECT_EQ(a->prefab.get(), b->gameObject());
  EXPECT_EQ(b->prefab.get(), nullptr);
  EXPECT_EQ(Resources::Load<SceneProbe>("props/Mirror")->prefab.get(), nullptr);
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefusedAndReadAsNotFound) {
  // The text asset at this place does exist and loads as "notes/hello", so null here means the
  // form of the path was refused. The same holds for "notes/../notes/hello", which ends up inside
  // the folder but is refused for its "..".
  std::string absolute = (engine_test_data::DataDir() / "resources/notes/hello").string();
  for (const std::string& path : {std::string("../scenes/probe"), std::string("notes/../notes/hello"),
                                  std::string("/etc/hostname"), absolute}) {
    log.Clear();
    EXPECT_EQ(Resources::Load(path), nullptr) << path;
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    // Both the untyped and the typed load above were refused, yet a single warning is expected.
    EXPECT_THAT(log.Texts(LogType::Warning), ElementsAre(HasSubstr("'" + path + "' leaves the resources folder")))
        << "one warning per path";
  }
}

// Links inside the folder that point outside it.
class ResourcesLinkTest : public engine_test_data::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The process id keeps runs at the same time apart, and remove_all clears what an earlier
    // process with the same id may have left.
    root_ = fs::temp_directory_path() / ("lantern-resources-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets/resources/notes");
    fs::create_directories(root_ / "outside");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the fixture uses the folder.
    std::ofstream(root_ / "outside/secret.txt") << "secret";
    std::ofstream(root_ / "assets/resources/notes/inside.txt") << "inside";
    // A relative link is resolved from the folder that holds it: "../../outside" seen from
    // assets/resources is root_/outside.
    fs::create_symlink("../../outside/secret.txt", root_ / "assets/resources/leak.txt");
    fs::create_directory_symlink(root_ / "outside", root_ / "assets/resources/door");
    fs::create_symlink("notes/inside.txt", root_ / "assets/resources/alias.txt");
    // Comes last, when the whole tree and its links are in place.
    UseAssets(root_ / "assets");
  }
  // The base fixture is taken down first, while the folder it was pointed at still exists.
  // remove_all then deletes the links themselves and does not follow them.
  void TearDown() override {
    AssetsTest::TearDown();
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(ResourcesLinkTest, ALinkOutOfTheFolderIsRefusedAndOneInsideIsFollowed) {
  EXPECT_EQ(Resources::Load("leak"), nullptr);
  EXPECT_EQ(Resources::Load("door/secret"), nullptr);
  // Asked for a second time on purpose: "leak" must still appear only once among the warnings.
  EXPECT_EQ(Resources::Load("leak"), nullptr);
  EXPECT_THAT(log.Texts(LogType::Warning), ElementsAre(HasSubstr("'leak' leaves the resources folder"),
                                                       HasSubstr("'door/secret' leaves the resources folder")));
  // A link is judged by where it ends, so one that stays inside the folder loads under its own
  // name with the target's text.
  auto* alias = Resources::Load<TextAsset>("alias");
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->text(), "inside");
}

}  // namespace resources_test
