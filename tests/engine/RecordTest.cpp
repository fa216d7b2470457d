/*
 * Checks that a plain struct registered as a record can be a component's field: read from JSON,
 * copied with its object and written back. Walker holds one Stride and a list of them, and Build
 * turns JSON text into a Walker prefab, so most tests go from text through the scene loader to the
 * live component. March is read and written directly, with no object around it, to pin the field
 * order and the defaults that come from a base.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Record.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace record_test {

using engine::GameObject;
using engine::LogType;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

struct Stride {
  float speed = 2.5f;
  int steps = 0;
  Vector3 lean{0, 0, 1};
  Ref<Transform> foot;  // a reference that a copy must rewire
  std::vector<float> weights;
  LANTERN_RECORD_FIELDS();
};
LANTERN_RECORD(Stride) {
  LANTERN_RECORD_FIELD(speed);
  LANTERN_RECORD_FIELD(steps);
  LANTERN_RECORD_FIELD(lean);
  LANTERN_RECORD_FIELD(foot);
  LANTERN_RECORD_FIELD(weights);
}

// A run of fields that several records share, kept in a base: each record registers them in its
// own place among its fields.
struct Gait {
  float cadence = 1;
  int beats = 2;
};
struct March : Gait {
  std::string tune;
  LANTERN_RECORD_FIELDS();
};
// The order of these lines is the record's field order: beats, tune, cadence, although Gait
// declares cadence first and tune belongs to March itself.
LANTERN_RECORD(March) {
  LANTERN_RECORD_FIELD(beats);
  LANTERN_RECORD_FIELD(tune);
  LANTERN_RECORD_FIELD(cadence);
}

class Walker : public engine::Behaviour {
  LANTERN_OBJECT(Walker, engine::Behaviour)
  Stride stride;
  std::vector<Stride> spares;
};
LANTERN_REGISTER(Walker) {
  LANTERN_FIELD(stride);
  LANTERN_FIELD(spares);
}

class RecordTest : public lantern_test::EngineTest {
 protected:
  static GameObject* Build(const std::string& fields) {
    // The argument is spliced in as raw text, so it must be a complete JSON object;
    // nlohmann::json::parse throws on anything malformed. References in it are paths that start at
    // the root's name, so "Walker/Foot" names the child built here.
    auto doc = nlohmann::json::parse(R"({"name": "Walker", "components": [{"type": "Walker", "fields": )" + fields +
                                     R"(}], "children": [{"name": "Foot"}]})");
    return engine::SceneLoader::BuildPrefab(doc, "walker.prefab", "Walker");
  }
};

TEST_F(RecordTest, FilesSetARecordFieldByFieldAndLeaveTheRestAtTheirDefaults) {
  GameObject* walker = Build(R"({"stride": {"steps": 3, "foot": "Walker/Foot", "weights": [0.5, 1]},
                                 "spares": [{"speed": 4}, {}]})");
  const Walker* w = walker->GetComponent<Walker>();
  EXPECT_FLOAT_EQ(w->stride.speed, 2.5f);
  EXPECT_EQ(w->stride.steps, 3);
  EXPECT_EQ(w->stride.lean, Vector3(0, 0, 1));
  EXPECT_EQ(w->stride.foot.get(), walker->transform()->Find("Foot"));
  EXPECT_THAT(w->stride.weights, testing::ElementsAre(0.5f, 1.0f));
  ASSERT_EQ(w->spares.size(), 2u);
  EXPECT_FLOAT_EQ(w->spares[0].speed, 4);
  // An empty object in the list still makes an element, with each field at its default.
  EXPECT_FLOAT_EQ(w->spares[1].speed, 2.5f);
  EXPECT_TRUE(log.Texts(LogType::Warning).empty());
}

TEST_F(RecordTest, AnUnknownOrBadFieldLeavesTheWholeRecordAsItWasWithOneWarning) {
  // Three ways to fail: a key the record does not have, a value of the wrong type, and an array
  // where an object belongs. The first two also carry a valid steps of 3, which must not stick.
  for (const char* fields : {R"({"stride": {"steps": 3, "stepps": 4}})", R"({"stride": {"steps": 3, "speed": "fast"}})",
                             R"({"stride": [3]})"}) {
    SCOPED_TRACE(fields);
    log.Clear();
    const Walker* w = Build(fields)->GetComponent<Walker>();
    EXPECT_EQ(w->stride.steps, 0) << "no record is half read";
    auto warnings = log.Texts(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("Walker.stride: "));
  }
  // The log is cleared at the start of each pass, so what remains here is the warning of the last
  // case, the array.
  EXPECT_THAT(log.Texts(LogType::Warning)[0], testing::HasSubstr("expected {\"field\": value, ...} for a Stride"));
}

TEST_F(RecordTest, ACopyRewiresReferencesIntoItsOwnTreeAndWritesTheSameFields) {
  GameObject* walker = Build(R"({"stride": {"speed": 3, "foot": "Walker/Foot"}, "spares": [{"foot": "Walker/Foot"}]})");
  auto* copy = engine::Object::Instantiate(walker);
  const Walker* w = copy->GetComponent<Walker>();
  Transform* foot = copy->transform()->Find("Foot");
  EXPECT_EQ(w->stride.foot.get(), foot);
  EXPECT_EQ(w->spares.at(0).foot.get(), foot) << "records inside lists too";
  EXPECT_FLOAT_EQ(w->stride.speed, 3);

  // Written from the original, not the copy. Fields left at their defaults, such as steps at 0,
  // are written too, which makes five keys.
  nlohmann::json written = engine::WriteFileForm(walker->GetComponent<Walker>()->stride);
  EXPECT_EQ(written["speed"], 3.0);
  EXPECT_EQ(written["steps"], 0);
  EXPECT_EQ(written.size(), 5u) << "every field, in the record's own form";
}

TEST_F(RecordTest, FieldsOfASharedBaseStandWhereTheRecordPutsThem) {
  std::vector<std::string> names;
  for (const engine::RecordField& f : March::RecordFields().fields) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"beats", "tune", "cadence"}));

  March march;
  std::string error;
  ASSERT_TRUE(engine::ReadFileForm(nlohmann::json::parse(R"({"cadence": 1.5, "tune": "drums"})"), march, nullptr, error))
      << error;
  EXPECT_FLOAT_EQ(march.cadence, 1.5f);
  EXPECT_EQ(march.tune, "drums");
  EXPECT_EQ(march.beats, 2) << "left out: the base's default";
  // nlohmann::json keeps object keys sorted, so the text is alphabetical and does not show the
  // registration order checked above.
  EXPECT_EQ(engine::WriteFileForm(march).dump(), R"({"beats":2,"cadence":1.5,"tune":"drums"})");
}

}  // namespace record_test
