#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/Delegate.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace destroyed_object_test {

using engine::Application;
using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::SendMessageOptions;
using Names = std::vector<std::string>;

// On every object of a case. It counts the lifecycle messages of all of them, so that the case can
// tell that each one woken heard as many OnDisable as OnEnable, and OnDestroy once when gone; and
// it runs the case's act from its Update, OnDisable or OnDestroy when given one.
class DoomedProbe : public engine::Behaviour {
  LANTERN_OBJECT(DoomedProbe, engine::Behaviour)

  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override {
    ++disables;
    Run(on_disable);
  }
  void OnDestroy() override {
    ++destroys;
    Run(on_destroy);
  }
  void Update() override { Run(on_update); }
  void Ping() {}
  void Later() {}
  engine::Coroutine Wait() { co_await engine::NextFrame(); }

  // Each runs once. Not registered, so a copy has none.
  std::function<void()> on_update, on_disable, on_destroy;
  static inline int awakes = 0, enables = 0, disables = 0, destroys = 0;

 private:
  static void Run(std::function<void()>& f) {
    if (f) std::exchange(f, nullptr)();
  }
};
LANTERN_REGISTER(DoomedProbe) {
  LANTERN_CALLABLE(Ping);
  LANTERN_CALLABLE(Later);
  LANTERN_CALLABLE(Wait);
}

// What the cases add.
class Latecomer : public engine::Behaviour {
  LANTERN_OBJECT(Latecomer, engine::Behaviour)
};
LANTERN_REGISTER(Latecomer) {}

// Destroys its own object as it wakes.
class SelfDestroyer : public engine::Behaviour {
  LANTERN_OBJECT(SelfDestroyer, engine::Behaviour)
  void Awake() override { Object::DestroyImmediate(gameObject()); }
};
LANTERN_REGISTER(SelfDestroyer) {}

struct Scene {
  GameObject* o;                  // destroyed by every case
  GameObject* oc;                 // o's child
  DoomedProbe* probe;             // o's
  engine::BoxCollider* collider;  // o's
  GameObject* keep;               // stays, unless a case ties it to o
};

// Where the act runs, against o's destruction.
enum class When {
  AtOnce,       // after DestroyImmediate(o), from the top level
  FromAwake,    // after o destroyed itself in a component's Awake
  InAMessage,   // after DestroyImmediate(o), in another object's Update
  AtFrameEnd,   // after Destroy(o), in the same frame
  InOnDisable,  // in o's OnDisable as DestroyImmediate(o) runs
  InOnDestroy,  // in o's OnDestroy as the frame's end destroys it
};

const char* NameOf(When when) {
  constexpr const char* kNames[] = {"at once",      "from Awake",  "in a message", "at the frame's end",
                                    "in OnDisable", "in OnDestroy"};
  return kNames[static_cast<int>(when)];
}

bool Destroyed(When when) { return when == When::AtOnce || when == When::FromAwake || when == When::InAMessage; }

// What an act does on an object destroyed already.
enum class OnDead { Throws, Quiet, NullOriginal };

struct Case {
  const char* what;
  std::function<void(Scene&)> act;
  OnDead dead;
  // The objects left of the scene's (in creation order) when the act ran at the frame's end, or
  // while o was being destroyed, and the error lines it wrote then. Destroyed, nothing changes:
  // only "keep" is left.
  Names atFrameEnd = {"keep"};
  Names beingDestroyed = {"keep"};
  int errorsBeingDestroyed = 0;
};

// What the case leaves of the scene's objects, and the error lines it writes.
const Names& Left(const Case& c, When when) {
  static const Names kKeep{"keep"};
  if (Destroyed(when)) return kKeep;
  return when == When::AtFrameEnd ? c.atFrameEnd : c.beingDestroyed;
}
int ErrorLines(const Case& c, When when) {
  switch (when) {
    case When::InAMessage:
      return c.dead == OnDead::Quiet ? 0 : 1;  // the exception's, at the boundary
    case When::InOnDisable:
    case When::InOnDestroy:
      return c.errorsBeingDestroyed;
    default:
      return 0;  // thrown to the caller, or none
  }
}

const Names kLater{"later0", "later1", "later2"};

template <typename T>
Names NamesOf(const std::vector<T*>& found) {
  Names names;
  for (const T* t : found) names.push_back(t->name());
  return names;
}

const Case kCases[] = {
    {"AddComponent<T>", [](Scene& s) { s.o->AddComponent<Latecomer>(); }, OnDead::Throws},
    {"AddComponent by type", [](Scene& s) { s.o->AddComponent(Latecomer::StaticType()); }, OnDead::Throws},
    {"AddComponent by name", [](Scene& s) { s.o->AddComponent("Latecomer"); }, OnDead::Throws},
    {"GetComponent<T>", [](Scene& s) { (void)s.o->GetComponent<DoomedProbe>(); }, OnDead::Throws},
    {"GetComponents<T>", [](Scene& s) { (void)s.o->GetComponents<DoomedProbe>(); }, OnDead::Throws},
    {"GetComponent by type", [](Scene& s) { (void)s.o->GetComponent(DoomedProbe::StaticType()); }, OnDead::Throws},
    {"GetComponent by name", [](Scene& s) { (void)s.o->GetComponent("DoomedProbe"); }, OnDead::Throws},
    {"GetComponentInChildren", [](Scene& s) { (void)s.o->GetComponentInChildren<DoomedProbe>(true); }, OnDead::Throws},
    {"GetComponentsInChildren", [](Scene& s) { (void)s.o->GetComponentsInChildren<DoomedProbe>(true); },
     OnDead::Throws},
    {"GetComponentInParent", [](Scene& s) { (void)s.oc->GetComponentInParent<DoomedProbe>(); }, OnDead::Throws},
    {"GetComponentsInParent", [](Scene& s) { (void)s.oc->GetComponentsInParent<DoomedProbe>(true); }, OnDead::Throws},
    {"a component's GetComponent", [](Scene& s) { (void)s.probe->GetComponent<engine::Transform>(); }, OnDead::Throws},
    {"SetActive off and on",
     [](Scene& s) {
       s.o->SetActive(false);
       s.o->SetActive(true);
     },
     OnDead::Throws},
    {"SetActiveRecursively", [](Scene& s) { s.o->SetActiveRecursively(false); }, OnDead::Throws},
    {"enabled off and on",
     [](Scene& s) {
       s.probe->SetEnabled(false);
       s.probe->SetEnabled(true);
     },
     OnDead::Throws},
    {"a collider's enabled", [](Scene& s) { s.collider->SetEnabled(false); }, OnDead::Throws},
    {"SetParent: another object under it",
     [](Scene& s) { s.keep->transform()->SetParent(s.o->transform()); },
     OnDead::Throws,
     {},
     {"keep"},
     1},
    {"SetParent: it under another object",
     [](Scene& s) { s.o->transform()->SetParent(s.keep->transform()); },
     OnDead::Throws,
     {"keep"},
     {"keep"},
     1},
    {"SetParent: its child out to the root",
     [](Scene& s) { s.oc->transform()->SetParent(nullptr); },
     OnDead::Throws,
     {"oc", "keep"},
     {"keep"},
     1},
    {"SendMessage", [](Scene& s) { s.o->SendMessage("Ping", SendMessageOptions::DontRequireReceiver); },
     OnDead::Throws},
    {"SendMessageUpwards",
     [](Scene& s) { s.oc->SendMessageUpwards("Ping", {}, SendMessageOptions::DontRequireReceiver); }, OnDead::Throws},
    {"BroadcastMessage", [](Scene& s) { s.o->BroadcastMessage("Ping", {}, SendMessageOptions::DontRequireReceiver); },
     OnDead::Throws},
    {"a component's SendMessage",
     [](Scene& s) { s.probe->SendMessage("Ping", SendMessageOptions::DontRequireReceiver); }, OnDead::Throws},
    {"Instantiate",
     [](Scene& s) { Object::Instantiate(s.o); },
     OnDead::NullOriginal,
     {"keep", "o (Clone)", "oc"},
     {"keep", "o (Clone)", "oc"}},
    {"Instantiate a component",
     [](Scene& s) { Object::Instantiate(s.probe); },
     OnDead::NullOriginal,
     {"keep", "o (Clone)", "oc"},
     {"keep", "o (Clone)", "oc"}},
    {"Instantiate under it",
     [](Scene& s) { Object::Instantiate(s.keep, s.o->transform()); },
     OnDead::Throws,
     {"keep"},
     {"keep", "keep (Clone)"},
     1},
    {"Destroy again", [](Scene& s) { Object::Destroy(s.o); }, OnDead::Quiet},
    {"DestroyImmediate again", [](Scene& s) { Object::DestroyImmediate(s.o); }, OnDead::Quiet},
    {"Destroy its component", [](Scene& s) { Object::Destroy(s.probe); }, OnDead::Quiet},
    {"DestroyImmediate its component", [](Scene& s) { Object::DestroyImmediate(s.probe); }, OnDead::Quiet},
    {"DestroyImmediate its child", [](Scene& s) { Object::DestroyImmediate(s.oc); }, OnDead::Quiet},
    {"StartCoroutine",
     [](Scene& s) { s.probe->StartCoroutine(s.probe->Wait()); },
     OnDead::Throws,
     {"keep"},
     {"keep"},
     1},
    {"StartCoroutine by name",
     [](Scene& s) { s.probe->StartCoroutine("Wait"); },
     OnDead::Throws,
     {"keep"},
     {"keep"},
     1},
    {"Invoke", [](Scene& s) { s.probe->Invoke("Later", 0); }, OnDead::Throws},
    {"InvokeRepeating", [](Scene& s) { s.probe->InvokeRepeating("Later", 0, 0.1f); }, OnDead::Throws},
    {"DontDestroyOnLoad", [](Scene& s) { Object::DontDestroyOnLoad(s.o); }, OnDead::Throws},
};

class DestroyedObjectTest : public lantern_test::EngineTest {
 protected:
  static Scene MakeScene() {
    Scene s{GameObject::Create("o"), GameObject::Create("oc"), nullptr, nullptr, nullptr};
    s.oc->transform()->SetParent(s.o->transform());
    s.probe = s.o->AddComponent<DoomedProbe>();
    s.collider = s.o->AddComponent<engine::BoxCollider>();
    s.oc->AddComponent<DoomedProbe>();
    s.keep = GameObject::Create("keep");
    s.keep->AddComponent<DoomedProbe>();
    return s;
  }

  // The act where `when` says, o destroyed around it, then frames, then objects made afresh
  // (into the memory of those freed); then the world is what the case leaves, and every search
  // answers it.
  void Run(const Case& c, When when) {
    engine::Statics::ResetAll();
    log.Clear();
    DoomedProbe::awakes = DoomedProbe::enables = DoomedProbe::disables = DoomedProbe::destroys = 0;
    Scene s = MakeScene();
    Application::Step();

    int filed = 0;
    engine::ObjectRegistry::Watch(Latecomer::StaticType(),
                                  engine::Delegate<void(Object*)>::Lambda([&](Object*) { ++filed; }));
    auto act = [&] { c.act(s); };
    switch (when) {
      case When::AtOnce:
        Object::DestroyImmediate(s.o);
        ExpectThrownOnDead(c, act);
        break;
      case When::FromAwake:
        EXPECT_EQ(s.o->AddComponent<SelfDestroyer>(), nullptr);
        ExpectThrownOnDead(c, act);
        break;
      case When::InAMessage:
        s.keep->GetComponent<DoomedProbe>()->on_update = [&] {
          Object::DestroyImmediate(s.o);
          act();
        };
        Application::Step();
        ExpectLoggedOnDead(c);
        break;
      case When::AtFrameEnd:
        Object::Destroy(s.o);
        EXPECT_NO_THROW(act());
        break;
      case When::InOnDisable:
        s.probe->on_disable = act;
        Object::DestroyImmediate(s.o);
        break;
      case When::InOnDestroy:
        s.probe->on_destroy = act;
        Object::Destroy(s.o);
        Application::Step();
        break;
    }
    if (Destroyed(when)) {
      EXPECT_EQ(filed, 0) << "nothing joined the registry";
    }
    Application::StepFrames(3);
    for (const std::string& name : kLater) {
      GameObject* g = GameObject::Create(name);
      g->AddComponent<DoomedProbe>();
      g->AddComponent<Latecomer>();
    }
    Application::StepFrames(2);

    EXPECT_EQ(log.ErrorCount(), ErrorLines(c, when));
    Names expected = Left(c, when);
    expected.insert(expected.end(), kLater.begin(), kLater.end());
    ExpectWorldOf(expected);
  }

  static void ExpectThrownOnDead(const Case& c, const std::function<void()>& act) {
    switch (c.dead) {
      case OnDead::Throws:
        try {
          act();
          ADD_FAILURE() << "no exception";
        } catch (const engine::MissingReferenceException& e) {
          EXPECT_NE(std::string(e.what()).find("has been destroyed but you are still trying to access it"),
                    std::string::npos)
              << e.what();
        }
        break;
      case OnDead::NullOriginal:
        EXPECT_THROW(act(), engine::ArgumentException);
        break;
      case OnDead::Quiet:
        EXPECT_NO_THROW(act());
        break;
    }
  }

  void ExpectLoggedOnDead(const Case& c) const {
    if (c.dead == OnDead::Quiet) return;
    EXPECT_TRUE(log.Contains(c.dead == OnDead::Throws ? "MissingReferenceException: The object of type '"
                                                      : "ArgumentException: "));
    EXPECT_TRUE(log.Contains("[in keep (DoomedProbe).Update]"));
  }

  // No component outlives its object, every transform's parent and children are alive and agree,
  // and the searches find exactly `expected`.
  static void ExpectWorldOf(const Names& expected) {
    const std::vector<Object*> all = engine::ObjectRegistry::AllObjects();
    const std::unordered_set<const Object*> live(all.begin(), all.end());
    for (const Object* x : all) {
      const auto* c = engine::ObjectCast<const Component>(x);
      if (c == nullptr) continue;
      // Its object is looked up before it is read: one that is gone is freed memory.
      if (live.count(c->gameObject()) == 0) {
        ADD_FAILURE() << x->GetType().Name() << " outlived its object";
        return;
      }
      const auto& listed = c->gameObject()->components();
      if (std::find(listed.begin(), listed.end(), c) == listed.end()) {
        ADD_FAILURE() << x->GetType().Name() << " is not listed by the object it names";
        return;
      }
    }
    for (const Object* x : all) {
      const auto* g = engine::ObjectCast<const GameObject>(x);
      if (g == nullptr) continue;
      const engine::Transform* t = g->transform();
      if (const engine::Transform* p = t->parent()) {
        if (live.count(p) == 0) {
          ADD_FAILURE() << g->name() << "'s parent is gone";
          return;
        }
        EXPECT_NE(std::find(p->children().begin(), p->children().end(), t), p->children().end()) << g->name();
      }
      for (const engine::Transform* child : t->children()) {
        if (live.count(child) == 0) {
          ADD_FAILURE() << g->name() << " lists a child that is gone";
          return;
        }
        EXPECT_EQ(child->parent(), t) << g->name();
      }
    }

    const std::vector<GameObject*> objects = Object::FindObjectsOfType<GameObject>();
    EXPECT_EQ(NamesOf(objects), expected);
    EXPECT_EQ(NamesOf(Object::FindObjectsOfType<DoomedProbe>()), expected);
    EXPECT_EQ(NamesOf(Object::FindObjectsOfType<Latecomer>()), kLater);
    const std::unordered_set<const GameObject*> found(objects.begin(), objects.end());
    size_t listed = 0;
    for (const GameObject* g : objects) listed += g->components().size();
    const std::vector<Component*> components = Object::FindObjectsOfType<Component>();
    EXPECT_EQ(components.size(), listed);
    for (const Component* c : components) EXPECT_EQ(found.count(c->gameObject()), 1u) << c->ToString();
    for (const std::string& name : expected) EXPECT_NE(GameObject::Find(name), nullptr) << name;
    EXPECT_EQ(GameObject::Find("o"), nullptr);

    const int probes = static_cast<int>(expected.size());
    EXPECT_EQ(DoomedProbe::awakes - DoomedProbe::destroys, probes) << "OnDestroy once for each one gone";
    EXPECT_EQ(DoomedProbe::enables - DoomedProbe::disables, probes) << "OnDisable for each OnEnable of one gone";
  }

  void RunAll(std::initializer_list<When> whens) {
    for (When when : whens)
      for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.what << ", " << NameOf(when));
        Run(c, when);
      }
  }
};

// To the game an object destroyed is gone: whatever would act on it raises the missing reference
// (inside a message, one error line) and changes nothing; another Destroy passes quietly.
TEST_F(DestroyedObjectTest, AnObjectDestroyedAtOnceIsGoneToEveryCall) {
  RunAll({When::AtOnce, When::FromAwake, When::InAMessage});
}

// Until the frame's end it is alive: every call works, and what it was given goes with it.
TEST_F(DestroyedObjectTest, AnObjectDestroyedAtTheFrameEndTakesEveryCallUntilThen) { RunAll({When::AtFrameEnd}); }

// Inside its own OnDisable and OnDestroy it still answers, but nothing joins or leaves it and
// nothing wakes on it: what it is given goes with it, and all of it hears OnDestroy once.
TEST_F(DestroyedObjectTest, AnObjectBeingDestroyedTakesNothingThatWouldOutliveIt) {
  RunAll({When::InOnDisable, When::InOnDestroy});
}

}  // namespace destroyed_object_test
