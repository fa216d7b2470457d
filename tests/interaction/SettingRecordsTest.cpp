/*
 * Checks how nested settings records are read from level data into components, and how they behave
 * when an object is copied. Each test writes the component list as JSON, lets Build put it through
 * the scene loader and then looks at the fields and the log. A record is applied whole or not at
 * all: a bad name inside it costs the whole record, while the component's other fields are still
 * read.
 */
#include "InteractionFixture.h"

#include "engine/scene/SceneLoader.h"
#include "interaction/doors/ScriptedEventB.h"
#include "interaction/examine/TimedSequenceH.h"

#include <nlohmann/json.hpp>

namespace setting_records_test {

using engine::GameObject;
using interaction::LockMode;

// The settings that doors and inspectable objects hold as records, as a level file writes them:
// one object of fields by name, and per-language texts by language.
class SettingRecordsTest : public interaction_test::InteractionFixture {
 protected:
  // Wraps the given component array in a scene with a single object and returns that object's
  // component of type T. The text is spliced in as it stands, so it must be a complete JSON array;
  // a syntax error makes the parse throw. The result is null if the loader did not add the
  // component, which is why the callers assert it first.
  template <typename T>
  T* Build(const char* components) {
    engine::SceneLoader::BuildScene(
        nlohmann::json::parse(std::string(R"({"objects": [{"name": "Thing", "components": )") + components + "}]}"),
        "records.json");
    return GameObject::Find("Thing")->GetComponent<T>();
  }
};

TEST_F(SettingRecordsTest, ADoorReadsItsLockAndInspectSettingsByName) {
  auto* door = Build<interaction::ScriptedEventB>(R"([{"type": "ScriptedEventB", "fields": {
      "inspect": {"inspectMode": 1, "inspectTexts": {"english": "A cellar door.", "russian": "Дверь."}},
      "lock": {"lockMode": "NeedsItem", "requiredItem": "Brass key", "saveKey": "cellar.door", "removeItem": true,
               "lockedTexts": {"german": "Verschlossen."}},
      "autoClose": true}}])");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->inspect.inspectMode, 1);
  EXPECT_EQ(door->inspect.inspectTexts.english, "A cellar door.");
  EXPECT_EQ(door->inspect.inspectTexts.russian, "Дверь.");
  // The data gives no message time, so this is the default a door brings along. The other owner
  // used below has 2.3, so the default belongs to the owner and not to the record type.
  EXPECT_FLOAT_EQ(door->inspect.messageTime, 1.3f);
  EXPECT_EQ(door->lock.lockMode, LockMode::NeedsItem);
  EXPECT_EQ(door->lock.requiredItem, "Brass key");
  EXPECT_EQ(door->lock.saveKey, "cellar.door");
  EXPECT_TRUE(door->lock.removeItem);
  EXPECT_EQ(door->lock.lockedTexts.german, "Verschlossen.");
  // Only German was given. The other languages stay empty and are not filled from it.
  EXPECT_EQ(door->lock.lockedTexts.english, "");
  EXPECT_TRUE(door->autoClose);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SettingRecordsTest, LeftOutFieldsKeepTheOwnersDefaults) {
  auto* thing = Build<interaction::TimedSequenceH>(
      R"([{"type": "TimedSequenceH", "fields": {"inspect": {"inspectTexts": {"english": "A well."}}}}])");
  ASSERT_NE(thing, nullptr);
  // Naming one text inside the record must not reset its neighbours: the time keeps the value this
  // component set for itself.
  EXPECT_FLOAT_EQ(thing->inspect.messageTime, 2.3f);
  EXPECT_EQ(thing->inspect.inspectTexts.english, "A well.");
}

TEST_F(SettingRecordsTest, AnUnknownLanguageIsReportedAndTheRecordSkipped) {
  auto* door = Build<interaction::ScriptedEventB>(R"([{"type": "ScriptedEventB", "fields": {
      "inspect": {"inspectMode": 1, "inspectTexts": {"klingon": "?"}},
      "openClip": "Swing"}}])");
  ASSERT_NE(door, nullptr);
  // One bad name gives one warning, and its text leads from the outer record to the inner one, so
  // a level's author can find the place.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("inspect: inspectTexts: 'klingon' is not one of the eight languages"));
  // The mode 1 was valid and stood before the bad text, yet it is dropped as well. The clip name
  // lies outside the record and still arrives, so reading goes on after the failure.
  EXPECT_EQ(door->inspect.inspectMode, 0) << "nothing of a bad record is set";
  EXPECT_EQ(door->openClip, "Swing");
}

TEST_F(SettingRecordsTest, ACopyCloseUpShowsTheCopiedViewAndAnUnknownFieldIsRefused) {
  auto* thing = Build<interaction::TimedSequenceH>(R"([{"type": "TimedSequenceH", "fields": {
      "inspect": {"inspectMode": 1}}}])");
  ASSERT_NE(thing, nullptr);
  GameObject* view = GameObject::Create("View");
  // The view has to be a child of the thing: copying an object copies what hangs below it, and
  // only then is there a copied view for the reference to move to.
  view->transform()->SetParent(thing->transform());
  thing->inspect.inspectView = view;

  GameObject* copy = engine::Object::Instantiate(thing->gameObject());
  auto* copied = copy->GetComponent<interaction::TimedSequenceH>();
  // The reference sits inside a record and not directly in the component, so the copying has to
  // look into records too. Without that, the copy would show the original's view.
  ASSERT_NE(copied->inspect.inspectView.get(), nullptr);
  EXPECT_NE(copied->inspect.inspectView.get(), view) << "the copy's close-up shows the copied view";
  EXPECT_EQ(copied->inspect.inspectView->transform()->parent(), copy->transform());

  auto* other = Build<interaction::TimedSequenceH>(
      R"([{"type": "TimedSequenceH", "fields": {"inspect": {"messageTime": 4, "inspectTyme": 5}}}])");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(log.Contains("inspectTyme: unknown field"));
  // The valid time of 4 is refused along with the misspelt field, so the owner's 2.3 remains.
  EXPECT_FLOAT_EQ(other->inspect.messageTime, 2.3f) << "nothing of a bad record is set";
}

}  // namespace setting_records_test
