/*
 * Pins down how tables, their entries and the values in them are shared, copied, found and
 * compared. Copying a handle names the same table, while Clone makes a second table with entries
 * of its own that still refer to the same arrays. Lookups go by text, by Key or through Places,
 * and they have to follow the table as entries are replaced, removed or shifted. Some checks
 * compare the addresses Find returns, which tells one entry from another with an equal value.
 */
#include "engine/classlib/Array.h"
#include "engine/classlib/Hashtable.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "support/EngineTest.h"

#include <array>
#include <string>
#include <vector>

namespace {

using engine::Array;
using engine::GameObject;
using engine::Hashtable;
using engine::Value;
using engine::Vector3;

class HashtableTest : public lantern_test::EngineTest {};

TEST_F(HashtableTest, CloneSharesValuesKeepsAPresentNullAndTheOrder) {
  Array<Vector3> path{{0, 0, 0}, {10, 0, 0}};
  Hashtable table;
  table.Set("time", 2.0f);
  table.Set("path", path);
  table.Set("updatecallarg", Value());
  Hashtable copy = table.Clone();

  // Tables compare by identity: the clone has equal entries at this point and is still a different
  // table.
  EXPECT_FALSE(copy == table);
  // A stored null is an entry, so ContainsKey and HasValue answer different questions:
  // updatecallarg is present without a value, while delay is absent.
  EXPECT_TRUE(copy.ContainsKey("updatecallarg"));
  EXPECT_FALSE(copy["updatecallarg"].HasValue());
  EXPECT_FALSE(copy.ContainsKey("delay"));
  // One array behind both tables: a point moved through one is moved in the other.
  copy.Get<Array<Vector3>>("path")[1] = Vector3(5, 0, 0);
  EXPECT_EQ(table.Get<Array<Vector3>>("path")[1], Vector3(5, 0, 0));
  // Entries are the table's own: replacing one leaves the other table alone.
  copy.Set("time", 3.0f);
  EXPECT_EQ(table.Get<float>("time"), 2.0f);

  std::vector<std::string> keys;
  for (const auto& e : copy) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "path", "updatecallarg"}));
  EXPECT_TRUE(copy.Remove("time"));
  EXPECT_FALSE(copy.Remove("time"));
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(table.Count(), 3);
}

// An interned key finds what its text finds, whether the key was added by text or by key, and
// whatever was added or removed in front of it.
TEST_F(HashtableTest, AKeyFindsWhatItsTextFinds) {
  const Hashtable::Key time("time");
  EXPECT_TRUE(Hashtable::Key("time") == time);
  EXPECT_FALSE(Hashtable::Key("Time") == time);
  EXPECT_EQ(time.text(), "time");

  Hashtable table;
  table.Set("delay", 1.0f);
  table.Set(time, 2.0f);
  table.Set("speed", 3.0f);
  // Replaces the value that was added by text just above; the key list checked below holds speed
  // once.
  table.Set(Hashtable::Key("speed"), 4.0f);
  // The addresses must match, not just the values. The text ease was never added, so the two
  // lookups must agree on a missing key as well.
  for (const char* text : {"delay", "time", "speed", "ease"})
    EXPECT_EQ(table.Find(Hashtable::Key(text)), table.Find(text)) << text;
  EXPECT_EQ(table.Get<float>("time"), 2.0f);
  EXPECT_EQ(table.Get<float>(Hashtable::Key("speed")), 4.0f);
  // Taking out the first entry shifts the ones behind it, and time must still be found.
  table.Remove("delay");
  EXPECT_EQ(table[time].As<float>(), 2.0f);
  EXPECT_FALSE(table.ContainsKey(Hashtable::Key("delay")));

  std::vector<std::string> keys;
  for (const auto& e : table) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "speed"}));
  // The clone has its own entry for time, so the address differs although the value is the same.
  EXPECT_FALSE(table.Clone().Find(time) == table.Find(time));
  EXPECT_EQ(table.Clone().Get<float>(time), 2.0f);
}

// Places kept from lookup to lookup read the table as it is now: a value replaced, keys removed in
// front or added, the table cleared, or another table read through the same places.
TEST_F(HashtableTest, PlacesKeptBetweenLookupsReadTheTableAsItIsNow) {
  // The index given to places.Find counts into this array: 0 asks for call, 1 for arg.
  static const std::array<Hashtable::Key, 2> kKeys{Hashtable::Key("call"), Hashtable::Key("arg")};
  Hashtable::Places<2> places(kKeys);
  Hashtable table;
  table.Set("from", 0.0f);
  table.Set("call", std::string("OnValue"));
  const auto call = [&](const Hashtable& t) {
    const Value* v = places.Find(t, 0);
    return v != nullptr ? v->As<std::string>() : std::string("absent");
  };
  EXPECT_EQ(call(table), "OnValue");
  // This miss must not stick: arg is added further down and has to be found through the same
  // place.
  EXPECT_EQ(places.Find(table, 1), nullptr);
  table.Set("call", std::string("OnOther"));
  EXPECT_EQ(call(table), "OnOther");
  // Here call moves from second entry to first, so a remembered position alone would now miss it.
  table.Remove("from");
  EXPECT_EQ(call(table), "OnOther");
  table.Set("arg", 5.0f);
  ASSERT_NE(places.Find(table, 1), nullptr);
  EXPECT_EQ(places.Find(table, 1)->As<float>(), 5.0f);
  // Written through the place, read by text.
  *places.Find(table, 1) = Value(6.0f);
  EXPECT_EQ(table.Get<float>("arg"), 6.0f);

  // The order is the reverse of table's, where call comes before arg, so a position that fits one
  // table is wrong for the other.
  Hashtable other;
  other.Set("arg", 1.0f);
  other.Set("call", std::string("Elsewhere"));
  EXPECT_EQ(call(other), "Elsewhere");
  EXPECT_EQ(call(table), "OnOther");
  table.Clear();
  EXPECT_EQ(call(table), "absent");
}

TEST_F(HashtableTest, AHandleNamesOneTableAndNullRefusesUse) {
  Hashtable table;
  Hashtable same = table;
  same.Set("name", "door");
  EXPECT_EQ(table.Get<std::string>("name"), "door");

  Hashtable none = nullptr;
  EXPECT_FALSE(none);
  EXPECT_THROW(none.ContainsKey("name"), engine::NullReferenceException);
}

TEST_F(HashtableTest, ObjectsGivenByPointerReadAsNullOnceDestroyed) {
  GameObject* door = GameObject::Create("Door");
  Hashtable table;
  table.Set("target", door);
  EXPECT_EQ(table["target"].AsObject(), door);
  GameObject::DestroyImmediate(door);
  EXPECT_TRUE(table.ContainsKey("target"));
  EXPECT_EQ(table["target"].AsObject(), nullptr);
}

TEST_F(HashtableTest, ValueEquality) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Array<Vector3> path{{1, 2, 3}};
  Array<Vector3> equalCopy{{1, 2, 3}};
  struct Case {
    const char* what;
    Value x, y;
    bool equal;
  };
  // Numbers must agree in type as well as amount, so float 2 and int 2 differ. Texts, vectors,
  // rectangles and colours compare by content, arrays and objects by identity. Null equals null
  // but not the number 0.
  const Case cases[] = {
      {"2.0 and 2.0", 2.0f, 2.0f, true},
      {"2.0 and 2.5", 2.0f, 2.5f, false},
      {"float 2 and int 2", 2.0f, 2, false},
      {"texts", std::string("OnDone"), std::string("OnDone"), true},
      {"bools", true, false, false},
      {"equal vectors", Vector3(1, 2, 3), Vector3(1, 2, 3), true},
      {"other vectors", Vector3(1, 2, 3), Vector3(1, 2, 4), false},
      {"rectangles", engine::Rect(0, 0, 10, 10), engine::Rect(0, 0, 10, 10), true},
      {"colours", engine::Color::red(), engine::Color(1, 0, 0, 1), true},
      {"one array", path, path, true},
      {"an array and an equal copy", path, equalCopy, false},
      {"one object", Hashtable::ValueOf(a), Hashtable::ValueOf(a), true},
      {"one object against another", Hashtable::ValueOf(a), Hashtable::ValueOf(b), false},
      {"an object by reference and by pointer", Hashtable::ValueOf(a), Value(a), true},
      {"two nulls", Value(), Value(), true},
      {"null and a number", Value(), 0.0f, false},
  };
  for (const Case& c : cases) {
    // Asked from both sides, because equality must not depend on which value is the receiver.
    EXPECT_EQ(c.x.Equals(c.y), c.equal) << c.what;
    EXPECT_EQ(c.y.Equals(c.x), c.equal) << c.what;
  }
}

}  // namespace
