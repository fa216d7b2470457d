/*
 * Checks which messages behaviours get, and in what order, as objects are created, switched,
 * destroyed and stepped. Recording behaviours append "<name>.<message>" to the shared list `calls`
 * while Application::Step() or a direct call such as SetActive() runs; a test fetches the list
 * with Take() and compares it with the expected sequence. Since Take() also empties it, a bare
 * Take() before the action under test drops the messages of the setup. Actor runs an armed action
 * from inside an Update, for changes made in the middle of a frame.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lifecycle_test {

using engine::Application;
using engine::GameObject;

std::vector<std::string> calls;

// Records every message it receives as "<name>.<message>".
class Recorder : public engine::Behaviour {
  LANTERN_OBJECT(Recorder, engine::Behaviour)
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // name() gives the name of the game object, so recorders can be told apart only by object; two
  // on the same object would write equal entries.
  void Note(const char* what) { calls.push_back(name() + "." + what); }
};
LANTERN_REGISTER(Recorder) {}

// Does step 1, then fails in step 2.
class Failing : public engine::Behaviour {
  LANTERN_OBJECT(Failing, engine::Behaviour)
  void Update() override {
    ++step1;
    throw std::runtime_error("step 2 failed");
  }
  int step1 = 0;
};
LANTERN_REGISTER(Failing) {}

// Records its lifecycle and per-frame messages, LateUpdate among them, as "<name>.<message>".
class WalkRecorder : public engine::Behaviour {
  LANTERN_OBJECT(WalkRecorder, engine::Behaviour)
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  // LateUpdate is the one message Recorder does not note; added there, it would put extra entries
  // into the sequences the other tests compare.
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* what) { calls.push_back(name() + "." + what); }
};
LANTERN_REGISTER(WalkRecorder) {}

// Runs `act` from its Update once, when armed.
class Actor : public engine::Behaviour {
  LANTERN_OBJECT(Actor, engine::Behaviour)
  void Update() override {
    // Emptied before it is called, so the action runs once and later frames skip it.
    if (act) std::exchange(act, nullptr)();
  }
  static inline std::function<void()> act;
};
LANTERN_REGISTER(Actor) {}

class LifecycleTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, EveryAwakeAndEnableRunBeforeAnyStartAndStartBeforeFirstUpdate) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  Application::Step();
  // Awake and OnEnable are sent object by object as AddComponent runs; the step then sends every
  // Start before the first Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                               "b.Start", "a.Update", "b.Update"}));
  Application::Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, ADisabledBehaviourWakesButIsNotEnabledOrStarted) {
  auto* go = GameObject::Create("go");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  EXPECT_TRUE(Take().empty()) << "nothing wakes on an inactive object";
  go->SetActive(true);
  Application::Step();
  EXPECT_EQ(Take(), std::vector<std::string>{"go.Awake"});
  // Awake came with activation although the behaviour was off; OnEnable and Start wait until it is
  // switched on, and Start comes with the next step.
  r->SetEnabled(true);
  Application::Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"go.OnEnable", "go.Start", "go.Update"}));
}

TEST_F(LifecycleTest, ActivatingAnActiveObjectSendsNothing) {
  auto* go = GameObject::Create("go");
  go->AddComponent<Recorder>();
  Take();
  go->SetActive(true);
  EXPECT_TRUE(Take().empty());
  go->SetActive(false);
  go->SetActive(false);
  // Only the first of the two calls changes anything. No step has run, so OnDisable comes even to
  // a behaviour that never started.
  EXPECT_EQ(Take(), std::vector<std::string>{"go.OnDisable"});
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingRestoresThem) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>();
  Application::Step();
  Take();
  parent->SetActive(false);
  // activeInHierarchy falls with the parent, while activeSelf is the child's own flag and stays
  // set; that is how reactivating the parent can restore the child.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, SetActiveRecursivelySetsEveryFlagAndWakesTheTreeInSceneOrder) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a");
  auto* a1 = GameObject::Create("a1");
  auto* b = GameObject::Create("b");
  a->transform()->SetParent(root->transform());
  a1->transform()->SetParent(a->transform());
  b->transform()->SetParent(root->transform());
  for (GameObject* g : {a, a1, b}) g->AddComponent<Recorder>();
  Application::Step();
  Take();

  root->SetActiveRecursively(false);
  // Unlike SetActive, this clears each object's own flag, so switching on the root alone
  // afterwards brings no child back.
  for (GameObject* g : {root, a, a1, b}) EXPECT_FALSE(g->activeSelf()) << g->name();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a1.OnDisable", "b.OnDisable"}));
  root->SetActive(true);
  EXPECT_TRUE(Take().empty()) << "the children stay off";

  root->SetActiveRecursively(true);
  for (GameObject* g : {root, a, a1, b}) EXPECT_TRUE(g->activeInHierarchy()) << g->name();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a1.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ADestroyedObjectReadsNullAtTheEndOfTheFrameNotBefore) {
  auto* go = GameObject::Create("go");
  go->AddComponent<Recorder>();
  engine::Ref<GameObject> ref = go;
  engine::Ref<Recorder> comp = go->GetComponent<Recorder>();
  Take();
  // Destroy only schedules: the references stay valid until the step below finishes, then both the
  // object's and its component's read null.
  engine::Object::Destroy(go);
  EXPECT_TRUE(ref) << "still alive until the frame ends";
  Application::Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_THROW(comp->name(), engine::MissingReferenceException);
  auto got = Take();
  EXPECT_EQ(got.back(), "go.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyTakesTheEarliestTime) {
  auto* go = GameObject::Create("go");
  engine::Ref<GameObject> ref = go;
  // The calls come out of order: 0.5 replaces 1.0 because it is earlier, and 2.0 must not postpone
  // it. At 0.45 s the object lives; at 0.45 + 0.1 = 0.55 s it is gone, well before 1.0.
  engine::Object::Destroy(go, 1.0f);
  engine::Object::Destroy(go, 0.5f);
  engine::Object::Destroy(go, 2.0f);
  Application::StepSeconds(0.45f);
  EXPECT_TRUE(ref);
  Application::StepSeconds(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AnExceptionEndsOnlyItsMessageAndTheNextFrameRuns) {
  auto* go = GameObject::Create("go");
  auto* f = go->AddComponent<Failing>();
  // Added behind Failing on the same object, so its Update is reached only if the exception did
  // not end the walk.
  go->AddComponent<Recorder>();
  Application::Step();
  EXPECT_EQ(f->step1, 1);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("step 2 failed"));
  EXPECT_TRUE(log.Contains("go (Failing).Update"));
  Application::Step();
  // The failing behaviour is not switched off: it is called, fails and logs again.
  EXPECT_EQ(f->step1, 2);
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_EQ(Take().back(), "go.Update") << "the other behaviour still updates";
}

TEST_F(LifecycleTest, ComponentSearchesFollowThePlatformsOrderAndInactiveRule) {
  auto* root = GameObject::Create("root");
  auto* inactive = GameObject::Create("inactive");
  auto* deep = GameObject::Create("deep");
  inactive->transform()->SetParent(root->transform());
  deep->transform()->SetParent(root->transform());
  auto* hidden = inactive->AddComponent<Recorder>();
  auto* shown = deep->AddComponent<Recorder>();
  inactive->SetActive(false);
  // `inactive` is the first child, so the default search has to pass it over to find `shown`; with
  // true it is found first.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), shown);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hidden);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  // The search upward starts at the object itself, so deep's own transform is found, not root's.
  EXPECT_EQ(deep->GetComponentInParent<engine::Transform>(), deep->transform());
  EXPECT_EQ(GameObject::Find("root/deep"), deep);
  EXPECT_EQ(GameObject::Find("inactive"), nullptr);
  EXPECT_EQ(engine::Object::FindObjectsOfType<Recorder>().size(), 1u);
}

// What an Update does to a behaviour later in the walk is seen by the walks of that same frame:
// one switched off is passed over, one switched on (and started before) is called, one added
// waits for its Start and then joins the late walk at the end; one whose destruction waits for
// the frame's end still runs.
TEST_F(LifecycleTest, AChangeMadeDuringAWalkIsSeenByTheRestOfTheFrame) {
  struct Scene {
    GameObject* parent;
    GameObject* b;  // under `parent`, behind the acting behaviour in every walk
    // Sits on b. Cases that destroy it and add it again store the new pointer here, so they need
    // the Scene by reference.
    WalkRecorder* target;
  };
  using Strings = std::vector<std::string>;
  // Expected full frames: b ahead of c, b behind c once it has started later, and b silent.
  const Strings bThenC{"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"};
  const Strings cThenB{"c.Update", "b.Update", "c.LateUpdate", "b.LateUpdate"};
  const Strings onlyC{"c.Update", "c.LateUpdate"};
  // A behaviour added again goes to the end of the walks.
  auto readd = [](Scene& s) {
    engine::Object::DestroyImmediate(s.target);
    s.target = s.b->AddComponent<WalkRecorder>();
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> prepare;  // after every behaviour has started, before the frame that acts
    std::function<void(Scene&)> act;
    Strings thisFrame;
    const Strings& nextFrame;
  };
  const Case cases[] = {
      {"disabled", nullptr, [](Scene& s) { s.target->SetEnabled(false); }, {"b.OnDisable", "c.Update", "c.LateUpdate"},
       onlyC},
      {"enabled again", [](Scene& s) { s.target->SetEnabled(false); }, [](Scene& s) { s.target->SetEnabled(true); },
       {"b.OnEnable", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}, bThenC},
      {"switched off and on", nullptr,
       [](Scene& s) {
         s.target->SetEnabled(false);
         // Off and on again keeps the place in the walk: b is still called ahead of c.
         s.target->SetEnabled(true);
       },
       {"b.OnDisable", "b.OnEnable", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}, bThenC},
      {"object deactivated", nullptr, [](Scene& s) { s.b->SetActive(false); }, {"b.OnDisable", "c.Update", "c.LateUpdate"},
       onlyC},
      {"object activated", [](Scene& s) { s.b->SetActive(false); }, [](Scene& s) { s.b->SetActive(true); },
       {"b.OnEnable", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}, bThenC},
      {"parent deactivated", nullptr, [](Scene& s) { s.parent->SetActive(false); },
       {"b.OnDisable", "c.Update", "c.LateUpdate"}, onlyC},
      {"parent activated", [](Scene& s) { s.parent->SetActive(false); }, [](Scene& s) { s.parent->SetActive(true); },
       {"b.OnEnable", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}, bThenC},
      {"destroyed now", nullptr, [](Scene& s) { engine::Object::DestroyImmediate(s.target); },
       {"b.OnDisable", "b.OnDestroy", "c.Update", "c.LateUpdate"}, onlyC},
      {"object destroyed now", nullptr, [](Scene& s) { engine::Object::DestroyImmediate(s.b); },
       {"b.OnDisable", "b.OnDestroy", "c.Update", "c.LateUpdate"}, onlyC},
      {"destroyed at the frame's end", nullptr, [](Scene& s) { engine::Object::Destroy(s.target); },
       {"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate", "b.OnDisable", "b.OnDestroy"}, onlyC},
      {"enabled before it ever started",
       [&](Scene& s) {
         // The new target wakes at once but is off before any step, so it has never started.
         // Enabled by the actor, it misses this Update walk, gets Start after c.Update and then
         // joins LateUpdate behind c.
         readd(s);
         s.target->SetEnabled(false);
       },
       [](Scene& s) { s.target->SetEnabled(true); }, {"b.OnEnable", "c.Update", "b.Start", "c.LateUpdate", "b.LateUpdate"},
       cThenB},
      {"added", [](Scene& s) { engine::Object::DestroyImmediate(s.target); },
       [](Scene& s) { s.target = s.b->AddComponent<WalkRecorder>(); },
       {"b.Awake", "b.OnEnable", "c.Update", "b.Start", "c.LateUpdate", "b.LateUpdate"}, cThenB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Statics::ResetAll();
    Scene s{GameObject::Create("parent"), GameObject::Create("b"), nullptr};
    s.b->transform()->SetParent(s.parent->transform());
    // Created before the recorders, so the actor's Update runs before those of b and c and its
    // action takes effect ahead of both.
    GameObject::Create("a")->AddComponent<Actor>();
    s.target = s.b->AddComponent<WalkRecorder>();
    GameObject::Create("c")->AddComponent<WalkRecorder>();
    // Starts the behaviours while the actor is still unarmed; the second step lets the prepared
    // state settle, and Take then drops everything recorded so far.
    Application::Step();
    if (c.prepare) c.prepare(s);
    Application::Step();
    Take();
    // Captures the case and the scene by reference, which holds because the very next step runs
    // the action and empties it.
    Actor::act = [&] { c.act(s); };
    Application::Step();
    EXPECT_EQ(Take(), c.thisFrame);
    Application::Step();
    EXPECT_EQ(Take(), c.nextFrame);
  }
}

}  // namespace lifecycle_test
