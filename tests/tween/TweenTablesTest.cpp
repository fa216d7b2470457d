/*
 * Follows a tween's argument table from the call to the first frames: pairs become a table, keys
 * and numbers are normalised, the table goes to the front of a static registry, and the new
 * component looks there for the table that names its object. Values of a wrong type are found
 * while the component is being added, an unknown mode only once a frame is stepped. The captured
 * log and the registry count tell these outcomes apart, so the loops over several rows clear the
 * log before each row.
 */
#include "engine/core/Application.h"
#include "tween/TweenProbe.h"

#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Hashtable;
using engine::LogType;
using engine::Value;
using tween::HashtableTween;
using tween::TweenEaseKind;
using tween::TweenKeys;
using tween::TweenLoopKind;

class TweenTablesTest : public TweenTest {};

TEST_F(TweenTablesTest, PairsToTableBuildsATableOrRefusesOddCounts) {
  Hashtable empty = HashtableTween::PairsToTable();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(log.ErrorCount(), 0);

  // Three arguments leave "delay" without a value, so the result tests false. The empty call above
  // differs: it gives a real table with no entries.
  EXPECT_FALSE(HashtableTween::PairsToTable("time", 1.0f, "delay"));
  EXPECT_EQ(log.Count(LogType::Error), 1);

  // A key given twice keeps its place and the later value.
  Hashtable t = HashtableTween::PairsToTable("time", 1.0f, "name", "door", "time", 3.0f);
  std::vector<std::string> keys;
  // Walking the table yields keys in the order in which they were first set, so the third pair
  // changes the value of the first entry and adds nothing at the end.
  for (const auto& e : t) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "name"}));
  EXPECT_EQ(t.Get<float>("time"), 3.0f);
  EXPECT_EQ(t.Get<std::string>("name"), "door");
}

TEST_F(TweenTablesTest, NormalizeArgsLowersKeysAndMakesNumbersFloats) {
  // An int and a double go in to show that both come out as float. The capital in "Door" shows
  // that only keys are lower-cased, not text values.
  Hashtable caller = HashtableTween::PairsToTable("Time", 2, "Delay", 0.1, "Name", "Door");
  Hashtable clean = HashtableTween::NormalizeArgs(caller);

  EXPECT_FALSE(clean == caller);
  EXPECT_FALSE(clean.ContainsKey("Time"));
  ASSERT_TRUE(clean["time"].Is<float>());
  EXPECT_EQ(clean.Get<float>("time"), 2.0f);
  EXPECT_EQ(clean.Get<float>("delay"), 0.1f);
  EXPECT_EQ(clean.Get<std::string>("name"), "Door");
  // The caller's table keeps its spelling but holds the floats now.
  ASSERT_TRUE(caller["Time"].Is<float>());
  EXPECT_EQ(caller.Get<float>("Time"), 2.0f);
  EXPECT_FALSE(caller.ContainsKey("time"));

  // Two keys that are one once lower-cased: the later wins.
  EXPECT_EQ(HashtableTween::NormalizeArgs(HashtableTween::PairsToTable("time", 1, "TIME", 4)).Get<float>("time"), 4.0f);
}

TEST_F(TweenTablesTest, EnlistingListsTheNewestTableFirstAndGivesEachTweenItsOwn) {
  GameObject* probe = MakeProbe();
  Hashtable first = FloatTable(0, 1, 1);
  first.Set("id", "first-tween");
  HashtableTween::AnimateValue(probe, first);
  HashtableTween::AnimateValue(probe, FloatTable(0, 2, 1));

  ASSERT_EQ(Registered(), 2);
  // New tables go to the front of the registry while components are listed in the order of their
  // adding, so the two run in opposite directions: component 0 belongs to the last table.
  const Hashtable newest = *HashtableTween::registry.begin();
  const Hashtable oldest = *std::next(HashtableTween::registry.begin());
  auto tweens = probe->GetComponents<HashtableTween>();
  ASSERT_EQ(tweens.size(), 2u);
  EXPECT_TRUE(tweens[0]->args == oldest);
  EXPECT_TRUE(tweens[1]->args == newest);
  EXPECT_EQ(tweens[0]->id, "first-tween");
  // A table without an `id` still gives its tween one, a generated text of 36 characters.
  EXPECT_EQ(tweens[1]->id.size(), 36u);
  EXPECT_EQ(newest["target"].AsObject(), probe);
}

TEST_F(TweenTablesTest, EnumerationKeysTakeTheValueOrANameInAnyCase) {
  struct Case {
    const char* what;
    const char* key;
    Value value;
    TweenEaseKind ease;
    TweenLoopKind loop;
    engine::Space space;
    int warnings;
  };
  const TweenEaseKind linear = TweenEaseKind::Linear;
  const TweenEaseKind fallback = TweenEaseKind::SineInOut;
  const auto none = TweenLoopKind::None;
  const auto self = engine::Space::Self;
  const Case cases[] = {
      {"ease as the enumeration", "ease", TweenEaseKind::Linear, linear, none, self, 0},
      {"ease by name", "ease", std::string("Linear"), linear, none, self, 0},
      {"ease by name in capitals", "ease", std::string("LINEAR"), linear, none, self, 0},
      {"ease as a plain number", "ease", 21, fallback, none, self, 1},
      {"loop absent", "name", std::string("x"), linear, none, self, 0},
      {"loop by name", "loop", std::string("pingpong"), linear, TweenLoopKind::PingPong, self, 0},
      {"loop of an unknown name", "loop", std::string("sometimes"), linear, none, self, 1},
      {"space by name", "space", std::string("world"), linear, none, engine::Space::World, 0},
      {"space of an unknown name", "space", std::string("nowhere"), linear, none, self, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    GameObject* probe = MakeProbe();
    Hashtable t = FloatTable(0, 1, 1);
    // Rows about other keys get a fixed ease, so that their ease check has a known answer and the
    // warning count speaks for the tested key alone.
    if (std::string(c.key) != "ease") t.Set("ease", TweenEaseKind::Linear);
    t.Set(c.key, c.value);
    HashtableTween::AnimateValue(probe, t);
    // No frame has run yet: the fields are filled by the time the entry point returns. An
    // unreadable enumeration value costs a warning and a default, not the tween.
    HashtableTween* tween = TweenOf(probe);
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->easeKind, c.ease);
    EXPECT_EQ(tween->loopKind, c.loop);
    EXPECT_EQ(tween->space, c.space);
    EXPECT_EQ(log.Count(LogType::Warning), c.warnings);
    EXPECT_EQ(log.ErrorCount(), 0);
    GameObject::DestroyImmediate(probe);
  }
}

TEST_F(TweenTablesTest, AValueOfTheWrongTypeDropsTheTweenAtAwake) {
  struct Case {
    const char* key;
    Value value;
  };
  const Case cases[] = {
      {"time", std::string("long")}, {"delay", true},       {"name", 3},
      {"id", 7},                     {"realtime", 1.0f},    {"localspace", std::string("yes")},
      {"target", 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    log.Clear();
    GameObject* probe = MakeProbe();
    Hashtable t = FloatTable(0, 1, 1);
    t.Set(c.key, c.value);
    HashtableTween::AnimateValue(probe, t);
    // The table has left the registry by the end of the call, but the component is looked for only
    // after a frame has run.
    EXPECT_EQ(Registered(), 0);
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(std::string("'") + c.key + "'"));
    Application::Step();
    EXPECT_EQ(TweenOf(probe), nullptr);
    EXPECT_TRUE(ProbeOf(probe)->events.empty());
    GameObject::DestroyImmediate(probe);
  }
}

TEST_F(TweenTablesTest, AComponentWithoutATableNamingItsObjectRemovesItself) {
  GameObject* probe = MakeProbe();
  GameObject* other = MakeProbe("Other");

  // Added by hand, outside enlisting.
  probe->AddComponent<HashtableTween>();
  EXPECT_EQ(log.Count(LogType::Warning), 1);

  // A caller's `target` naming another object: that table stays listed, and nothing runs.
  Hashtable t = FloatTable(0, 1, 1);
  t.Set("target", other);
  // The component sits on the probe while the front table names the other object, so it finds no
  // table of its own and warns a second time.
  HashtableTween::AnimateValue(probe, t);
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  Application::StepFrames(8);
  EXPECT_EQ(TweenOf(probe), nullptr);
  EXPECT_EQ(TweenOf(other), nullptr);
  EXPECT_TRUE(ProbeOf(probe)->events.empty());
  EXPECT_TRUE(ProbeOf(other)->events.empty());
  EXPECT_EQ(Registered(), 1);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TweenTablesTest, AKindOrModeWithoutARowIsDroppedAtBegin) {
  GameObject* probe = MakeProbe();
  // Kind and mode are written by hand and Enlist is called directly, so that a mode without a
  // dispatch row can get in.
  Hashtable t = HashtableTween::NormalizeArgs(FloatTable(0, 1, 1));
  t.Set("kind", "value");
  t.Set("mode", "quadruple");
  HashtableTween::Enlist(probe, t);
  // The mode is not looked up while the component is being added, hence no error before the first
  // frame.
  EXPECT_EQ(log.ErrorCount(), 0);
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("quadruple"));
  EXPECT_EQ(Registered(), 0);
  EXPECT_EQ(TweenOf(probe), nullptr);
  // It began (the start message went out) but never stepped.
  EXPECT_EQ(ProbeOf(probe)->Script(), (std::vector<std::string>{"start"}));
}

}  // namespace
}  // namespace tween_test
