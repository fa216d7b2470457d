#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <stdexcept>
#include <string>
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
  go->AddComponent<Recorder>();
  Application::Step();
  EXPECT_EQ(f->step1, 1);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("step 2 failed"));
  EXPECT_TRUE(log.Contains("go (Failing).Update"));
  Application::Step();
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
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), shown);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hidden);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(deep->GetComponentInParent<engine::Transform>(), deep->transform());
  EXPECT_EQ(GameObject::Find("root/deep"), deep);
  EXPECT_EQ(GameObject::Find("inactive"), nullptr);
  EXPECT_EQ(engine::Object::FindObjectsOfType<Recorder>().size(), 1u);
}

}  // namespace lifecycle_test
