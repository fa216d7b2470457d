/*
 * Checks what the object registry answers to searches by class, to watchers and to questions about
 * its find version. A small chain of marker classes shows that a search for a class includes its
 * subclasses, and an unrelated behaviour shows what must leave the answer alone. Objects are named
 * through their game objects, so results are compared as lists of names in creation order. Several
 * steps rely on destruction being completed by a frame step.
 */
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/reflection/Delegate.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace object_registry_test {

using engine::GameObject;
using engine::Object;

class Marker : public engine::Behaviour {
  LANTERN_OBJECT(Marker, engine::Behaviour)
};
LANTERN_REGISTER(Marker) {}

class SubMarker : public Marker {
  LANTERN_OBJECT(SubMarker, Marker)
};
LANTERN_REGISTER(SubMarker) {}

class SubSubMarker : public SubMarker {
  LANTERN_OBJECT(SubSubMarker, SubMarker)
};
LANTERN_REGISTER(SubSubMarker) {}

// Stands outside the Marker chain, so adding one must not change the find version of Marker.
class Unrelated : public engine::Behaviour {
  LANTERN_OBJECT(Unrelated, engine::Behaviour)
};
LANTERN_REGISTER(Unrelated) {}

// Its constructor adds a marker to an object of its own: the one made inside is older in the
// registry's order of joining, younger in creation.
class Nesting : public Marker {
  LANTERN_OBJECT(Nesting, Marker)

 public:
  static inline bool nest = false;
  Nesting() {
    // The flag is cleared before the inner object is made; otherwise the inner constructor would
    // nest again without end. The inner component is complete before the outer constructor
    // returns.
    if (std::exchange(nest, false)) GameObject::Create("inner")->AddComponent<Nesting>();
  }
};
LANTERN_REGISTER(Nesting) {}

class ObjectRegistryTest : public lantern_test::EngineTest {
 protected:
  template <typename T>
  static std::vector<std::string> Names(const std::vector<T*>& found) {
    std::vector<std::string> names;
    for (const T* t : found) names.push_back(t->name());
    return names;
  }
  // Gives "none" for a null result, so a failed search shows up as a readable mismatch and not as
  // a crash.
  template <typename T>
  static std::string First() {
    const T* t = Object::FindObjectOfType<T>();
    return t ? t->name() : "none";
  }
  template <typename T>
  static T* Make(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
  }
};

// Freed slots are taken again by new objects, and each class keeps its own list: the order must be
// that of creation across classes and slots alike.
TEST_F(ObjectRegistryTest, SearchesAnswerInCreationOrderAsObjectsComeAndGo) {
  Make<SubMarker>("s1");
  Marker* m1 = Make<Marker>("m1");
  Make<SubSubMarker>("t1");
  Make<Marker>("m2");
  Object::DestroyImmediate(m1->gameObject());
  engine::Application::Step();  // m1's slots are free for the next objects
  Make<SubMarker>("s2");
  Marker* m3 = Make<Marker>("m3");
  // The next three objects cover what a search skips and what it keeps: a component on an inactive
  // object and one on an asset are left out, while a disabled component on an active object is
  // found.
  GameObject* hidden = GameObject::Create("hidden");
  hidden->AddComponent<SubSubMarker>();
  hidden->SetActive(false);
  GameObject::CreateAsset("prefab")->AddComponent<Marker>();
  GameObject::Create("disabled")->AddComponent<Marker>()->SetEnabled(false);

  EXPECT_EQ(Names(Object::FindObjectsOfType<Marker>()),
            (std::vector<std::string>{"s1", "t1", "m2", "s2", "m3", "disabled"}));
  EXPECT_EQ(Names(Object::FindObjectsOfType<SubMarker>()), (std::vector<std::string>{"s1", "t1", "s2"}));
  EXPECT_EQ(Names(Object::FindObjectsOfType<SubSubMarker>()), (std::vector<std::string>{"t1"}));
  // The oldest match wins even if it belongs to a subclass: s1 holds a SubMarker.
  EXPECT_EQ(First<Marker>(), "s1");
  EXPECT_EQ(First<SubSubMarker>(), "t1");

  Object::Destroy(Object::FindObjectOfType<SubMarker>());  // s1's marker, at the end of the frame
  EXPECT_EQ(First<SubMarker>(), "s1") << "a component stays until the end of its frame";
  // Switching hidden on puts it at its place by creation, between s2 and disabled, not at the end.
  // m3 drops out at the same time because its object is switched off.
  hidden->SetActive(true);
  m3->gameObject()->SetActive(false);
  engine::Application::Step();
  EXPECT_EQ(Names(Object::FindObjectsOfType<Marker>()),
            (std::vector<std::string>{"t1", "m2", "s2", "hidden", "disabled"}));
  EXPECT_EQ(First<SubMarker>(), "t1");
  // Only the component was destroyed above, so the game object s1 is still the first one found.
  EXPECT_EQ(Names(Object::FindObjectsOfType<GameObject>()).front(), "s1") << "its object stays";

  Nesting::nest = true;
  Make<Nesting>("outer");
  // Outer comes first because its creation began first, although inner was finished earlier.
  EXPECT_EQ(Names(Object::FindObjectsOfType<Nesting>()), (std::vector<std::string>{"outer", "inner"}));
}

// Many made and many gone, the gaps they leave in the lists closed on the way.
TEST_F(ObjectRegistryTest, ManyComingAndGoingKeepTheOrder) {
  std::vector<Marker*> made;
  for (int i = 0; i < 200; ++i) made.push_back(Make<Marker>("a" + std::to_string(i)));
  // Keeps the objects whose number leaves 1 when divided by 4, that is a1, a5 and so on up to
  // a197: 50 of 200 remain, with gaps of three between them.
  for (int i = 0; i < 200; ++i)
    if (i % 4 != 1) Object::DestroyImmediate(made[static_cast<size_t>(i)]->gameObject());
  engine::Application::Step();
  // These may take freed slots and belong to another class, yet they must all come after the 50
  // older markers, giving 80 names in the end.
  for (int i = 0; i < 30; ++i) Make<SubMarker>("b" + std::to_string(i));
  std::vector<std::string> expected;
  for (int i = 1; i < 200; i += 4) expected.push_back("a" + std::to_string(i));
  for (int i = 0; i < 30; ++i) expected.push_back("b" + std::to_string(i));
  EXPECT_EQ(Names(Object::FindObjectsOfType<Marker>()), expected);
}

TEST_F(ObjectRegistryTest, AWatchHearsOfEveryOneAliveThenOfEachNewOneUntilItStops) {
  // A plain Marker is not a SubMarker, so the watch below must not report it.
  Make<Marker>("before");
  GameObject* asleep = GameObject::Create("asleep");
  asleep->SetActive(false);
  asleep->AddComponent<SubMarker>();

  // Told as it joins its object, before its copy is named: the texts are read afterwards.
  std::vector<Object*> heard;
  auto notice = engine::Delegate<void(Object*)>::Lambda([&](Object* o) { heard.push_back(o); });
  // Reading also empties the list, so each check sees only what was heard since the one before.
  auto told = [&] {
    std::vector<std::string> texts;
    for (const Object* o : std::exchange(heard, {})) texts.push_back(o->ToString());
    return texts;
  };
  // Objects already alive are reported during this call, before any further object is made.
  engine::ObjectRegistry::Watch(SubMarker::StaticType(), notice);
  EXPECT_EQ(told(), (std::vector<std::string>{"asleep (SubMarker)"})) << "inactive ones too, but only the class's";

  GameObject* later = GameObject::Create("later");
  later->AddComponent<Marker>();
  later->AddComponent<SubSubMarker>();
  // The source object is inactive, and the component on its copy is reported all the same.
  Object::Instantiate(asleep);
  EXPECT_EQ(told(), (std::vector<std::string>{"later (SubSubMarker)", "asleep (Clone) (SubMarker)"}));

  // Takes the same delegate that was given to Watch, which is why it is kept in a variable.
  engine::ObjectRegistry::Unwatch(SubMarker::StaticType(), notice);
  Make<SubMarker>("unheard");
  EXPECT_TRUE(heard.empty());
}

// A list kept with the find version is good exactly while the version stays.
TEST_F(ObjectRegistryTest, TheFindVersionMovesWithWhatASearchWouldFind) {
  GameObject* holder = GameObject::Create("holder");
  Marker* marker = holder->AddComponent<Marker>();
  GameObject* other = GameObject::Create("other");
  GameObject* holder2 = GameObject::Create("holder2");
  // The rows run in order on the same objects, and each starts from the state the last one left;
  // moving a row can change its expected result. Disabling a marker leaves the version alone
  // because searches still find disabled components, while switching its object off changes what
  // they find. Destroy moves nothing by itself: the version changes in the step that carries it
  // out.
  const struct {
    const char* change;
    std::function<void()> make;
    bool moves;
  } changes[] = {
      {"a marker added", [&] { holder2->AddComponent<Marker>(); }, true},
      {"a subclass's marker added", [&] { other->AddComponent<SubSubMarker>(); }, true},
      {"another class added", [&] { holder->AddComponent<Unrelated>(); }, false},
      {"an object without markers made", [&] { GameObject::Create("plain"); }, false},
      {"a marker disabled", [&] { marker->SetEnabled(false); }, false},
      {"its object switched off", [&] { holder->SetActive(false); }, true},
      {"its object switched on", [&] { holder->SetActive(true); }, true},
      {"a frame stepped", [] { engine::Application::Step(); }, false},
      {"a marker destroyed at the frame's end", [&] { Object::Destroy(marker); }, false},
      {"the frame that destroys it", [] { engine::Application::Step(); }, true},
      {"an object under a marker's switched off", [&] {
         GameObject::Create("child")->transform()->SetParent(other->transform());
         other->transform()->GetChild(0)->gameObject()->SetActive(false);
       },
       false},
  };
  for (const auto& c : changes) {
    // Read anew for each row, so a row is judged by its own change only.
    const uint64_t before = engine::ObjectRegistry::FindVersion(Marker::StaticType());
    c.make();
    EXPECT_EQ(engine::ObjectRegistry::FindVersion(Marker::StaticType()) != before, c.moves) << c.change;
  }
  const uint64_t cleared = engine::ObjectRegistry::FindVersion(Marker::StaticType());
  // If the reset set the version back, a list cached earlier could match a later version by chance
  // and be taken for current.
  engine::Statics::ResetAll();
  Make<Marker>("anew");
  EXPECT_GT(engine::ObjectRegistry::FindVersion(Marker::StaticType()), cleared) << "it never goes back";
}

}  // namespace object_registry_test
