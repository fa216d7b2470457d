/*
 * Tests asset files loaded through Resources::Load into registered ScriptableObject classes. The
 * good files show that a path and a reference lead to one shared object, and the bad ones show
 * which log lines appear and what still loads. The small classes below exist so that the data
 * files have types and fields to name. The checks on the log count lines since the start of the
 * test or the last Clear.
 */
#include "engine/scene/ScriptableObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TextAsset.h"
#include "TestData.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace scriptable_object_test {

using engine::GameObject;
using engine::LogType;
using engine::Ref;
using engine::Resources;
using engine::ScriptableObject;
using engine_test_data::DataFile;
using ::testing::HasSubstr;

// The initial values are part of the tests: a field that the file sets badly keeps them, so Power
// reads back as 1.
class Charge : public ScriptableObject {
  LANTERN_OBJECT(Charge, ScriptableObject)
  float Power = 1;
  std::string Label = "none";
};
LANTERN_REGISTER(Charge) {
  LANTERN_FIELD(Power);
  LANTERN_FIELD(Label);
}

class Launcher : public ScriptableObject {
  LANTERN_OBJECT(Launcher, ScriptableObject)
  int Shots = 0;
  Ref<Charge> Ammunition;
  // Refers to its own class so that two launcher files can name each other and form a loop.
  Ref<Launcher> Partner;
};
LANTERN_REGISTER(Launcher) {
  LANTERN_FIELD(Shots);
  LANTERN_FIELD(Ammunition);
  LANTERN_FIELD(Partner);
}

// A behaviour, so that an object in a scene file can hold a reference to an asset file.
class KindHolder : public engine::Behaviour {
  LANTERN_OBJECT(KindHolder, engine::Behaviour)
  Ref<Launcher> Held;
};
LANTERN_REGISTER(KindHolder) { LANTERN_FIELD(Held); }

using ScriptableObjectTest = engine_test_data::AssetsTest;

TEST_F(ScriptableObjectTest, AnAssetFileLoadsOnceAndEveryReferenceGetsThatObject) {
  auto* sling = Resources::Load<Launcher>("kinds/sling");
  ASSERT_NE(sling, nullptr);
  EXPECT_EQ(sling->name(), "Sling of the Hills") << "the file's own name";
  EXPECT_EQ(sling->Shots, 3);
  auto* round = Resources::Load<Charge>("kinds/round");
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->name(), "round") << "named after the file";
  EXPECT_FLOAT_EQ(round->Power, 2.5f);
  EXPECT_EQ(round->Label, "small round");
  EXPECT_EQ(sling->Ammunition.get(), round) << "an asset named by another is the one loaded by path";
  // Pointers are compared, so a second copy with equal fields would fail. The load without a class
  // must find the same object as the typed one.
  EXPECT_EQ(Resources::Load("kinds/sling"), sling);
  // Asking for the wrong class gives null and, as the empty log at the end shows, writes no
  // message.
  EXPECT_EQ(Resources::Load<Charge>("kinds/sling"), nullptr) << "of another class";

  std::vector<GameObject*> roots;
  ASSERT_TRUE(engine::SceneLoader::Load(DataFile("scenes/kinds.json"), &roots));
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->GetComponent<KindHolder>()->Held.get(), sling);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(ScriptableObjectTest, BadFieldsKeepTheirDefaultsAndBadFilesLoadAsNothing) {
  auto* odd = Resources::Load<Charge>("kinds/odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_FLOAT_EQ(odd->Power, 1) << "the default";
  EXPECT_EQ(odd->Label, "odd");
  const std::string file = DataFile("resources/kinds/odd.asset").string();
  // The order of the warnings is left open, but there must be exactly these three. Label still
  // becomes "odd", so a bad field does not stop the others from being set.
  EXPECT_THAT(log.Texts(LogType::Warning),
              ::testing::UnorderedElementsAre(file + ": unknown key 'colour'; skipped",
                                              file + ": Charge.Power: expected a number; skipped",
                                              file + ": Charge.Weight: unknown field; skipped"));
  EXPECT_EQ(log.ErrorCount(), 0);

  struct Case {
    const char* path;
    const char* error;
  };
  for (const Case& c : {Case{"kinds/not_json", "not a JSON file"}, Case{"kinds/no_type", "not an asset file"},
                        Case{"kinds/unknown_class", "'NoSuchKind' is not a class of assets"},
                        Case{"kinds/not_an_asset_class", "'TextAsset' is not a class of assets"}}) {
    SCOPED_TRACE(c.path);
    // Drops the lines of the case before, and the warnings above on the first pass, so that the
    // count of 1 belongs to this path alone.
    log.Clear();
    EXPECT_EQ(Resources::Load(c.path), nullptr);
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_THAT(log.Texts(LogType::Error)[0], HasSubstr(c.error));
    // substr(6) cuts off "kinds/", so "kinds/no_type" must appear in the error as "no_type.asset".
    EXPECT_THAT(log.Texts(LogType::Error)[0], HasSubstr(std::string(c.path).substr(6) + ".asset"));
  }
  EXPECT_EQ(ScriptableObject::CreateInstance(engine::TextAsset::StaticType()), nullptr);
  EXPECT_NE(ScriptableObject::CreateInstance<Charge>(), nullptr);
}

TEST_F(ScriptableObjectTest, AnAssetThatRefersBackToItselfLosesThatOneReference) {
  auto* a = Resources::Load<Launcher>("kinds/loop_a");
  ASSERT_NE(a, nullptr);
  auto* b = a->Partner.get();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Shots, 2);
  // Loading loop_a loads loop_b, which names loop_a while that is still loading. This inner
  // reference stays null, while the rest of b, such as Shots, is set.
  EXPECT_EQ(b->Partner.get(), nullptr);
  EXPECT_EQ(Resources::Load<Launcher>("kinds/loop_a"), a) << "the first load is kept";
  EXPECT_EQ(Resources::Load<Launcher>("kinds/loop_b"), b);
  // Counted after the repeated loads, so those must not report the loop again.
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_THAT(log.Texts(LogType::Error)[0], HasSubstr("loop_a.asset: the file refers back to itself through kinds/loop_a.asset -> kinds/loop_b.asset -> kinds/loop_a.asset"));
  // The error names loop_a, the file reached twice, while the single warning names loop_b, whose
  // field lost its value.
  EXPECT_THAT(log.Texts(LogType::Warning), ::testing::ElementsAre(HasSubstr("loop_b.asset: Launcher.Partner")));
}

}  // namespace scriptable_object_test
