/*
 * Checks the static helpers of FrameworkUtility, from cursor lock and hierarchy searches to ids,
 * type names, caller descriptions and pooled objects. The hierarchy tests build small trees with
 * Child() and compare the transform that comes back. For caller descriptions, the functions A, BB,
 * BC, D and Report open nested CallScope frames, so the call chain is known exactly. Some results
 * hang on shared state that the tests set themselves: the taken ids, the random seed and whether a
 * pool is enabled.
 */
#include "engine/core/Application.h"
#include "engine/core/CallStack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "framework/FrameworkUtility.h"
#include "framework/ObjectPool.h"
#include "support/EngineTest.h"

#include <set>
#include <string>
#include <vector>

namespace framework_utility_test {

using engine::Application;
using engine::CallScope;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using framework::FrameworkUtility;

class FrameworkUtilityTest : public lantern_test::EngineTest {
 protected:
  // Children are searched in the order they were added, so the order of the Child() lines in a
  // test is part of its expectation.
  static GameObject* Child(GameObject* parent, const char* name) {
    auto* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform());
    return g;
  }
};

TEST_F(FrameworkUtilityTest, CursorLockHidesAndLocksOrShowsAndFrees) {
  FrameworkUtility::SetCursorLockState(true);
  EXPECT_FALSE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
  EXPECT_TRUE(FrameworkUtility::CursorLockState());
  FrameworkUtility::SetCursorLockState(false);
  EXPECT_TRUE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  // Confined is neither of the two states the setter uses, and it doesn't count as locked.
  engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
  EXPECT_FALSE(FrameworkUtility::CursorLockState());
}

// Door comes before Hall, so a search for "oor" without inactive objects meets Door and DoorKnob
// first, passes over both and ends at the door under Hall.
TEST_F(FrameworkUtilityTest, FindChildByNameIgnoresLetterCaseAndPassesOverInactiveMatches) {
  //  root ─┬─ Door (inactive) ── DoorKnob
  //        └─ Hall ── door
  auto* root = GameObject::Create("root");
  auto* door = Child(root, "Door");
  auto* knob = Child(door, "DoorKnob");
  auto* hall = Child(root, "Hall");
  auto* lowerDoor = Child(hall, "door");
  door->SetActive(false);
  Transform* r = root->transform();
  struct Case {
    const char* name;
    bool includeInactive, substring;
    GameObject* expected;
  };
  const Case cases[] = {
      {"DOOR", false, false, lowerDoor},  // the inactive match is skipped, the search goes on
      {"DOOR", true, false, door},
      {"knob", false, true, nullptr},  // inactive under its inactive parent
      {"knob", true, true, knob},
      {"oor", false, true, lowerDoor},
      {"hal", false, false, nullptr},  // not a whole name
      {"hal", false, true, hall},
  };
  for (const Case& c : cases) {
    Transform* found = FrameworkUtility::FindChildByName(r, c.name, c.includeInactive, c.substring);
    EXPECT_EQ(found, c.expected ? c.expected->transform() : nullptr) << c.name << " " << c.includeInactive;
  }
  EXPECT_EQ(FrameworkUtility::FindChildByName(r, "root", true, false), nullptr) << "children only";
}

// The first branch is searched to the bottom before root's second child is looked at, so "deep
// target" wins over the shallower and exact "target". The substring flag lets both match.
TEST_F(FrameworkUtilityTest, FindChildByNameIsDepthFirst) {
  auto* root = GameObject::Create("root");
  auto* first = Child(root, "first");
  auto* deep = Child(first, "deep target");
  Child(root, "target");
  EXPECT_EQ(FrameworkUtility::FindChildByName(root->transform(), "target", false, true), deep->transform());
}

// A step up tests the activity of the object it climbs from, not of the parent it may return. With
// Lamp inactive, Room is refused although Room itself is active.
TEST_F(FrameworkUtilityTest, GetParentByNameClimbsAndTestsTheChildsActivity) {
  auto* house = GameObject::Create("House");
  auto* room = Child(house, "Room");
  auto* lamp = Child(room, "Lamp");
  EXPECT_EQ(FrameworkUtility::GetParentByName(lamp->transform(), "house", false, false), house->transform());
  EXPECT_EQ(FrameworkUtility::GetParentByName(lamp->transform(), "roo", false, true), room->transform());
  EXPECT_EQ(FrameworkUtility::GetParentByName(lamp->transform(), "lamp", false, false), nullptr) << "itself is not a parent";
  EXPECT_EQ(FrameworkUtility::GetParentByName(house->transform(), "house", true, false), nullptr);
  lamp->SetActive(false);
  EXPECT_EQ(FrameworkUtility::GetParentByName(lamp->transform(), "room", false, false), nullptr);
  EXPECT_EQ(FrameworkUtility::GetParentByName(lamp->transform(), "room", true, false), room->transform());
  // Past the inactive lamp, the next step tests the room's activity.
  EXPECT_EQ(FrameworkUtility::GetParentByName(lamp->transform(), "house", false, false), house->transform());
}

// Null on either side answers false, and an object isn't its own descendant.
TEST_F(FrameworkUtilityTest, IsDescendantAndGetParent) {
  auto* root = GameObject::Create("root");
  auto* child = Child(root, "child");
  auto* grandchild = Child(child, "grandchild");
  EXPECT_FALSE(FrameworkUtility::IsDescendant(child->transform(), child->transform()));
  EXPECT_TRUE(FrameworkUtility::IsDescendant(grandchild->transform(), root->transform()));
  EXPECT_FALSE(FrameworkUtility::IsDescendant(root->transform(), child->transform()));
  EXPECT_FALSE(FrameworkUtility::IsDescendant(nullptr, root->transform()));
  EXPECT_FALSE(FrameworkUtility::IsDescendant(child->transform(), nullptr));

  // GetParent reads its argument in two ways: a transform gives its parent, another component
  // gives the transform of the object it sits on.
  auto* probe = grandchild->AddComponent<engine::Behaviour>();
  EXPECT_EQ(FrameworkUtility::GetParent(probe), grandchild->transform()) << "a component: its own transform";
  EXPECT_EQ(FrameworkUtility::GetParent(grandchild->transform()), child->transform());
  EXPECT_EQ(FrameworkUtility::GetParent(root->transform()), nullptr);
  EXPECT_EQ(FrameworkUtility::GetParent(nullptr), nullptr);
  engine::Object::DestroyImmediate(probe);
  EXPECT_EQ(FrameworkUtility::GetParent(probe), nullptr);  // dead, not yet freed
}

// The cases fit weights of 10000, 1000 and 100 for x, y and z: 1, 2, 3 gives 10000 + 2000 + 300 =
// 12300. The sign is dropped after adding, so -1, -2, -3 gives the same id and 1, -10, 0 cancels
// to 0. A z of 0.019 gives 1.9, cut to 1. Different positions can therefore share an id.
TEST_F(FrameworkUtilityTest, PositionToIdTakesTheIntegerPartOfTheAbsoluteSum) {
  struct Case {
    float x, y, z;
    int id;
  };
  const Case cases[] = {{1, 2, 3, 12300}, {-1, -2, -3, 12300}, {0.5f, 0, 0, 5000}, {0, 0, 0.019f, 1}, {1, -10, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(FrameworkUtility::PositionToID(c.x, c.y, c.z), c.id) << c.x << " " << c.y << " " << c.z;
}

TEST_F(FrameworkUtilityTest, UniqueIdsNeverRepeatUntilCleared) {
  std::vector<int> first;
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int id = FrameworkUtility::UniqueID();
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 1000000000);
    first.push_back(id);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // The same draws after a clear hand the same ids out again.
  FrameworkUtility::ClearUniqueIDs();
  // Both resets are needed: seeding again repeats the draws, and the clear lets the repeated
  // numbers be handed out although they were taken before. The comparison also relies on the first
  // loop having begun at this seed.
  engine::Random::InitState(engine::Random::kDefaultSeed);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FrameworkUtility::UniqueID(), first[static_cast<size_t>(i)]);
}

TEST_F(FrameworkUtilityTest, TypeNamesAreShortForKnownTypesAndFullOtherwise) {
  EXPECT_EQ(FrameworkUtility::GetTypeName<float>(), "float");
  EXPECT_EQ(FrameworkUtility::GetTypeName<int>(), "int");
  EXPECT_EQ(FrameworkUtility::GetTypeName<std::string>(), "string");
  EXPECT_EQ(FrameworkUtility::GetTypeName<engine::Vector3>(), "Vector3");
  EXPECT_EQ(FrameworkUtility::GetTypeName<engine::Value>(), "object");
  EXPECT_EQ(FrameworkUtility::GetTypeName<void>(), "void");
  // A type without a short name keeps its namespace; Vector3 has one, Quaternion doesn't.
  EXPECT_EQ(FrameworkUtility::GetTypeName<engine::Quaternion>(), "engine::Quaternion");
}

// The calls A.a -> B.b -> B.c -> C.d, the last of which reports through Reporter.Report.
std::string Report(int level, bool onlyLast) {
  // The frame is on the call stack while this scope lives. Level 0 ends the description at this
  // frame, level 1 at its caller, and so on up.
  CallScope frame("Reporter", "Report");
  return FrameworkUtility::DescribeCaller(level, onlyLast);
}
std::string D(int level, bool onlyLast) {
  CallScope frame("C", "d");
  return Report(level, onlyLast);
}
std::string BC(int level, bool onlyLast) {
  CallScope frame("B", "c");
  return D(level, onlyLast);
}
std::string BB(int level, bool onlyLast) {
  CallScope frame("B", "b");
  return BC(level, onlyLast);
}
std::string A(int level, bool onlyLast) {
  CallScope frame("A", "a");
  return BB(level, onlyLast);
}

// At level 1 the chain is A.a, B.b, B.c, C.d. The step from B.b to B.c stays in one class, so the
// text starts anew at B.c and reads B.c -> C.d. At level 3 the chain ends at B.b, that step isn't
// part of it, and A.a remains. A level beyond the depth of the stack gives an empty text.
TEST_F(FrameworkUtilityTest, DescribeCallerDropsWhatCameBeforeACallWithinOneClass) {
  EXPECT_EQ(A(1, false), "B.c -> C.d");
  EXPECT_EQ(A(1, true), "C.d");
  EXPECT_EQ(A(2, false), "B.c");
  EXPECT_EQ(A(3, false), "A.a -> B.b") << "B.b is the last one described: nothing restarts";
  EXPECT_EQ(A(9, false), "");
  EXPECT_EQ(A(0, false), "B.c -> C.d -> Reporter.Report");
}

// Update opens no CallScope itself, so the frame DescribeProbe.Update that the test expects has to
// come from the engine when it calls the message.
class DescribeProbe : public engine::Behaviour {
  LANTERN_OBJECT(DescribeProbe, engine::Behaviour)
  void Update() override { seen = Report(1, false); }
  std::string seen;
};
LANTERN_REGISTER(DescribeProbe) {}

TEST_F(FrameworkUtilityTest, DescribeCallerSeesTheEnginesMessages) {
  auto* probe = GameObject::Create("probe")->AddComponent<DescribeProbe>();
  Application::Step();
  EXPECT_EQ(probe->seen, "DescribeProbe.Update");
}

TEST_F(FrameworkUtilityTest, InstantiateAndDestroyGoThroughAnEnabledPoolOnly) {
  auto* prefab = GameObject::CreateAsset("Crate");
  // No pool: plain copies with the engine's suffix, destroyed at the end of the frame.
  auto* copy = dynamic_cast<GameObject*>(FrameworkUtility::Instantiate(prefab, Vector3(1, 2, 3), Quaternion::identity()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Crate (Clone)");
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
  // A Ref turns false once its object is destroyed, so it can still be asked after the Step below,
  // when the raw pointer may no longer be used.
  engine::Ref<GameObject> plain = copy;
  FrameworkUtility::Destroy(copy);
  Application::Step();
  EXPECT_FALSE(plain);

  // With an enabled pool present, Instantiate goes through it. The object then has the prefab's
  // plain name and sits under the pool, which tells it from a direct copy.
  auto* pool = GameObject::Create("pool")->AddComponent<framework::ObjectPool>();
  auto* pooled = dynamic_cast<GameObject*>(FrameworkUtility::Instantiate(prefab));
  ASSERT_NE(pooled, nullptr);
  EXPECT_EQ(pooled->name(), "Crate");
  EXPECT_EQ(pooled->transform()->parent(), pool->transform());
  // No Step is needed before the next check: the pool deactivates the object at once.
  FrameworkUtility::Destroy(pooled);
  EXPECT_FALSE(pooled->activeSelf()) << "taken back, not destroyed";

  // The pool component still exists; disabling it is enough to return to direct copies.
  pool->SetEnabled(false);
  auto* direct = dynamic_cast<GameObject*>(FrameworkUtility::Instantiate(prefab));
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->name(), "Crate (Clone)");
}

// The order counts too: the component on the root comes before the one on its child.
TEST_F(FrameworkUtilityTest, ComponentsUnderListsTheObjectAndItsChildrenInactiveIncluded) {
  auto* root = GameObject::Create("root");
  auto* a = root->AddComponent<DescribeProbe>();
  auto* hidden = Child(root, "hidden");
  auto* b = hidden->AddComponent<DescribeProbe>();
  hidden->SetActive(false);
  EXPECT_EQ(FrameworkUtility::ComponentsUnder<DescribeProbe>(root->transform()), (std::vector<DescribeProbe*>{a, b}));
}

TEST_F(FrameworkUtilityTest, OlderEntryPointsForward) {
  EXPECT_EQ(FrameworkUtility::NaNSafeFloat(std::nanf(""), 2), 2);
  // 0.00005 is within 0.0001 of zero on either side and becomes 0, while 1 is kept.
  EXPECT_EQ(FrameworkUtility::SnapToZero(Vector3(0.00005f, 1, -0.00005f), 0.0001f), Vector3(0, 1, 0));
  // 1.2345 times 1000 is about 1234.5; the whole 1234 is kept and divided back to 1.234.
  EXPECT_EQ(FrameworkUtility::ReduceDecimals(1.2345f, 1000), 1.234f);
  EXPECT_EQ(FrameworkUtility::HorizontalVector(Vector3(1, 2, 3)), Vector3(1, 0, 3));
}

}  // namespace framework_utility_test
